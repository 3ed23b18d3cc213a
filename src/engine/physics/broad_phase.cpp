/*
 * Files each numbered box under the grid cells it covers on the ground plan, and touches the cell
 * lists only when that patch of cells changes.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>

namespace engine::physics {

void BroadPhase::Place(int id, const Bounds& bounds, LayerMask layer) {
    if (id >= static_cast<int>(entries.size())) {
        entries.resize(id + 1);
        patches.resize(id + 1);
    }
    entries[id].bounds = bounds;
    entries[id].layer = layer;
    Refile(id, PatchUnder(bounds));
}

void BroadPhase::Remove(int id) {
    // The empty layer matters too: a wide search skips the cells and tests every entry, including
    // this one.
    entries[id].layer = {};
    Refile(id, {});
}

BroadPhase::Patch BroadPhase::PatchUnder(const Bounds& bounds) {
    // The shift makes every usable coordinate positive, where truncating rounds down. NaN lands in cell 0.
    const auto cellOf = [](float coordinate) {
        constexpr float Shift = 1 << 16;
        const float shifted = coordinate / CellSize + Shift;
        return shifted > 0 ? static_cast<int>(std::min(shifted, 2 * Shift)) : 0;
    };
    const int column = cellOf(bounds.min.x);
    const int row = cellOf(bounds.min.z);
    // More than a full turn of the grid would wrap onto the same cells and list the box twice in
    // them.
    return {column, row, Clamp(cellOf(bounds.max.x) - column + 1, 0, CellsPerSide),
            Clamp(cellOf(bounds.max.z) - row + 1, 0, CellsPerSide)};
}

void BroadPhase::Refile(int id, Patch patch) {
    if (patch == patches[id]) return;
    ForEachCell(patches[id], [id](Cell& cell) { std::erase(cell, id); });
    ForEachCell(patch, [id](Cell& cell) { cell.push_back(id); });
    patches[id] = patch;
}

} // namespace engine::physics
