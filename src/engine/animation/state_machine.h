#pragma once

#include "engine/animation/animator_controller.h"

namespace engine {

/// One animator's way through a controller: its parameters, its behaviours and where each layer stands.
class StateMachine {
public:
    /// One stay in a state.
    struct Stay {
        int state = 0;
        double time = 0; ///< In clip lengths.
        /// How far it has faded in over the stays before it, from 0 to 1.
        float presence = 1;
        float fade = 0; ///< The seconds that takes.
        /// False after its exit, while it only lingers in the pose.
        bool live = true;
        /// It has played a frame, so its events at 0 are behind it.
        bool played = false;
    };

    struct Layer {
        float weight = 1;
        /// Oldest first. The last is the state the layer is in or is fading to, and the one before it the
        /// state being left. Any others are what remains of interrupted fades.
        std::vector<Stay> stays;
        const AnimatorGraph::Transition* chosen = nullptr;
    };

    /// In the animator's own space.
    struct RootMotion {
        Vec3 move;
        float turn = 0;
    };

    /// Without a controller it has no parameters and no layers.
    StateMachine(Animator& owner, Ref<AnimatorController> source);

    /// Null when there is none of that name and kind. A pulse counts as a trigger.
    AnimatorParameter* FindParameter(ParameterName name, ParameterKind kind);
    Layer* FindLayer(int index) { return layers.HasIndex(index) ? &layers[index] : nullptr; }
    StateInfo Describe(const Stay& stay) const;

    const List<Shared<StateBehaviour>>& Behaviours() const { return behaviours; }
    const List<std::string>& Bones() const { return graph->bones; }
    const RootMotion& LastRootMotion() const { return rootMotion; }

    /// Takes the transitions that are due, lets the time pass, and tells the behaviours.
    void Advance(float deltaTime);
    /// Good until the next call on any machine.
    std::span<const float> Pose() const;

private:
    /// The two clips that a state plays at the moment, and the share of the second.
    struct Mix {
        const Clip& first;
        const Clip& second;
        float share = 0;
    };

    using Callback = void (StateBehaviour::*)(Animator&, const StateInfo&, int, const AnimatorController&);

    void Start();
    void ChooseTransitions();
    void BeginTransition(int layer, const AnimatorGraph::Transition& transition);
    void AdvanceFades(int layer, float deltaTime);
    void AdvanceStays(int layer, float deltaTime);
    void Play(int layer, std::size_t index, float deltaTime);
    /// Leaves the state that the layer fades from, and forgets all but the state it fades to.
    void EndFade(int layer);
    void Leave(int layer, Stay& stay);
    void Tell(int layer, const Stay& stay, Callback callback);
    void FireEvents(const Clip& clip, double from, double to);

    Mix MixOf(const AnimatorGraph::State& state) const;
    float SpeedOf(const AnimatorGraph::State& state) const;

    Animator& animator;
    Ref<AnimatorController> controller;
    Shared<const AnimatorGraph> graph;
    std::vector<AnimatorParameter> parameters;
    List<Layer> layers;
    List<Shared<StateBehaviour>> behaviours;
    RootMotion rootMotion;
    bool started = false;
};

} // namespace engine
