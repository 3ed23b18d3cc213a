#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/layers.h"

namespace engine::physics {

/// Finds the numbered boxes that touch a region. Maps are wide and low, so it is a grid over the ground plan;
/// the grid wraps round, and so has no edge. Moving a box costs next to nothing until it enters another cell.
class BroadPhase {
public:
    /// Adds the box, or moves it.
    void Place(int id, const Bounds& bounds, LayerMask layer);
    void Remove(int id);

    /// Calls `visit(id)` once for each box on those layers, in an order that depends on earlier calls alone.
    /// `visit` must not use the broad phase.
    template <class Visit>
    void ForEachIn(const Bounds& region, LayerMask layers, Visit&& visit) {
        ++search;
        const auto offer = [&](int id) {
            Entry& entry = entries[id];
            if (!Matches(entry, region, layers) || entry.lastSearch == search) return;
            entry.lastSearch = search;
            visit(id);
        };

        const Patch patch = PatchUnder(region);
        const int count = static_cast<int>(entries.size());
        if (patch.columns * patch.rows > count) {
            for (int id = 0; id < count; ++id) offer(id);
            return;
        }
        ForEachCell(patch, [&](const Cell& cell) {
            for (const int id : cell) offer(id);
        });
    }

private:
    static constexpr float CellSize = 2.5f;
    /// A power of two.
    static constexpr int CellsPerSide = 128;

    using Cell = std::vector<int>;

    /// A rectangle of cells.
    struct Patch {
        int firstColumn = 0;
        int firstRow = 0;
        int columns = 0;
        int rows = 0;

        bool operator==(const Patch&) const = default;
    };

    struct Entry {
        Bounds bounds;
        /// Empty while the number is not in use.
        LayerMask layer;
        std::uint32_t lastSearch = 0;
    };

    /// In a throng no one of these tests is predictable, so they share a single branch.
    static bool Matches(const Entry& entry, const Bounds& region, LayerMask layers) {
        bool matches = (entry.layer.bits & layers.bits) != 0;
        for (int axis = 0; axis < 3; ++axis) {
            matches &= entry.bounds.min[axis] <= region.max[axis];
            matches &= entry.bounds.max[axis] >= region.min[axis];
        }
        return matches;
    }

    static Patch PatchUnder(const Bounds& bounds);
    void Refile(int id, Patch patch);

    template <class Visit>
    void ForEachCell(Patch patch, Visit&& visit) {
        constexpr int Wrap = CellsPerSide - 1;
        for (int row = patch.firstRow; row < patch.firstRow + patch.rows; ++row) {
            for (int column = patch.firstColumn; column < patch.firstColumn + patch.columns; ++column) {
                visit(cells[(row & Wrap) * CellsPerSide + (column & Wrap)]);
            }
        }
    }

    std::vector<Entry> entries;
    std::vector<Patch> patches;
    std::vector<Cell> cells = std::vector<Cell>(std::size_t{CellsPerSide} * CellsPerSide);
    std::uint32_t search = 0;
};

} // namespace engine::physics
