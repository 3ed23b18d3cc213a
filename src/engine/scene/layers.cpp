/*
 * Keeps the layer names of a run, where a name's index is its layer number, starting with Default
 * alone.
 */
#include "engine/scene/layers.h"

#include "engine/base/per_run.h"

namespace engine::Layers {

namespace {

PerRun<List<std::string>> defined{List<std::string>{"Default"}};

} // namespace

int Find(std::string_view name) {
    return defined->IndexOf(name);
}

void Define(List<std::string> names) {
    *defined = std::move(names);
}

} // namespace engine::Layers
