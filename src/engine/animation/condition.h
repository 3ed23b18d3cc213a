#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/parameter_name.h"
#include "engine/base/json_fwd.h"
#include "engine/content/type_info.h"

namespace engine {

/// A pulse is a trigger that lapses when no transition takes it in the next animation step.
enum class ParameterKind { Float, Integer, Bool, Trigger, Pulse };

/// One input of a controller. Every kind is held as a number, and a flag that is set is 1.
struct AnimatorParameter {
    ParameterName name = "";
    ParameterKind kind = ParameterKind::Float;
    double value = 0;
    /// A transition has used this trigger. The other layers still see it until all have chosen.
    bool taken = false;

    bool IsTrigger() const { return kind == ParameterKind::Trigger || kind == ParameterKind::Pulse; }
};

/// Reads the kind and the first value; the name is the key under which it stands.
void ReadLiteral(const Json& json, AnimatorParameter& value);

/// Tests that must all hold for a transition to be taken, such as "attack & attackIndex == 1 & time > 0.5".
class TransitionCondition {
public:
    /// One condition for each alternative, which "|" separates. Throws std::invalid_argument, saying what is
    /// wrong.
    static std::vector<TransitionCondition> Parse(std::string_view text,
                                                  std::span<const AnimatorParameter> parameters);

    bool Holds(std::span<const AnimatorParameter> parameters, double stateTime) const;
    bool NeedsTrigger() const { return !triggers.empty(); }
    void TakeTriggers(std::span<AnimatorParameter> parameters) const;

private:
    /// In place of a parameter's index: the state's normalised time.
    static constexpr int StateTime = -1;

    struct Test {
        int parameter = StateTime;
        /// Whether it passes for a value below, at or above the limit.
        bool below = false;
        bool at = false;
        bool above = false;
        double limit = 0;
    };

    static Test ParseTest(std::string_view text, std::span<const AnimatorParameter> parameters);
    static int IndexOf(std::string_view name, std::span<const AnimatorParameter> parameters);

    std::vector<Test> tests;
    std::vector<int> triggers;
};

} // namespace engine
