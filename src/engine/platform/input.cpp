/*
 * Collects input in one snapshot while the game reads another. The pushes change pending, and
 * BeginFrame makes it current, so the answers stay the same for a whole frame.
 */
#include "engine/platform/input.h"

#include <utility>

#include "engine/base/per_run.h"

namespace engine::Input {

namespace {

constexpr int NoFinger = -1;

// The first three members last from frame to frame, and the rest hold the events of one.
// BeginFrame fills them by position, so their order matters.
struct Snapshot {
    List<int> fingers;
    int primaryFinger = NoFinger;
    List<KeyCode> heldKeys;

    List<PointerInput> pointers;
    bool primaryReleased = false;
    List<KeyCode> pressedKeys;
    List<KeyCode> releasedKeys;
};

PerRun<Snapshot> current;
PerRun<Snapshot> pending;

} // namespace

void PushPointer(PointerInput input) {
    const bool isDown = pending->fingers.Contains(input.id);
    if (input.id < 0 || isDown == (input.phase == PointerPhase::Down)) return;
    pending->pointers.push_back(input);

    if (input.phase == PointerPhase::Down) {
        if (pending->fingers.empty()) pending->primaryFinger = input.id;
        pending->fingers.push_back(input.id);
    } else if (input.phase == PointerPhase::Up) {
        pending->fingers.Remove(input.id);
        if (input.id != pending->primaryFinger) return;
        // No other finger takes over until the screen is empty: if 1 and 2 come down and 1 lifts,
        // lifting 2 is no primary release.
        pending->primaryFinger = NoFinger;
        pending->primaryReleased = true;
    }
}

void PushKey(KeyCode key, bool down) {
    if (down == pending->heldKeys.Contains(key)) return;
    if (down) {
        pending->heldKeys.push_back(key);
        pending->pressedKeys.push_back(key);
    } else {
        pending->heldKeys.Remove(key);
        pending->releasedKeys.push_back(key);
    }
}

const List<PointerInput>& Pointers() {
    return current->pointers;
}

int TouchCount() {
    return current->fingers.Count();
}

bool PrimaryReleased() {
    return current->primaryReleased;
}

bool KeyDown(KeyCode key) {
    return current->pressedKeys.Contains(key);
}

bool KeyHeld(KeyCode key) {
    return current->heldKeys.Contains(key);
}

bool KeyUp(KeyCode key) {
    return current->releasedKeys.Contains(key);
}

// A key pressed and released between two frames shows as both down and up in the next, but not as
// held.
void BeginFrame() {
    *current = std::move(*pending);
    *pending = {current->fingers, current->primaryFinger, current->heldKeys};
}

} // namespace engine::Input
