#pragma once

#include <optional>

#include "engine/animation/clip.h"
#include "engine/animation/condition.h"
#include "engine/animation/state_behaviour.h"
#include "engine/base/shared.h"
#include "engine/scene/data_asset.h"

namespace engine {

// A controller as content gives it. docs/content/animation.md explains the fields.

struct TransitionDefinition {
    std::string when;
    float fade = 0.1f;
};

/// By the name of the state they lead to.
using TransitionDefinitions = Dictionary<std::string, TransitionDefinition>;

/// Plays a named clip, a blend of named clips, or else the clip that it is itself.
struct StateDefinition : ClipDefinition {
    std::string clip;
    Dictionary<std::string, float> blend;
    std::string blendBy;
    float speed = 1;
    std::string speedBy;
    TransitionDefinitions to;
    bool ignoresAny = false;
    List<Shared<StateBehaviour>> behaviours;
};

struct LayerDefinition {
    float weight = 1;
    std::string start;
    Dictionary<std::string, StateDefinition> states;
    TransitionDefinitions any;
};

/// A controller with every name resolved to an index. All its animators share it.
struct AnimatorGraph {
    static constexpr int NoParameter = -1;

    struct Transition {
        TransitionCondition condition;
        int target = 0;
        float fade = 0;
    };

    struct BlendPoint {
        float at = 0;
        int clip = 0;
    };

    struct State {
        std::string name;
        /// In rising order; a single one for a state that does not blend.
        std::vector<BlendPoint> points;
        int blendBy = NoParameter;
        float speed = 1;
        int speedBy = NoParameter;
        /// In order of precedence, those from any state included.
        std::vector<Transition> transitions;
        /// Its run of the graph's behaviours.
        int firstBehaviour = 0;
        int behaviourCount = 0;
    };

    struct Layer {
        float weight = 1;
        /// A layer without states has none.
        std::optional<int> start;
    };

    std::vector<AnimatorParameter> parameters;
    List<std::string> bones;
    std::vector<Clip> clips;
    std::vector<State> states;
    std::vector<Layer> layers;
    /// The originals that each animator copies.
    List<Shared<StateBehaviour>> behaviours;
};

/// The asset that says what an Animator can do: parameters, clips, and layers of states with their
/// transitions.
class AnimatorController : public DataAsset {
public:
    /// Built on first use.
    const Shared<const AnimatorGraph>& Graph() const;
    void OnLoaded() override { graph.reset(); }

    Dictionary<std::string, AnimatorParameter> parameters;
    Dictionary<std::string, ClipDefinition> clips;
    Dictionary<std::string, LayerDefinition> layers;

private:
    mutable Shared<const AnimatorGraph> graph;
};

} // namespace engine
