#pragma once

// Steps that wait for something the player achieves in the world.

#include "game/core/all_enums.h"
#include "game/guide/guide_overlay.h"
#include "game/guide/guide_step.h"

class EnemyObj;
class FightRoleObj;
class FixableInMap;
class SoldierUpgradePanel;
class TransportPoint;

enum class GuideType { Minimap, Guideline };

/// A number that a step keeps in the save, under its own key. It is bound on first use.
class StepCounter {
public:
    explicit StepCounter(std::string counterName) : name(std::move(counterName)) {}

    int Get(const GuidePitchBase& step);
    void Add(const GuidePitchBase& step, int amount);

private:
    std::string name;
    Shared<AutoSaveData<int>> saved;
};

/// Raise a building to a level.
class GuideTarget_BuildingLevel final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override;
    void ShowGuide() override;

    AllEnums::BuildID buildID{};
    int level = 0;
};

/// Raise the hero or a kind of soldier to a level. A soldier's first upgrade is shown click by click.
class GuideTarget_RoleLevel final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override { return SavedLevel() >= level; }
    void ShowGuide() override;

    Ref<FightRoleObj> roleObj;
    int level = 0;
    int currentStep = 0;

private:
    enum SubStep { AwaitPanel, ShowTab, AwaitTab, ShowHead, AwaitHead, LeftToPlayer };

    int SavedLevel() const;
    void WalkThrough(const SoldierUpgradePanel& panel);
    void PointAtHead(const SoldierUpgradePanel& panel);
};

/// Clear so many floors of the tower in one run.
class GuideTarget_TowerLevel final : public GuidePitchBase {
public:
    bool IsFinished() override;
    bool CanReceive() override;
    void ShowGuide() override;

    int level = 0;
};

/// Gather so much of a resource.
class GuideTarget_Interact final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override { return currentCount.Get(*this) >= count; }
    void ShowGuide() override;
    void OnInteract(Ref<ItemObj> item, int gathered) override;

    Ref<ItemBaseObj> itemObj;
    int count = 0;
    GuideType guideType = GuideType::Guideline;
    MinimapGuide minimapGuideArg;
    StepCounter currentCount{"currentCount"};
};

/// Kill so many enemies of a kind.
class GuideTarget_KillEnemy final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override { return killedCount.Get(*this) >= count; }
    void ShowGuide() override { clickGuide.Show(); }
    void OnKillEnemy(Ref<Enemy> enemy) override;

    Ref<EnemyObj> enemyObj;
    int count = 0;
    MinimapGuide clickGuide;
    StepCounter killedCount{"killCount"};
};

/// Repair a building, and close its panel.
class Guide_FixBuilding final : public GuidePitchBase {
public:
    bool IsFinished() override;
    void ShowGuide() override;

    AllEnums::BuildID buildID{};
    StepCounter currentStep{"currentStep"};
};

/// Repair something on the map.
class Guide_FixableInMap final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override;
    void ShowGuide() override;

    int fixableIndex = 0;
    Ref<FixableInMap> obj;
};

/// Walk to a transport point.
class Guide_OpenTranportPoint final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override;
    void ShowGuide() override;

    int Index = 0;
    Ref<TransportPoint> obj;
};

/// Done at once: a step that only gives its award.
class Guide_ReturnTrue final : public GuidePitchBase {
public:
    bool IsFinished() override { return true; }
};
