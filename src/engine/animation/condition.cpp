/*
 * Parses the text of transition conditions and tests them against an animator's parameters. Parse
 * splits the text into alternatives and those into tests, with names resolved to indices, so Holds
 * compares just numbers. Triggers that a condition uses up are noted while parsing, and
 * TakeTriggers marks them. Text that cannot be understood throws std::invalid_argument.
 */
#include "engine/animation/condition.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/text.h"

namespace engine {

namespace {

[[noreturn]] void Refuse(std::string_view text, std::string_view problem) {
    throw std::invalid_argument("\"" + std::string(text) + "\" " + std::string(problem));
}

/// As a float, so that it can equal a parameter that was set from one.
float ParseLimit(std::string_view text) {
    const std::optional<float> number = ParseFloat(text);
    if (!number) Refuse(text, "is not a number");
    return *number;
}

} // namespace

void ReadLiteral(const Json& json, AnimatorParameter& value) {
    using enum ParameterKind;
    static constexpr std::pair<const char*, ParameterKind> Kinds[] = {
        {"float", Float}, {"int", Integer}, {"bool", Bool}, {"trigger", Trigger}, {"pulse", Pulse}};

    // A bare number declares a float parameter and gives its starting value.
    if (json.is_number()) {
        value = {.kind = Float, .value = json.get<float>()};
        return;
    }
    const auto* found = std::ranges::find_if(Kinds, [&](const auto& kind) { return json == kind.first; });
    if (found == std::end(Kinds)) {
        throw std::invalid_argument(R"(expected "float", "int", "bool", "trigger", "pulse" or a number)");
    }
    value = {.kind = found->second};
}

// "&" binds tighter than "|": "speed > 1 & jump | hit" gives two conditions, the first with two
// tests.
std::vector<TransitionCondition> TransitionCondition::Parse(std::string_view text,
                                                            std::span<const AnimatorParameter> parameters) {
    std::vector<TransitionCondition> alternatives;
    for (const std::string& alternative : Split(text, "|")) {
        TransitionCondition& condition = alternatives.emplace_back();
        for (const std::string& piece : Split(alternative, "&")) {
            const Test test = ParseTest(Trim(piece), parameters);
            condition.tests.push_back(test);
            // StateTime is ruled out first, as it does not stand for an entry of `parameters`.
            // "!jump" has `at` set, so a condition that wants the trigger unset does not take it.
            if (test.parameter != StateTime && parameters[test.parameter].IsTrigger() && !test.at) {
                condition.triggers.push_back(test.parameter);
            }
        }
    }
    return alternatives;
}

// A test is three flags that say whether it holds below, at and above its limit. "end" gets the
// flags and limit of ">= 1", and a bare name holds on either side of the default limit but not at
// it.
TransitionCondition::Test TransitionCondition::ParseTest(std::string_view text,
                                                         std::span<const AnimatorParameter> parameters) {
    if (text == "end") return {.at = true, .above = true, .limit = 1};
    if (text.starts_with('!')) return {.parameter = IndexOf(text.substr(1), parameters), .at = true};

    const std::size_t signStart = text.find_first_of("<>=!");
    const int parameter = IndexOf(text.substr(0, signStart), parameters);
    if (signStart == std::string_view::npos) return {.parameter = parameter, .below = true, .above = true};

    const std::string_view rest = text.substr(signStart);
    // The sign has two characters if the second is "=". "speed >= 2" leaves ">= 2" as the rest,
    // ">=" as the sign and 2 as the limit.
    const std::string_view sign = rest.substr(0, rest.substr(1).starts_with('=') ? 2 : 1);
    if (sign == "=" || sign == "!") Refuse(text, "compares with none of == != < <= > >=");
    // "<=" sets below and at, "==" sets at alone, and "!=" sets below and above. The last ends in
    // "=" too, hence its exception.
    return {.parameter = parameter,
            .below = sign.starts_with('<') || sign == "!=",
            .at = sign.ends_with('=') && sign != "!=",
            .above = sign.starts_with('>') || sign == "!=",
            .limit = ParseLimit(Trim(rest.substr(sign.size())))};
}

int TransitionCondition::IndexOf(std::string_view name, std::span<const AnimatorParameter> parameters) {
    name = Trim(name);
    // Matched before the parameters, so "time" means the state's time even if a parameter has that
    // name.
    if (name == "time") return StateTime;
    const auto found = std::ranges::find(parameters, ParameterName(name), &AnimatorParameter::name);
    if (found == parameters.end()) Refuse(name, "is not a parameter");
    return static_cast<int>(found - parameters.begin());
}

// A value of 2 against "speed >= 2" is neither below nor above the limit, so `at` decides. A
// condition without tests holds.
bool TransitionCondition::Holds(std::span<const AnimatorParameter> parameters, double stateTime) const {
    return std::ranges::all_of(tests, [&](const Test& test) {
        const double value = test.parameter == StateTime ? stateTime : parameters[test.parameter].value;
        return value < test.limit ? test.below : value > test.limit ? test.above : test.at;
    });
}

// This just marks the triggers. Their values, which are what Holds reads, stay as they are here.
void TransitionCondition::TakeTriggers(std::span<AnimatorParameter> parameters) const {
    for (const int trigger : triggers) parameters[trigger].taken = true;
}

} // namespace engine
