#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/base/math.h"

namespace engine {

/// A small generator that gives the same numbers on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : state(seed) {}

    std::uint64_t Next();
    /// In [0, 1], both ends included.
    float Value();
    /// Both ends included. The ends may be reversed.
    float Range(float from, float to);
    /// `to` is excluded; equal ends give that end.
    int Range(int from, int to);

private:
    std::uint64_t state;
};

/// The run's own draws. Looks and sounds use a generator of their own, so that they cannot change the game.
namespace Random {

float Value();
float Range(float from, float to);
int Range(int from, int to);
Vec2 InsideUnitCircle();
Vec3 InsideUnitSphere();
Vec3 OnUnitSphere();

/// A generator seeded by the run, which uses up none of the draws above.
RandomGenerator Fork();

void Seed(std::uint64_t seed);
/// Dictates the next draws, each as a fraction of its range. This is how a test reaches a boundary.
void Force(std::initializer_list<float> fractions);

} // namespace Random

} // namespace engine
