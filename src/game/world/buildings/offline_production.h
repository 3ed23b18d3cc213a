#pragma once

#include "game/core/game_manager.h"

class ResourceBuilding;

namespace engine {
class Button;
}

/// What the repaired resource buildings make by the wall clock. All items share one timer, which holds the
/// moment of the last collection.
namespace OfflineProduction {

inline constexpr const char* TimerKey = "UnlineResourceLastAwardTime";

/// Whether any resource building has ever been repaired.
bool HasBegun();
/// Starts every item from nothing again.
void Restart();
int SecondsSinceCollection();
/// The kinds in the order of their first repair, without those that the registry lacks.
List<Ref<ResourceBuildingObj>> UnlockedKinds();

/// The unlocked kinds that make one item.
struct Group {
    /// Their joint rate and capacity.
    void Compute(float& addSpeed, int& max) const;

    List<Ref<ResourceBuildingObj>> unlockObj;
};

} // namespace OfflineProduction

/// Puts a hot key on the HUD while every item of the offline production is at its capacity.
class UnlineResourceFulledCheckTask final : public GameTask {
public:
    using ItemData = OfflineProduction::Group;

    static std::string saveKey() { return OfflineProduction::TimerKey; }

    void OnResourceBuildingFixed(Ref<ResourceBuilding> building);
    void Tick();

    void OnStart() override;
    void OnFrame() override { Tick(); }

    /// The seconds without a check after a click on the hot key.
    float tipsGap = 1800;
    /// Its first child is what marks the store as full.
    Ref<Button> hotKeyPrefab;
    Ref<Button> hotKey;
    /// On the wall clock, for which a float is too coarse.
    double nextStartCheckTipsTime = 0;
    Dictionary<Ref<ItemObj>, ItemData> itemdatas;

private:
    bool IsFull() const;
    void ShowHotKey();
    void RemoveHotKey(double nextCheck);
    void OnHotKeyClick();
};
