#include "engine/animation/state_machine.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/base/per_run.h"
#include "engine/content/copy.h"

namespace engine {

namespace {

/// Bounds the work when fades keep interrupting each other.
constexpr std::size_t MostStays = 4;

struct PoseBuffers {
    std::vector<float> pose;
    std::vector<float> below;
};

PerRun<PoseBuffers> buffers;

/// The share of a stay in its layer's pose.
float ShareOf(std::span<const StateMachine::Stay> stays, std::size_t index) {
    float share = index == 0 ? 1 : stays[index].presence;
    for (const StateMachine::Stay& later : stays.subspan(index + 1)) share *= 1 - later.presence;
    return share;
}

void CallOnComponents(const SceneObject& object, const std::string& methodName) {
    bool found = false;
    object.Notify([&](Component& component) {
        const MethodInfo* method = component.TypeOfObject().FindMethod(methodName);
        if (!method || !method->parameters.empty()) return;
        found = true;
        method->call(&component, {});
    });
    if (!found) Log::Warning(object.Path() + ": no component takes the clip event " + methodName);
}

} // namespace

StateMachine::StateMachine(Animator& owner, Ref<AnimatorController> source)
    : animator(owner),
      controller(source),
      graph(source ? source->Graph() : MakeShared<const AnimatorGraph>()),
      parameters(graph->parameters) {
    Copier().CopyValue(ShapeOf<decltype(behaviours)>(), &graph->behaviours, &behaviours);
    for (const AnimatorGraph::Layer& definition : graph->layers) {
        Layer& layer = layers.emplace_back();
        layer.weight = definition.weight;
        if (!definition.start) continue;
        layer.stays.reserve(MostStays);
        layer.stays.push_back({.state = *definition.start});
    }
}

AnimatorParameter* StateMachine::FindParameter(ParameterName name, ParameterKind kind) {
    const auto found = std::ranges::find(parameters, name, &AnimatorParameter::name);
    if (found == parameters.end()) return nullptr;
    return (found->IsTrigger() ? ParameterKind::Trigger : found->kind) == kind ? &*found : nullptr;
}

StateInfo StateMachine::Describe(const Stay& stay) const {
    return {stay.state + 1, graph->states[stay.state].name, static_cast<float>(stay.time)};
}

// Transitions come before the time passes. So a trigger set in this frame ends a state before its behaviours
// hear of more progress, and they see the time pass an exit time before the fade begins, however long the
// frame. A state left without a fade goes at once and does not play this frame; its events up to its time
// have fired already. A state that fades out plays every frame of the fade, the last one included, and has
// its exit after that frame and before the incoming state's update.
void StateMachine::Advance(float deltaTime) {
    if (!std::exchange(started, true)) Start();
    ChooseTransitions();
    rootMotion = {};
    for (int i = 0; i < layers.Count(); ++i) {
        if (layers[i].chosen) BeginTransition(i, *layers[i].chosen);
        AdvanceFades(i, deltaTime);
        AdvanceStays(i, deltaTime);
    }
}

void StateMachine::Start() {
    for (int i = 0; i < layers.Count(); ++i) {
        for (const Stay& stay : layers[i].stays) Tell(i, stay, &StateBehaviour::OnStateEnter);
    }
}

void StateMachine::ChooseTransitions() {
    for (Layer& layer : layers) {
        layer.chosen = nullptr;
        if (layer.stays.empty()) continue;
        const Stay& stay = layer.stays.back();
        for (const AnimatorGraph::Transition& transition : graph->states[stay.state].transitions) {
            if (!transition.condition.Holds(parameters, stay.time)) continue;
            transition.condition.TakeTriggers(parameters);
            layer.chosen = &transition;
            break;
        }
    }
    for (AnimatorParameter& parameter : parameters) {
        if (std::exchange(parameter.taken, false) || parameter.kind == ParameterKind::Pulse)
            parameter.value = 0;
    }
}

void StateMachine::BeginTransition(int layer, const AnimatorGraph::Transition& transition) {
    std::vector<Stay>& stays = layers[layer].stays;
    if (stays.size() > 1) Leave(layer, stays[stays.size() - 2]);
    if (stays.back().state == transition.target) Leave(layer, stays.back());
    if (stays.size() == MostStays) stays.erase(stays.begin());

    stays.push_back({.state = transition.target, .presence = 0, .fade = transition.fade});
    Tell(layer, stays.back(), &StateBehaviour::OnStateEnter);
    if (transition.fade <= 0) EndFade(layer);
}

void StateMachine::AdvanceFades(int layer, float deltaTime) {
    std::vector<Stay>& stays = layers[layer].stays;
    if (stays.size() < 2) return;
    for (Stay& stay : stays)
        stay.presence = stay.fade > 0 ? Clamp01(stay.presence + deltaTime / stay.fade) : 1;
}

void StateMachine::AdvanceStays(int layer, float deltaTime) {
    std::vector<Stay>& stays = layers[layer].stays;
    for (std::size_t i = 0; i + 1 < stays.size(); ++i) Play(layer, i, deltaTime);
    if (stays.size() > 1 && stays.back().presence >= 1) EndFade(layer);
    if (!stays.empty()) Play(layer, stays.size() - 1, deltaTime);
}

void StateMachine::Play(int layer, std::size_t index, float deltaTime) {
    std::vector<Stay>& stays = layers[layer].stays;
    Stay& stay = stays[index];
    const AnimatorGraph::State& state = graph->states[stay.state];
    const auto [first, second, share] = MixOf(state);
    const double before = stay.time;
    stay.time += deltaTime * SpeedOf(state) / Lerp(first.length, second.length, share);

    // Each clip covers its own root motion, since one of them may hold its end while the other loops.
    const float weight = ShareOf(stays, index) * layers[layer].weight;
    const float firstPlayed = first.Played(before, stay.time) * (1 - share) * weight;
    const float secondPlayed = second.Played(before, stay.time) * share * weight;
    rootMotion.move += first.move * firstPlayed + second.move * secondPlayed;
    rootMotion.turn += first.turn * firstPlayed + second.turn * secondPlayed;

    if (!stay.live) return;
    // The clips of a blend keep in step, so only the one with the larger share fires, lest an event come
    // twice. Each moment is passed in one frame only, so a change of that clip neither skips nor repeats one.
    const double after = std::exchange(stay.played, true) ? before : -1;
    FireEvents(share < 0.5f ? first : second, after, stay.time);
    Tell(layer, stay, &StateBehaviour::OnStateUpdate);
}

void StateMachine::EndFade(int layer) {
    std::vector<Stay>& stays = layers[layer].stays;
    Leave(layer, stays[stays.size() - 2]);
    stays.erase(stays.begin(), stays.end() - 1);
}

void StateMachine::Leave(int layer, Stay& stay) {
    if (std::exchange(stay.live, false)) Tell(layer, stay, &StateBehaviour::OnStateExit);
}

void StateMachine::Tell(int layer, const Stay& stay, Callback callback) {
    const AnimatorGraph::State& state = graph->states[stay.state];
    for (int i = 0; i < state.behaviourCount; ++i) {
        StateBehaviour& behaviour = *behaviours[state.firstBehaviour + i];
        Guard(Ref(&animator), [&] { (behaviour.*callback)(animator, Describe(stay), layer, *controller); });
    }
}

void StateMachine::FireEvents(const Clip& clip, double from, double to) {
    if (!clip.HasEvents()) return;
    clip.ForEachEvent(from, to,
                      [this](const ClipEvent& event) { CallOnComponents(animator.Node(), event.call); });
}

StateMachine::Mix StateMachine::MixOf(const AnimatorGraph::State& state) const {
    const float value =
        state.blendBy == AnimatorGraph::NoParameter ? 0 : static_cast<float>(parameters[state.blendBy].value);
    std::size_t index = 0;
    while (index + 1 < state.points.size() && state.points[index + 1].at <= value) ++index;
    const AnimatorGraph::BlendPoint& low = state.points[index];
    const AnimatorGraph::BlendPoint& high = state.points[std::min(index + 1, state.points.size() - 1)];
    return {graph->clips[low.clip], graph->clips[high.clip], InverseLerp(low.at, high.at, value)};
}

float StateMachine::SpeedOf(const AnimatorGraph::State& state) const {
    const double factor = state.speedBy == AnimatorGraph::NoParameter ? 1 : parameters[state.speedBy].value;
    return std::max(0.f, state.speed * static_cast<float>(factor));
}

std::span<const float> StateMachine::Pose() const {
    auto& [pose, below] = *buffers;
    pose.assign(graph->bones.size() * BoneChannel::Count, 0);
    for (const Layer& layer : layers) {
        if (layer.weight <= 0 || layer.stays.empty()) continue;
        below = pose;
        for (std::size_t i = 0; i < layer.stays.size(); ++i) {
            const Stay& stay = layer.stays[i];
            const float weight = layer.weight * ShareOf(layer.stays, i);
            const auto [first, second, share] = MixOf(graph->states[stay.state]);
            first.AddTo(pose, below, stay.time, weight * (1 - share));
            if (share > 0) second.AddTo(pose, below, stay.time, weight * share);
        }
    }
    return pose;
}

} // namespace engine
