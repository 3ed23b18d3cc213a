#pragma once

#include <array>

#include "game/prelude.h"

class Enemy;
class FightRole;
class InteractiveItem;
class ItemBaseObj;
class ItemDropEffect_3D;
class SoldierAct_Interact;
class SoldierObj;
class Solider;

namespace engine {
class MeshRenderer;
class Sprite;
class Toggle;
} // namespace engine

/// The hero's squad: who is in it, where each walks, what they work at and whether they fight. Everything
/// that the player gains in the world comes in through it. Its object follows the hero across all maps.
class Team final : public Component {
public:
    // The roster

    /// A soldier of the kind's saved level, who is not yet in the roster.
    Ref<Solider> CreateSolider(Ref<SoldierObj> initobj, Vec3 pos);
    void AddSolider(Ref<Solider> role);
    void SoldierDeath(Ref<Solider> solider);
    /// Replaces every soldier by those of the saved allotments, or of the tower run.
    void SoldierPitchChange_ToResetTeam();
    /// The arrival at home: all who wait return, and the first kind of soldier gets the whole population.
    void SoldierCountUpdate();
    void ResetTeamSoldiers();

    // The formation

    void ComputeCanStandPoints();
    /// The next place. After the last they are handed out again.
    Vec3 UseStandPoint() { return StandPoint(currentUsedIndex++); }
    void ResetSoliderStandPoint();
    /// Brings the squad to where the hero is.
    void Transport();

    // Work and fights

    /// Sends the nearest idle soldiers to half of the item's free places, rounded up.
    void Interact(Ref<InteractiveItem> item);
    void UpdateTipsCircle();
    /// The hero is in fight mode and the order is to attack.
    bool CanFight() const;
    /// The decoys, and then the soldiers.
    List<Ref<FightRole>> GetAttackableTargets(bool excludePuppet) const;
    /// How many times over the squad could kill the enemy before it is wiped out.
    float ComputeFightValue(Ref<Enemy> target) const;
    Ref<Toggle> orderToggle() const;

    // Gains

    /// Grants what was found at `worldPos`: a plain resource in the open world at once, with `animCount`
    /// sprites that show `customUI` or else its icon, and everything else as a drop to pick up. Always true.
    bool GetResource(Vec3 worldPos, Ref<ItemBaseObj> obj, int count, Ref<Sprite> customUI = {},
                     int animCount = 1, std::string sourceName = {});
    /// Grants one unit after another, ever faster.
    Task GetResource_NotCanHeap(Vec3 worldPos, Ref<ItemBaseObj> obj, int count, Ref<Sprite> customUI,
                                int animCount, std::string sourceName);
    void CreateItemDropAnim(Vec3 worldPos, Ref<ItemBaseObj> obj, int count, Ref<Sprite> customUI = {});
    /// Has every drop fly to the hero.
    Task GetAllDropByEffect();
    /// Grants every drop at once.
    void ForceGetAllDropItem();
    /// A full store never stops the gathering.
    bool ResourceIsFulled() const { return false; }

    // Tips for content to wire. Each waits for the end of a fight.

    /// Says, once in a save, that the tribe centre's next level is affordable.
    Task CanUpgradeTribeTipsCheck();
    /// Recommends a larger storehouse while that is at its first level, at most once in ten minutes.
    Task FulledTipsCheck();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAfterAnimation() override;

    /// Raised after every write of an item's record and after every payment.
    static inline PerRun<Event<>> OnResourceChange;
    /// The places in each ring of the formation. The first ring is the hero.
    static constexpr std::array waveCounts{0, 3, 5, 10, 15, 20};

    /// How far from the hero soldiers work.
    float canInteractRadius = 5;
    /// The attack order slows everybody. Without it the squad defends, and takes less damage.
    bool order_is_attack = false;
    /// The decoys, which add and remove themselves.
    List<Ref<FightRole>> puppet;
    /// The roster, in order of joining.
    List<Ref<Solider>> roles;
    /// The bodies in the open world, oldest first.
    List<Ref<Solider>> deathRoles;
    List<Ref<SoldierAct_Interact>> act_Interacts;
    /// Shows `canInteractRadius` on the ground.
    Ref<MeshRenderer> TipsCircle;
    Event<> OnTeamCountChange;
    /// In the squad's space.
    List<Vec3> soliderStandPoints;
    int currentUsedIndex = 0;
    /// The distance between two rings.
    float waveGap = 1.5f;
    /// In the order they were thrown. Some may be gone.
    List<Ref<ItemDropEffect_3D>> ExistDropItemss;
    Ref<ItemDropEffect_3D> ItemDropEffect_3DPrefab;
    bool triggered_CanUpgradeTribeTips = false;

private:
    Vec3 StandPoint(int index) const;
    void RaiseAllottedSoldiers();
    void RaiseTowerSoldiers();
    void OnFightModeChanged(bool fighting);
    void OnOrderChanged(bool attack);
    void OnGameTick();
    void RemoveBodies();
    void HandOutWork();
};
