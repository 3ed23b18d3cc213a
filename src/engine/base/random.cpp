/*
 * Supplies random numbers, points and directions from one set of generators that lasts for a run.
 * The free draws look first in a queue of forced fractions and fall back on the game generator
 * when it is empty. Fork draws on a second generator, so it shifts no later game draw. Seed
 * derives both generators from one number and also empties the queue.
 */
#include "engine/base/random.h"

#include <algorithm>
#include <deque>

#include "engine/base/per_run.h"

namespace engine {

namespace {

struct Draws {
    RandomGenerator game;
    RandomGenerator seeds;
    std::deque<float> forced;
};

PerRun<Draws> draws;

float Between(float from, float to, float fraction) {
    // Returns the end itself, since the sum below may round to a neighbour of it.
    if (fraction >= 1) return to;
    return Clamp(from + (to - from) * fraction, std::min(from, to), std::max(from, to));
}

/// The whole number `steps` away from `from` in the direction of `to`.
int StepToward(int from, int to, std::int64_t steps) {
    return static_cast<int>(to > from ? from + steps : from - steps);
}

std::int64_t Span(int from, int to) {
    // The subtraction is done in 64 bits because two distant ints would overflow. The floor of 1
    // keeps the modulo in Range from dividing by zero when the ends are equal.
    return std::max<std::int64_t>(std::abs(std::int64_t{to} - from), 1);
}

template <class V, class Draw>
V InsideUnitBall(Draw draw) {
    // Points outside the ball are drawn again rather than scaled back, which keeps the spread
    // even. A rejected point still uses up its forced fractions.
    V point = draw();
    while (SqrMagnitude(point) > 1) point = draw();
    return point;
}

} // namespace

// SplitMix64.
std::uint64_t RandomGenerator::Next() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

float RandomGenerator::Value() {
    // A float holds 24 bits exactly, so dividing by the largest such number makes 1 reachable.
    constexpr float Largest = (1 << 24) - 1;
    return static_cast<float>(Next() >> 40) / Largest;
}

float RandomGenerator::Range(float from, float to) {
    return Between(from, to, Value());
}

int RandomGenerator::Range(int from, int to) {
    // The shift keeps the signed value from being negative. Range(5, 2) has a span of 3 and gives
    // 5, 4 or 3.
    return StepToward(from, to, static_cast<std::int64_t>(Next() >> 1) % Span(from, to));
}

namespace Random {

float Value() {
    if (draws->forced.empty()) return draws->game.Value();
    const float fraction = draws->forced.front();
    draws->forced.pop_front();
    return fraction;
}

float Range(float from, float to) {
    return Between(from, to, Value());
}

int Range(int from, int to) {
    if (draws->forced.empty()) return draws->game.Range(from, to);
    const std::int64_t span = Span(from, to);
    // A forced 1 over a span of 3 would give step 3, the excluded end, so it is held at 2.
    return StepToward(from, to, std::min(static_cast<std::int64_t>(double{Value()} * span), span - 1));
}

Vec2 InsideUnitCircle() {
    return InsideUnitBall<Vec2>([] { return Vec2{Range(-1.f, 1.f), Range(-1.f, 1.f)}; });
}

Vec3 InsideUnitSphere() {
    return InsideUnitBall<Vec3>([] { return Vec3{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)}; });
}

Vec3 OnUnitSphere() {
    const Vec3 direction = Normalize(InsideUnitSphere());
    // Normalize gives zero for a point too near the centre.
    return direction == Vec3{} ? Axis::Up : direction;
}

RandomGenerator Fork() {
    return RandomGenerator(draws->seeds.Next());
}

void Seed(std::uint64_t seed) {
    RandomGenerator source(seed);
    *draws = {RandomGenerator(source.Next()), RandomGenerator(source.Next())};
}

void Force(std::initializer_list<float> fractions) {
    draws->forced = fractions;
}

} // namespace Random

} // namespace engine
