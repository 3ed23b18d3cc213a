/*
 * Wraps OpenAL: a Speaker owns the device, the context and one buffer per clip, and a Channel owns
 * one source. Prepare loads a clip on first use and binds it to a new source, which the caller
 * then adjusts and starts. Open makes the context current, and the later AL calls depend on that.
 */
#include "engine/audio/speaker.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>

#include "engine/audio/wave.h"
#include "engine/base/log.h"
#include "engine/content/content.h"

namespace engine {
namespace {

constexpr int LoopbackRate = 22050;
/// The part of its range within which a sound is at full volume.
constexpr float FullVolumeShare = 0.15f;

/// OpenAL's space is right-handed.
Vec3 Mirrored(Vec3 v) {
    // Flipping z changes the handedness: (1, 2, 3) becomes (1, 2, -3). Positions and directions
    // must both go through it.
    return {v.x, v.y, -v.z};
}

ALuint LoadBuffer(const SoundClip& clip) {
    const std::string file = Content::ReadFile(clip.Path()).value_or("");
    const std::optional<Wave> wave = Wave::Parse(file);
    if (!wave) {
        Log::Error(clip.Path() + " is not a 16-bit mono .wav file");
        // Prepare keeps this 0 in its table, so a bad clip is reported once and not read again.
        return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, wave->samples.data(), static_cast<ALsizei>(wave->samples.size()),
                 wave->sampleRate);
    return buffer;
}

} // namespace

Channel::~Channel() {
    // Deleting a source also stops it, and needs the context that the speaker owns.
    alDeleteSources(1, &source);
}

void Channel::SetGain(float gain) const {
    alSourcef(source, AL_GAIN, gain);
}

void Channel::Place(Vec3 position, float range) const {
    const Vec3 at = Mirrored(position);
    // Prepare made the source relative to the listener; a placed sound needs world coordinates
    // instead.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(source, AL_POSITION, at.x, at.y, at.z);
    // With a range of 35, the sound is at full volume up to 5.25 and then falls in a straight line
    // to nothing at 35.
    alSourcef(source, AL_REFERENCE_DISTANCE, range * FullVolumeShare);
    alSourcef(source, AL_MAX_DISTANCE, range);
}

void Channel::Start(float pitch, bool loop) const {
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

bool Channel::HasEnded() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A source that has not been started is in its initial state, which does not count as ended.
    return state == AL_STOPPED;
}

struct Speaker::Output {
    explicit Output(ALCdevice* opened) : device(opened) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    ~Output() {
        if (context) {
            // A context must not be current when it is destroyed, and must be gone before its
            // device can close.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    ALCdevice* device;
    ALCcontext* context = nullptr;
};

std::unique_ptr<Speaker> Speaker::OpenDevice() {
    return Open(std::make_unique<Output>(alcOpenDevice(nullptr)), nullptr);
}

// The attributes are pairs of key and value, closed by a 0. The float stereo format has to match
// the buffer that Render fills.
std::unique_ptr<Speaker> Speaker::OpenLoopback() {
    // clang-format off
    const std::array attributes{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,            LoopbackRate,
                                0};
    // clang-format on
    return Open(std::make_unique<Output>(alcLoopbackOpenDeviceSOFT(nullptr)), attributes.data());
}

std::unique_ptr<Speaker> Speaker::Open(std::unique_ptr<Output> output, const int* attributes) {
    // On each failure here, the destructor of Output releases whatever was opened so far.
    if (!output->device) return nullptr;
    output->context = alcCreateContext(output->device, attributes);
    if (!output->context || !alcMakeContextCurrent(output->context)) return nullptr;
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return std::unique_ptr<Speaker>(new Speaker(std::move(output)));
}

Speaker::Speaker(std::unique_ptr<Output> opened) : output(std::move(opened)) {}

Speaker::~Speaker() {
    // Runs while the context still exists, because members are destroyed after this body. A buffer
    // still attached to a source cannot be deleted, so channels must go first. Deleting buffer 0
    // does nothing.
    for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
}

std::unique_ptr<Channel> Speaker::Prepare(const Ref<SoundClip>& clip) {
    const auto [entry, isNew] = buffers.try_emplace(clip);
    if (isNew) entry->second = LoadBuffer(*clip);
    if (entry->second == 0) return nullptr;

    ALuint source = 0;
    alGenSources(1, &source);
    // When no source is left to generate, the name stays 0, which is not a source.
    if (!alIsSource(source)) return nullptr;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(entry->second));
    // At its default position, a relative source sits on the listener, so a sound without a place
    // is heard alike everywhere.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    return std::make_unique<Channel>(source);
}

void Speaker::SetListener(Vec3 position, Quat rotation) const {
    const Vec3 at = Mirrored(position);
    const Vec3 forward = Mirrored(rotation * Axis::Forward);
    const Vec3 up = Mirrored(rotation * Axis::Up);
    const std::array orientation{forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, at.x, at.y, at.z);
    alListenerfv(AL_ORIENTATION, orientation.data());
}

List<float> Speaker::Render(float seconds) const {
    // Half a second is 11025 frames, or 22050 floats for the two sides.
    const int frames = ToInt(seconds * LoopbackRate);
    if (frames <= 0) return {};
    List<float> samples(static_cast<std::size_t>(frames) * 2);
    alcRenderSamplesSOFT(output->device, samples.data(), frames);
    return samples;
}

} // namespace engine
