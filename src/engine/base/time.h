#pragma once

#include <optional>

/// Game time follows the time scale and real time does not. Both hold still within a frame.
namespace engine::Time {

inline constexpr float PhysicsDelta = 0.02f;

/// Seconds since the run began.
float Game();
float Real();
/// The same at full precision. These two may be read from any thread.
double GameExact();
double RealExact();

/// The game time of this frame; inside a physics step, PhysicsDelta.
float Delta();
float RealDelta();

/// The number of this frame, counted from 1.
int Frame();

float Scale();
/// Takes effect with the next frame. A negative scale counts as 0.
void SetScale(float scale);

/// The wall clock, in seconds since 1970-01-01 UTC.
double UnixSeconds();
/// Moves the wall clock alone, as if the player had been away.
void SkipWallClock(double seconds);

// The rest is the Runtime's.

/// A wall clock that is handed in advances with the frames; without one, the system's is read.
void Start(std::optional<double> wallClock);
void BeginFrame(double duration);
/// True when another physics step is due in this frame. That step lasts until the next call.
bool NextPhysicsStep();

} // namespace engine::Time
