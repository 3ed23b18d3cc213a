/*
 * Draws particles whose place, size and colour are worked out anew from their number and age, with
 * nothing stepped from frame to frame. Start sets the clock, Draw derives from the elapsed time
 * which numbers can be alive, and DrawParticle gives each number its own repeatable random values.
 * Only the birthplaces are remembered, for particles that stay behind when the object moves.
 * EmissionEnd reads the start time unchecked once a stop time is set, so its callers test the
 * start first.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/render/world_batch.h"

namespace engine {

namespace {

constexpr double Never = std::numeric_limits<double>::infinity();
/// The part of its life in which a particle of one colour fades, or a solid one shrinks.
constexpr float FadingPart = 0.4f;

float Pick(FloatRange range, RandomGenerator& chance) {
    return chance.Range(range.low, range.high);
}

/// Evenly spread over the directions whose angle from up has a cosine between the limits.
Vec3 PickDirection(FloatRange cosines, RandomGenerator& chance) {
    const float y = Pick(cosines, chance);
    const float bearing = chance.Range(0.f, 2 * Pi);
    // The radius of the circle at that height: y = 0.6 gives 0.8. The max keeps a rounding error
    // from reaching the square root as a negative number.
    const float radius = std::sqrt(std::max(1 - y * y, 0.f));
    return {std::sin(bearing) * radius, y, std::cos(bearing) * radius};
}

} // namespace

// A single 3 becomes {3, 3}. A pair in falling order, such as [2, 1], throws like any other wrong
// form.
void ReadLiteral(const Json& json, FloatRange& value) {
    if (json.is_number()) {
        value = {json.get<float>(), json.get<float>()};
    } else if (json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number() &&
               json[0] <= json[1]) {
        value = {json[0].get<float>(), json[1].get<float>()};
    } else {
        throw std::invalid_argument("expected a number or [low, high]");
    }
}

void ParticleSystem::Play() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) system->Start();
}

void ParticleSystem::Stop() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) {
        // A second Stop keeps the first time, since a later one would let emission resume in
        // between.
        if (!system->stopTime) system->stopTime = Time::GameExact();
    }
}

void ParticleSystem::Start() {
    if (IsEmitting()) return;
    startTime = Time::GameExact();
    stopTime.reset();
    // Numbers begin anew with each run, so old entries would put new particles in old places.
    birthplaces.clear();
}

double ParticleSystem::EmissionEnd() const {
    // With no rate, emission ends as it starts, so a system with only a burst never counts as
    // emitting and each Play sets it off again.
    const double planned = rate <= 0 ? 0 : duration > 0 ? duration : Never;
    return stopTime ? std::min(planned, *stopTime - *startTime) : planned;
}

bool ParticleSystem::IsEmitting() const {
    return startTime && Time::GameExact() - *startTime < EmissionEnd();
}

bool ParticleSystem::IsPlaying() const {
    return startTime && Time::GameExact() - *startTime < EmissionEnd() + lifetime.high;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Start();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // What was still in flight does not come back when the object is enabled again.
    startTime.reset();
}

void ParticleSystem::Draw(WorldBatch& batch) {
    if (!IsPlaying()) return;
    const double elapsed = Time::GameExact() - *startTime;
    solid.shape = shape;

    // Those of the burst have the negative numbers.
    if (elapsed < lifetime.high) {
        // A burst of 3 takes -3, -2 and -1, clear of the steady stream, which counts up from 0.
        for (int number = -burst; number < 0; ++number)
            DrawParticle(batch, number, static_cast<float>(elapsed));
    }
    if (rate <= 0) return;

    // Particle n is born at n / rate seconds. At rate 10, with lives of up to 2 seconds, 5 seconds
    // in, numbers 30 to 50 can be alive; had emission ended at 4 seconds, 30 to 40.
    const int oldest = std::max(CeilToInt((elapsed - lifetime.high) * rate), 0);
    const int youngest = FloorToInt(std::min(elapsed, EmissionEnd()) * rate);
    std::erase_if(birthplaces, [&](const auto& entry) { return entry.first >= 0 && entry.first < oldest; });
    for (int number = oldest; number <= youngest; ++number) {
        DrawParticle(batch, number, static_cast<float>(elapsed - number / static_cast<double>(rate)));
    }
}

void ParticleSystem::DrawParticle(WorldBatch& batch, int number, float age) {
    const auto seed = static_cast<std::uint64_t>(InstanceId() + *startTime * 1000);
    // Run and number together make the seed, so a particle draws the same values in every frame.
    // They depend on the order of the draws below: one added in between changes all that follow.
    RandomGenerator chance(RandomGenerator(seed << 32 | static_cast<std::uint32_t>(number)).Next());
    const float life = age / Pick(lifetime, chance);
    // Written this way round to turn away NaN too, which a lifetime and age of 0 give.
    if (!(life < 1)) return;

    const Birthplace here{Position(), Rotation()};
    // The first frame that draws a particle fixes its birthplace, and later ones find that entry.
    const Birthplace birthplace = follow ? here : birthplaces.try_emplace(number, here).first->second;
    const float scale = std::abs(Node().WorldScale().x);

    // A spread of 60 degrees gives 0.5: heights lie between 0.5 and 1, or exactly at 0.5 when
    // hollow.
    const float widest = std::cos(spread * DegToRad);
    const Vec3 direction = PickDirection({widest, hollow ? widest : 1}, chance);
    const Vec3 outward = PickDirection({-1, 1}, chance);
    // The cube root fills the ellipsoid evenly, where a plain random radius would crowd the
    // centre. `area` is the full size, hence the half.
    const Vec3 start = outward * std::cbrt(chance.Value()) * area / 2.f;
    // With drag the distance levels off at speed / drag: a speed of 4 and a drag of 2 never carry
    // it past 2.
    const float flight = Pick(speed, chance) * (drag > 0 ? (1 - std::exp(-drag * age)) / drag : age);
    // Added after the rotation, so it points down however the object is turned.
    const Vec3 fall = Axis::Down * (gravity * age * age / 2);
    const Vec3 position =
        birthplace.position + (birthplace.rotation * (start + direction * flight) + fall) * scale;

    const float width = Pick(size, chance) * Lerp(1, grow, life) * scale;
    const float firstAngle = spin != 0 ? chance.Range(0.f, 360.f) : 0;
    const float angle = firstAngle + chance.Range(-spin, spin) * age;
    // Full until life reaches 0.6, then falling evenly: 0.5 at 0.8 and 0 at the end.
    const float presence = Clamp01((1 - life) / FadingPart);
    Color tint = color.Evaluate(life);

    if (shape != Primitive::None) {
        const Mat4 pose = Compose(position, AngleAxis(angle, outward), Vec3(width * presence));
        batch.AddSolid(solid.UnitGeometry(), pose, SharedMaterial(), {tint, additive ? 1.f : 0.f});
        return;
    }
    // A gradient of two or more keys brings its own alpha.
    if (color.keys.size() <= 1) tint.a *= presence;
    const auto [right, up] = batch.ViewAxes();
    const Vec2 turned = Vec2(std::cos(angle * DegToRad), std::sin(angle * DegToRad)) * (width / 2);
    // The second axis is the first turned by 90 degrees, which keeps the quad square and facing
    // the view.
    batch.AddQuad(position, {right * turned.x + up * turned.y, up * turned.x - right * turned.y}, tint,
                  {SharedMaterial(), WorldImage::SpriteOrDot(sprite), additive});
}

} // namespace engine

REFLECT(engine::ParticleSystem, engine::Renderer) {
    FIELDS(playOnEnable, burst, rate, duration, lifetime, speed, spread, hollow, area, gravity, drag, follow);
    FIELDS(size, grow, spin, color, shape, sprite, additive);
    METHODS(Play, Stop);
}
