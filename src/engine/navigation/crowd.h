#pragma once

namespace engine::Crowd {

/// Notes where each enabled LocalAvoidance stands and how it moves. All proposals of a frame go by this one
/// picture, so they do not depend on who asks first.
void Observe();

} // namespace engine::Crowd
