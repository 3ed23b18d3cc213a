#pragma once

#include "engine/base/list.h"
#include "engine/base/math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

/// One thing a finger did. The mouse is a finger while its button is held.
struct PointerInput {
    /// Not negative, and the same from a finger's down to its up.
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    /// In screen pixels from the bottom left.
    Vec2 position;
};

/// Digits and letters have their ASCII codes, the letters those of the capitals.
enum class KeyCode {
    None = 0,
    LeftAlt = 1,
    // clang-format off
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // clang-format on
};

/// Fingers and keys. The window and the tests push what happens, and the next frame sees it.
namespace Input {

/// Dropped when it makes no sense: a move or an up of a finger that is not down, a second down, a negative
/// id.
void PushPointer(PointerInput input);
/// A repeated press of a held key is dropped.
void PushKey(KeyCode key, bool down);

/// What the fingers did since the last frame, in order.
const List<PointerInput>& Pointers();
/// The number of fingers on the screen.
int TouchCount();
/// Whether the primary finger, the one that came down on an untouched screen, was lifted in this frame.
bool PrimaryReleased();

/// KeyDown and KeyUp hold for one frame.
bool KeyDown(KeyCode key);
bool KeyHeld(KeyCode key);
bool KeyUp(KeyCode key);

/// The Runtime's: makes what was pushed the input of this frame.
void BeginFrame();

} // namespace Input

} // namespace engine
