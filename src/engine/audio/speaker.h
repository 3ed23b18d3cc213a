#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/sound_bank.h"
#include "engine/base/math.h"

namespace engine {

/// One clip on its way to the speaker. It falls silent when destroyed, which must be before the speaker is.
class Channel {
public:
    explicit Channel(unsigned openSource) : source(openSource) {}
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel();

    void SetGain(float gain) const;
    /// Gives the sound a place, and the distance from the listener at which it has faded to nothing.
    void Place(Vec3 position, float range) const;
    void Start(float pitch, bool loop) const;
    bool HasEnded() const;

private:
    unsigned source;
};

/// Where sound comes out. There is one at a time.
class Speaker {
public:
    /// Null when the machine has no sound device.
    static std::unique_ptr<Speaker> OpenDevice();
    /// A speaker that mixes only when Render asks it to.
    static std::unique_ptr<Speaker> OpenLoopback();

    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    /// A channel that is ready to start; null when all are busy or the clip cannot be read.
    std::unique_ptr<Channel> Prepare(const Ref<SoundClip>& clip);
    void SetListener(Vec3 position, Quat rotation) const;
    /// For a loopback only: left and right samples in turn.
    List<float> Render(float seconds) const;

private:
    struct Output;

    explicit Speaker(std::unique_ptr<Output> opened);
    static std::unique_ptr<Speaker> Open(std::unique_ptr<Output> output, const int* attributes);

    std::unique_ptr<Output> output;
    /// 0 for a clip that could not be read.
    std::unordered_map<Ref<SoundClip>, unsigned> buffers;
};

} // namespace engine
