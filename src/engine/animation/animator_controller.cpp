/*
 * Turns a controller, as content names things, into an AnimatorGraph that refers to them by index.
 * GraphBuilder does all of its work in its constructor: parameters first, then clips, then the
 * layers with their states and transitions. Mistakes go to a callback and building carries on. The
 * same builder serves twice: Graph() keeps the result and logs the mistakes, while the content
 * check wants just the reports.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/content/reflect.h"

namespace engine {

namespace {

// Wrapping nests, so a mistake "clip: ..." in state idle of layer base arrives as
// "layers.base.states.idle.clip: ...".
ReportMistake Within(const ReportMistake& report, const std::string& place) {
    return [report, place](const std::string& mistake) { report(place + "." + mistake); };
}

/// Resolves the names of a controller. What is wrong is reported and left out, so the graph can always be
/// played.
class GraphBuilder {
public:
    // The order matters. Conditions are parsed against graph.parameters, and the named clips must
    // come first in graph.clips for a position in clipNames to be a valid index there, since
    // states append clips of their own later.
    GraphBuilder(const AnimatorController& controller, const ReportMistake& report)
        : parameterNames(controller.parameters.Keys()), clipNames(controller.clips.Keys()) {
        for (const auto& [name, parameter] : controller.parameters) {
            graph.parameters.emplace_back(parameter).name = name;
        }
        for (const auto& [name, clip] : controller.clips) AddClip(clip, Within(report, "clips." + name));
        for (const auto& [name, layer] : controller.layers) AddLayer(layer, Within(report, "layers." + name));
    }

    AnimatorGraph graph;

private:
    using Transitions = std::vector<AnimatorGraph::Transition>;

    // Clips add their bones to the one list in the graph, so a bone has the same place in the pose
    // whichever clip moves it.
    int AddClip(const ClipDefinition& clip, const ReportMistake& report) {
        graph.clips.emplace_back(clip, graph.bones, report);
        return static_cast<int>(graph.clips.size()) - 1;
    }

    void AddLayer(const LayerDefinition& layer, const ReportMistake& report) {
        stateNames = layer.states.Keys();
        // States of all layers share one vector. If the first layer has three states, firstState
        // is 3 for the second, and its state at position 1 gets index 4.
        firstState = static_cast<int>(graph.states.size());

        AnimatorGraph::Layer& added = graph.layers.emplace_back();
        added.weight = Clamp01(layer.weight);
        if (!stateNames.empty()) added.start = firstState;
        if (!layer.start.empty()) added.start = FindState(layer.start, "start", report);

        // Built once for the layer rather than in AddState, so a mistake in it is reported once
        // and not for every state. Targets can be resolved before the states exist because
        // FindState needs just their names.
        const Transitions fromAny = BuildTransitions(layer.any, "any", report);
        for (const auto& [name, state] : layer.states) {
            AddState(name, state, fromAny, Within(report, "states." + name));
        }
    }

    void AddState(const std::string& name, const StateDefinition& definition, const Transitions& fromAny,
                  const ReportMistake& report) {
        AnimatorGraph::State state{.name = name,
                                   .points = BuildPoints(definition, report),
                                   .blendBy = FindParameter(definition.blendBy, "blendBy", report),
                                   .speed = definition.speed,
                                   .speedBy = FindParameter(definition.speedBy, "speedBy", report),
                                   .firstBehaviour = graph.behaviours.Count()};

        // The index that this state will have once it is pushed at the end. Nothing in between may
        // add to graph.states.
        const auto self = static_cast<int>(graph.states.size());
        for (const AnimatorGraph::Transition& transition : fromAny) {
            // A condition that stays true would restart its own state in every frame.
            const bool restartsForEver = transition.target == self && !transition.condition.NeedsTrigger();
            if (!definition.ignoresAny && !restartsForEver) state.transitions.push_back(transition);
        }
        // The state's own transitions go after those from any state, which therefore take
        // precedence.
        std::ranges::move(BuildTransitions(definition.to, "to", report),
                          std::back_inserter(state.transitions));

        for (const Shared<StateBehaviour>& behaviour : definition.behaviours) {
            if (behaviour) graph.behaviours.push_back(behaviour);
        }
        // Empty entries were skipped, so the count comes from the list itself. The run is unbroken
        // because states are added one at a time.
        state.behaviourCount = graph.behaviours.Count() - state.firstBehaviour;
        graph.states.push_back(std::move(state));
    }

    std::vector<AnimatorGraph::BlendPoint> BuildPoints(const StateDefinition& state,
                                                       const ReportMistake& report) {
        // The three tests add up as 0 or 1 each: a state with both a clip and keys gives 2. It is
        // reported but still built, and then the named clip plays and the keys are ignored.
        if (!state.clip.empty() + !state.blend.empty() + !state.keys.empty() > 1) {
            report("clip: expected only one of \"clip\", \"blend\" and \"keys\"");
        }
        if (!state.blend.empty() && state.blendBy.empty()) report("blendBy: expected a parameter");

        std::vector<AnimatorGraph::BlendPoint> points;
        const auto add = [&](const std::string& clip, float at, const std::string& field) {
            if (!clipNames.Contains(clip)) return report(field + ": there is no clip \"" + clip + "\"");
            points.push_back({at, clipNames.IndexOf(clip)});
        };
        if (!state.clip.empty()) add(state.clip, 0, "clip");
        for (const auto& [clip, at] : state.blend) add(clip, at, "blend");
        // Reached when the state names no clip, or none that exists. The state is then used as the
        // clip definition it derives from, so a state has at least one point.
        if (points.empty()) points.push_back({0, AddClip(state, report)});
        std::ranges::sort(points, {}, &AnimatorGraph::BlendPoint::at);
        return points;
    }

    Transitions BuildTransitions(const TransitionDefinitions& definitions, const std::string& field,
                                 const ReportMistake& report) const {
        Transitions transitions;
        for (const auto& [name, definition] : definitions) {
            const std::optional<int> target = FindState(name, field, report);
            try {
                // Parsed even without a target, so that a bad condition is reported along with a
                // bad name. "a | b" becomes two transitions with the same target and fade. If
                // Parse throws, none of its alternatives is added, and the loop goes on to the
                // next definition.
                for (const auto& condition : TransitionCondition::Parse(definition.when, graph.parameters)) {
                    if (target) transitions.push_back({condition, *target, definition.fade});
                }
            } catch (const std::invalid_argument& mistake) {
                report(field + "." + name + ": " + mistake.what());
            }
        }
        return transitions;
    }

    std::optional<int> FindState(const std::string& name, const std::string& field,
                                 const ReportMistake& report) const {
        if (stateNames.Contains(name)) return firstState + stateNames.IndexOf(name);
        report(field + ": this layer has no state \"" + name + "\"");
        return std::nullopt;
    }

    // An empty name means that the field was not given and is no mistake. An unknown one is
    // reported, and both give NoParameter.
    int FindParameter(const std::string& name, const std::string& field, const ReportMistake& report) const {
        if (parameterNames.Contains(name)) return parameterNames.IndexOf(name);
        if (!name.empty()) report(field + ": there is no parameter \"" + name + "\"");
        return AnimatorGraph::NoParameter;
    }

    List<std::string> parameterNames;
    List<std::string> clipNames;
    /// Of the layer being added.
    List<std::string> stateNames;
    int firstState = 0;
};

} // namespace

// The reference is to the member that OnLoaded resets. Whoever needs the graph beyond a reload
// must hold a copy of the Shared.
const Shared<const AnimatorGraph>& AnimatorController::Graph() const {
    if (!graph) {
        const auto log = [this](const std::string& mistake) { Log::Error(Path() + ": " + mistake); };
        graph = MakeShared<const AnimatorGraph>(GraphBuilder(*this, log).graph);
    }
    return graph;
}

} // namespace engine

REFLECT(engine::StateBehaviour) {}

REFLECT(engine::TransitionDefinition) {
    FIELDS(when, fade);
    type.Shorthand("when");
}

REFLECT(engine::StateDefinition, engine::ClipDefinition) {
    FIELDS(clip, blend, blendBy, speed, speedBy, to, ignoresAny, behaviours);
    type.Shorthand("clip");
}

REFLECT(engine::LayerDefinition) {
    FIELDS(weight, start, states, any);
}

REFLECT(engine::AnimatorController, engine::DataAsset) {
    FIELDS(parameters, clips, layers);
    // Builds a whole graph for the sake of its reports and drops it.
    type.Check([](const Self& controller, const ReportMistake& report) { GraphBuilder(controller, report); });
}
