#pragma once

#include <string_view>

namespace engine {

class Animator;
class AnimatorController;

/// A state of an animator, and how far it has played.
struct StateInfo {
    /// Tells the states of one controller apart, across its layers; 0 for no state.
    int id = 0;
    std::string_view name;
    /// The clip lengths played since the entry. It goes on past 1, whether the clip loops or not.
    float normalizedTime = 0;
};

/// Code that content attaches to a state. Every animator works on a copy of its own.
///
/// The entry comes when the fade into the state begins and the exit when the fade out of it is over. Each
/// frame from the entry's up to the exit's brings one update, except that a state left without a fade has
/// its exit before the time passes, and no update in that frame. A state always has its exit before its next
/// entry.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const StateInfo& state, int layer) {}
    virtual void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) {}
    virtual void OnStateExit(Animator& animator, const StateInfo& state, int layer) {}

    // The animator calls these, for behaviours that want its controller too.

    virtual void OnStateEnter(Animator& animator, const StateInfo& state, int layer,
                              const AnimatorController&) {
        OnStateEnter(animator, state, layer);
    }
    virtual void OnStateUpdate(Animator& animator, const StateInfo& state, int layer,
                               const AnimatorController&) {
        OnStateUpdate(animator, state, layer);
    }
    virtual void OnStateExit(Animator& animator, const StateInfo& state, int layer,
                             const AnimatorController&) {
        OnStateExit(animator, state, layer);
    }
};

} // namespace engine
