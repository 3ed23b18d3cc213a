#pragma once

#include "game/tower/tower_data.h"
#include "game/units/enemy/enemy.h"

namespace Kv {
class OnTriggerMono;
}

class FuncButton;
class ItemUI_mini;
class Solider;
class TipsContent;
class TowerAffixListContent;
class TowerAffixSelectPanel;
class TowerEndContent;
class TowerShop;
class TowerTopUI;

/// Runs one floor of the tower, from its enemies to its portal, and ends the run. Every floor scene has one.
class TowerManager final : public Component {
public:
    static inline const List<std::string> SceneNames{"5", "6", "9"};

    /// Changes the map to one of the floor scenes, by chance.
    static void LoadRandomFloor();

    // Setting the floor up

    void Init(int level);
    /// The first floor of a run that was entered or resumed also sets up the hero, the squad and the HUD.
    Task OnTowerStart();
    Ref<Enemy> CreateEnemy(Ref<EnemyObj> enemyObj, bool isElite, Ref<FightRoleSpawnPoint> spawnPoint);
    void CreateCruitSoldier(int count);

    // Ending the floor and the run. Once the run is ending, none of these does anything more.

    /// Gives the floor's reward, saves the progress and opens the portal. Only a floor's first call counts.
    Task LevelFinish();
    /// Ends when the player has picked.
    Task SelectAffixFunc();
    /// Warns first when recruits would be left behind.
    Task ToNextLevel();
    /// Offers the run's one revival, or else ends the run.
    Task HeroDeath();
    /// Shows the end panel after `delay` seconds of game time.
    Task TowerFinish(float delay);

    void OnTowerEnd() const;
    /// Lists the run's affixes, and offers to give up.
    void OnAffixBtnClick();
    /// Gives the hero a good that was bought.
    void ShopObjEffect(const TowerDataObj::ShopData& shopData) const;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Lasts from floor to floor.
    static inline PerRun<Ref<FuncButton>> affixBtn;

    Ref<TowerDataObj> obj;
    /// The floor's index, and once it is finished that of the next.
    int currentLevel = 0;
    /// The portal.
    Ref<Kv::OnTriggerMono> Transport;
    /// On the way to the portal: makes all drops fly to the hero.
    Ref<Kv::OnTriggerMono> AutoGetAllDropTrigger;
    Ref<TowerAffixSelectPanel> TowerAffixSelectPanelPrefab;
    Ref<FuncButton> towerAffixPanelBtnPrefab;
    Ref<ItemUI_mini> affixItemPrefab;
    Ref<FightRoleSpawnPoint> BossSpawnPoints;
    List<Ref<FightRoleSpawnPoint>> CanUseSpawnPoints;
    List<Ref<SceneObject>> canRecruitSoldierSpawnPoints;
    Ref<TowerShop> towerShop;
    Ref<TowerEndContent> TowerEndContentPrefab;
    Ref<TowerTopUI> TowerTopUIPrefab;
    Ref<TowerTopUI> topUI;
    /// The arrow at the hero's feet that points to the portal.
    Ref<SceneObject> GuideHeroMoveDirEffectPrefab;
    Ref<SceneObject> GuideHeroMoveDirEffect;
    /// Optional. Destroyed with the floor.
    Ref<TipsContent> tipsContent;
    Shared<Enemy::AffixTriggerTipsProxy> AffixTriggerTipsProxy;
    int RecruitSoldierTotalCount = 0;
    /// Those who still wait.
    List<Ref<Solider>> canRecruitSoldiers;
    int EnemyTotalCount = 0;
    int killedCount = 0;
    Ref<TowerAffixListContent> affixListContentPrefab;

private:
    void OnFloorLoaded();
    void CreateEnemies(const EnemyObjGroup& group);
    void MakeBoss(Enemy& boss);
    void MakeElite(Enemy& elite) const;
    void OnEnemyKilled();
    void WatchRecruits();
    void ShowCount(int done, int total) const;
    void FinishTask();

    void OnAffixPicked(int selectIndex) const;
    void OpenPortal();
    static void Revive();
    void RemoveRunAffixes() const;
    void Leave() const;

    /// The affixes bought in this run. Unlike the picked ones they are not saved.
    static inline PerRun<List<AffixObj::AffixValueData>> boughtAffixes;

    bool floorIsEnding = false;
    bool runIsEnding = false;
};
