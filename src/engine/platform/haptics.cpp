/*
 * Keeps pulses in a list in place of a motor: once 256 are held, a new one pushes out the oldest,
 * and those sent while disabled leave no trace.
 */
#include "engine/platform/haptics.h"

#include "engine/base/per_run.h"

namespace engine::Haptics {

namespace {

constexpr int PulsesKept = 256;

PerRun<bool> isEnabled{true};
PerRun<List<Impact>> pulses;

} // namespace

void Pulse(Impact impact) {
    if (!Enabled()) return;
    if (pulses->Count() == PulsesKept) pulses->RemoveAt(0);
    pulses->push_back(impact);
}

void SetEnabled(bool enabled) {
    *isEnabled = enabled;
}

bool Enabled() {
    return *isEnabled;
}

const List<Impact>& Recorded() {
    return *pulses;
}

} // namespace engine::Haptics
