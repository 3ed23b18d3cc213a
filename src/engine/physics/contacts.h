#pragma once

namespace engine::physics {

/// Finds the colliders that touch, and tells their objects what has ended, begun and gone on since the last
/// call. All exits come first, and pairs come in the order in which their colliders were enabled.
void ReportContacts();

} // namespace engine::physics
