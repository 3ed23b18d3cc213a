#pragma once

#include <unordered_map>

#include "engine/render/gradient.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

/// The limits between which each particle draws a value of its own.
struct FloatRange {
    float low = 0;
    float high = 0;
};

/// One number, or [low, high].
void ReadLiteral(const Json& json, FloatRange& value);

/// A spray of short-lived specks. Nothing is simulated: where each one is follows from the time since Play,
/// and is worked out only for a frame that is drawn.
class ParticleSystem final : public Renderer {
public:
    /// Starts this system and those of the active objects below it. One that is still emitting goes on.
    void Play();
    /// Ends the emission of the same systems. Particles live out their time.
    void Stop();
    /// True from Play until the last particle is gone.
    bool IsPlaying() const;
    bool IsEmitting() const;

    void Draw(WorldBatch& batch) override;
    void OnEnable() override;
    void OnDisable() override;

    bool playOnEnable = true;
    /// Particles given off at once by Play.
    int burst = 0;
    /// Particles given off each second.
    float rate = 0;
    /// The seconds for which `rate` holds; 0 for ever.
    float duration = 0;

    FloatRange lifetime{1, 1};
    FloatRange speed{1, 1};
    /// The degrees by which directions stray from the object's up: 180 is every way.
    float spread = 180;
    /// All directions stray by the full `spread`, which makes a ring.
    bool hollow = false;
    /// The size of the ellipsoid round the object in which particles are born.
    Vec3 area;
    /// Downward, in m/s².
    float gravity = 0;
    /// How fast the starting speed dies away, per second.
    float drag = 0;
    /// Particles move along with the object instead of staying behind.
    bool follow = false;

    FloatRange size{0.2f, 0.2f};
    /// The size at the end of life, as a fraction of that at birth.
    float grow = 1;
    /// At most this many degrees a second, either way.
    float spin = 0;
    /// Over a particle's life. A single colour fades out by itself.
    Gradient color;
    /// A lit solid for each particle. Without one it is the sprite, and without that a soft dot.
    Primitive shape = Primitive::None;
    Ref<Sprite> sprite;
    bool additive = false;

private:
    struct Birthplace {
        Vec3 position;
        Quat rotation;
    };

    void Start();
    /// The seconds after the start at which emission ends.
    double EmissionEnd() const;
    void DrawParticle(WorldBatch& batch, int number, float age);

    std::optional<double> startTime;
    std::optional<double> stopTime;
    MeshPart solid;
    /// Where the object was when each living particle was first seen, by the particle's number.
    std::unordered_map<int, Birthplace> birthplaces;
};

} // namespace engine
