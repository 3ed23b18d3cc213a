#pragma once

#include "engine/base/list.h"

/// The device's vibration. A desktop has none, so the local form only records what would have been felt.
namespace engine::Haptics {

enum class Impact { Soft, Medium, Rigid };

/// Does nothing while haptics are disabled.
void Pulse(Impact impact);

/// A run begins with them enabled.
void SetEnabled(bool enabled);
bool Enabled();

/// The latest pulses, oldest first.
const List<Impact>& Recorded();

} // namespace engine::Haptics
