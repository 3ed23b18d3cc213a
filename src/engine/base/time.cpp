/*
 * Keeps the clocks of a run. BeginFrame moves them once a frame: real time by the full duration,
 * game time by a capped and scaled one, which is also stored for physics. NextPhysicsStep then
 * draws on that store in fixed steps, and Delta answers with the physics interval as long as such
 * a step lasts.
 */
#include "engine/base/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/base/per_run.h"

namespace engine::Time {

namespace {

/// After a stall the game slows down instead of leaping.
constexpr double LongestGameFrame = 1.0 / 3;
constexpr double PhysicsInterval = 0.02;

struct Clocks {
    std::atomic<double> game = 0;
    std::atomic<double> real = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    int frame = 0;

    // Game seconds that no physics step has covered yet. A rest shorter than one interval carries
    // over to the next frame.
    double unsimulated = 0;
    bool inPhysicsStep = false;

    std::optional<double> wallAtStart;
    double wallSkipped = 0;
};

PerRun<Clocks> clocks;

} // namespace

float Game() {
    return static_cast<float>(GameExact());
}

float Real() {
    return static_cast<float>(RealExact());
}

double GameExact() {
    return clocks->game;
}

double RealExact() {
    return clocks->real;
}

float Delta() {
    return clocks->inPhysicsStep ? PhysicsDelta : clocks->delta;
}

float RealDelta() {
    return clocks->realDelta;
}

int Frame() {
    return clocks->frame;
}

float Scale() {
    return clocks->scale;
}

void SetScale(float scale) {
    // A NaN fails the comparison as well and becomes 0.
    clocks->scale = scale > 0 ? scale : 0;
}

double UnixSeconds() {
    if (clocks->wallAtStart) return *clocks->wallAtStart + clocks->wallSkipped + clocks->real;
    const std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
    return now.count() + clocks->wallSkipped;
}

void SkipWallClock(double seconds) {
    clocks->wallSkipped += seconds;
}

void Start(std::optional<double> wallClock) {
    clocks->wallAtStart = wallClock;
}

void BeginFrame(double duration) {
    // The cap comes before the scale, so at scale 2 a stall of 1 s moves the game by 2/3 s.
    const double gameDuration = std::min(duration, LongestGameFrame) * clocks->scale;
    ++clocks->frame;
    clocks->real += duration;
    clocks->game += gameDuration;
    clocks->unsimulated += gameDuration;
    clocks->realDelta = static_cast<float>(duration);
    clocks->delta = static_cast<float>(gameDuration);
}

bool NextPhysicsStep() {
    // The tolerance keeps rounding from putting a due step off to the next frame; the store may
    // then dip a hair below 0. The call that returns false also switches Delta back to the frame's
    // duration, so callers must loop until they get it.
    clocks->inPhysicsStep = clocks->unsimulated >= PhysicsInterval - 1e-9;
    if (clocks->inPhysicsStep) clocks->unsimulated -= PhysicsInterval;
    return clocks->inPhysicsStep;
}

} // namespace engine::Time
