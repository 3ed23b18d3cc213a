// TowerManager: setting a floor up, and watching it while it is played.

#include <cstdint>

#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/core/common_text.h"
#include "game/core/convert_tools.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/loom.h"
#include "game/core/references.h"
#include "game/core/startup.h"
#include "game/core/utility.h"
#include "game/core/world_space.h"
#include "game/rpg/affix_handler_center.h"
#include "game/screens/head/enemy_bars.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/hud/spell_bar.h"
#include "game/screens/hud/top_bar.h"
#include "game/tower/tower_manager.h"
#include "game/tower/tower_panels.h"
#include "game/ui/joystick.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/affix_trigger_tips.h"
#include "game/units/enemy/spawners.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/units/soldier/soldier_revival.h"
#include "game/world/environment/relays.h"
#include "game/world/items/items.h"
#include "game/world/maps/map_title_ui.h"
#include "game/world/paths/guide_line.h"
#include "game/world/squad/team.h"

namespace {

constexpr int IntroText = 493;
constexpr int IntroTitleText = 494;

constexpr int FirstFloorRecruits = 3;
constexpr int RecruitsPerBoss = 2;
constexpr float TaskTipDelay = 5;
constexpr float NoticeCloseDelay = 0.5f;

// A value of 0.25 with PercentShow is handed to the description as 25%, and without it as the
// plain number.
std::string DescriptionOf(const AffixObj::AffixValueData_CustomName& entry) {
    return entry.obj->ShowDesc(entry.PercentShow ? ToText(entry.value * 100) + "%" : ToText(entry.value));
}

/// The popup that introduces the tower, and each boss.
Ref<SceneObject> NewNotice(const std::string& description) {
    const Ref<SceneObject> notice = UIBase::CreateInstance(Registry().Get("TowerBossShow"));
    GameObjectHelper::Get<Text>(notice, "descT")->SetText(description);
    return notice;
}

void OpenNotice(const SceneObject& notice) {
    const Ref<PopupPanel> popup = notice.GetComponent<PopupPanel>();
    // Set before Open, so the delay is in place when the popup appears.
    popup->closeBtnShowTime = NoticeCloseDelay;
    popup->Open(false);
    // Releases the joystick, so that a drag under way does not go on steering the hero behind the
    // popup.
    GameControllPanel::Stick()->ForceStop();
}

} // namespace

// Picks only the scene. Which floor it becomes is decided by currentLevel in the run's record,
// read in OnStart, so the same scene can serve different floors.
void TowerManager::LoadRandomFloor() {
    Startup::StartGame(ConvertTools::GetRamdom(SceneNames), 0);
}

void TowerManager::OnStart() {
    currentLevel = TowerRun().currentLevel;
    // The floor is not filled here, because the map is still being changed; OnFloorLoaded does
    // that when the change is finished.
    Startup::OnMapChangeFinish().Add(this, &TowerManager::OnFloorLoaded);

    Transport->SetActive(false);
    Transport->OnEnterEvent.Add(this, [this](Ref<Collider> other) {
        // Other colliders, such as soldiers or enemies, must not move the squad on.
        if (Utility::IsHero(other->Node())) ToNextLevel();
    });
    AutoGetAllDropTrigger->OnEnterEvent.Add(this, [this](Ref<Collider> other) {
        if (!Utility::IsHero(other->Node())) return;
        Hero::Squad()->GetAllDropByEffect();
        // The trigger works once for each floor.
        AutoGetAllDropTrigger->SetActive(false);
    });
}

void TowerManager::OnFloorLoaded() {
    // The event outlasts this floor, so the manager unsubscribes first and sets its floor up
    // exactly once.
    Startup::OnMapChangeFinish().Remove(this, &TowerManager::OnFloorLoaded);
    // Has to come before the counter below is written, since creating the enemies is what raises
    // EnemyTotalCount.
    Init(currentLevel);
    FindObjectOfType<MapTitleUI>(Search::IncludeInactive)
        ->ShowSubTitle(LanguageConfig::Format(CommonText::Floor, std::int64_t{currentLevel} + 1));

    topUI = FindObjectOfType<TowerTopUI>();
    // The bar is made on the first floor played and reused on later ones, where LevelReset
    // prepares it again.
    if (!topUI) topUI = Instantiate(TowerTopUIPrefab, UIManager::It()->StartTopContent->Node());
    topUI->LevelReset();
    topUI->leftCountT->SetText(FormatText("0/{0}", EnemyTotalCount));
    Loom::RunInMainThread({this, [this] { topUI->TaskTipsContent->SetActive(true); }}, TaskTipDelay, false);
}

void TowerManager::Init(int level) {
    currentLevel = level;
    // True only on arrival from outside the tower. Going from floor to floor keeps the game type,
    // so healing the hero and registering the affixes are not repeated.
    if (!GameMamager::InTower()) {
        GameMamager::It()->gameType.SetValue(GameMamager::GameType::Tower);
        OnTowerStart();
    }

    const List<Ref<EnemyObjGroup>>& groups = obj->levelEnemyDatas[currentLevel].randomOne;
    // A floor without groups gets no enemies, but currentLevel itself must be a valid index into
    // levelEnemyDatas.
    if (!groups.empty()) CreateEnemies(*ConvertTools::GetRamdom(groups));

    if (currentLevel == 0) {
        // The recruits must exist before the path is made, because it leads from the hero to the
        // nearest of them.
        CreateCruitSoldier(FirstFloorRecruits);
        const Vec3 hero = Hero::GetHeroPosition();
        PathUIMgr::It()->CreatePath(hero, Utility::GetClosest(canRecruitSoldiers, hero)->Position(), 3);
    }
}

Task TowerManager::OnTowerStart() {
    PlayerDatas::TowerSaveData& run = TowerRun();
    // One counter for each good of the shop. If the number of goods no longer matches the saved
    // run, all counters start again at 0.
    if (run.shopBuyCounts.size() != obj->shopDatas.size()) run.shopBuyCounts.assign(obj->shopDatas.size(), 0);

    const Ref<Hero> hero = Hero::Instance();
    // Brings the totals up to date before MaxHp is read from them for the full heal.
    hero->UpdateProperty();
    hero->SetCurrentHealth(ToInt(hero->Total(RPG::AttributeType::MaxHp)));
    hero->team->SoldierPitchChange_ToResetTeam();
    // A resumed run has its picks only in the record, so they are registered with the hero again.
    // An affix picked twice is registered twice.
    for (const int picked : run.getedAffixs) {
        const AffixObj::AffixValueData& affix = obj->CanGetAffixs[picked].affix;
        AffixHandlerCenter::It()->Proxy.Register_ByReleaser(hero, affix.obj, affix.value);
    }

    const Ref<UIManager> ui = UIManager::It();
    ui->GameControllPanel->gamingSpellContent->UpdateAllItemUI();
    *affixBtn = Instantiate(towerAffixPanelBtnPrefab, ui->GameControllPanel->leftContent);
    (*affixBtn)->SetClickFunc([] {
        // The button outlives the floor, and each floor has its own manager, so the current one is
        // looked up at the click instead of being captured.
        if (const auto floor = FindObjectOfType<TowerManager>()) floor->OnAffixBtnClick();
    });
    const Ref<ItemObj> currency = obj->commonData.innerCurrencyObj;
    if (!ui->StartTopContent->GetItem(currency)) ui->StartTopContent->CreateItem(currency);

    // A run resumed on a later floor skips the introduction.
    if (currentLevel != 0) co_return;
    const Ref<SceneObject> intro = NewNotice(LanguageConfig::Get(IntroText));
    Utility::SetTextManyLanguage(GameObjectHelper::Get<Text>(intro, "titleT"), IntroTitleText);
    OpenNotice(*intro);
    co_await Until([intro] { return !intro; });
}

void TowerManager::CreateEnemies(const EnemyObjGroup& group) {
    int total = 0;
    // Bosses are counted too although they take no place from this list, so it may be longer than
    // needed. One boss and four ordinary enemies ask for five places and use the first four.
    for (const auto& entry : group.countDatas) total += entry.count;
    const List<int> places = Utility::RandomList_Indexs(CanUseSpawnPoints, total);

    int placesTaken = 0;
    bool hasElite = false;
    for (const auto& [definition, count] : group.countDatas) {
        for (int i = 0; i < count; ++i) {
            if (definition->prefab->GetComponent<Enemy>()->isBoss) {
                // Every boss of the group appears at this one point and can never be the elite.
                MakeBoss(*CreateEnemy(definition, false, BossSpawnPoints));
                continue;
            }
            // Once there is an elite, no more chances are drawn. At 0.2, the third ordinary enemy
            // becomes the elite with a chance of 0.8 * 0.8 * 0.2 = 0.128, and a floor with four of
            // them has none in about 41% of cases.
            const bool isElite = !hasElite && Random::Value() < obj->eliteData.createRadio;
            hasElite = hasElite || isElite;
            const Ref<Enemy> enemy =
                CreateEnemy(definition, isElite, CanUseSpawnPoints[places[placesTaken++]]);
            if (enemy->isElite) MakeElite(*enemy);
        }
    }
}

void TowerManager::MakeBoss(Enemy& boss) {
    const auto entry = ConvertTools::GetRamdom(obj->bossData.affixObjs);
    Log::Error("塔内boss效果:" + entry.obj->Name());
    boss.AddAffix(entry.obj, entry.value);
    OpenNotice(*NewNotice(DescriptionOf(entry)));
    // Comes on top of the kill count that CreateEnemy has already subscribed. The new recruits are
    // then followed by WatchRecruits.
    boss.OnDeath.Add(this, [this](Ref<Enemy>) { CreateCruitSoldier(RecruitsPerBoss); });
}

void TowerManager::MakeElite(Enemy& elite) const {
    const auto entry = ConvertTools::GetRamdom(obj->eliteData.affixObjs);
    elite.AddAffix(entry.obj, entry.value);
    elite.headUI->ShowAffixName(DescriptionOf(entry));
}

Ref<Enemy> TowerManager::CreateEnemy(Ref<EnemyObj> enemyObj, bool isElite,
                                     Ref<FightRoleSpawnPoint> spawnPoint) {
    const Ref<Enemy> enemy =
        Instantiate(enemyObj->prefab->GetComponent<Enemy>(), spawnPoint->Position(), spawnPoint->Rotation());
    enemy->SetSpawnMessage(spawnPoint);
    enemy->Init(enemyObj, isElite);
    // Raised for each enemy really placed, bosses included, so it is the number of kills that the
    // floor asks for.
    ++EnemyTotalCount;
    enemy->OnDeath.Add(this, [this](Ref<Enemy>) { OnEnemyKilled(); });
    return enemy;
}

void TowerManager::CreateCruitSoldier(int count) {
    // Adds up over the floor, so recruits from a boss join any earlier ones in the same counter.
    RecruitSoldierTotalCount += count;
    // A copy from which used places are removed, so no two recruits of one call share a place.
    // There must be at least count places. The next call starts from the full list again.
    List<Ref<SceneObject>> places = canRecruitSoldierSpawnPoints;
    for (int i = 0; i < count; ++i) {
        const int place = Random::Range(0, places.Count());
        const Ref<Solider> recruit =
            Hero::Squad()->CreateSolider(Registry().SoldierObjs[0], places[place]->Position());
        // Nobody is brought back from the dead in the tower.
        Destroy(recruit->GetComponent<SoldierAct_Death>());
        places.RemoveAt(place);
        // WatchRecruits takes any other state to mean recruited, so this must be set before the
        // recruit is watched.
        recruit->SetFighterState(FighterState::canRecruit);
        canRecruitSoldiers.push_back(recruit);
    }
}

void TowerManager::OnEnemyKilled() {
    ShowCount(++killedCount, EnemyTotalCount);
    // The kill that brings the count level with the total finishes the task.
    if (killedCount >= EnemyTotalCount) FinishTask();
}

void TowerManager::OnFrame() {
    if (GuideHeroMoveDirEffect) {
        const Vec3 hero = Hero::GetHeroPosition();
        GuideHeroMoveDirEffect->SetPosition(hero);
        // Only the horizontal direction counts, so the guide stays level when the exit lies higher
        // or lower than the hero.
        GuideHeroMoveDirEffect->SetForward(Flat(Transport->Position() - hero));
    }
    WatchRecruits();
}

void TowerManager::WatchRecruits() {
    // Leaving the floor destroys those who still wait, which is not the same as recruiting them.
    std::erase_if(canRecruitSoldiers, [](const Ref<Solider>& recruit) { return !recruit; });

    for (int i = 0; i < canRecruitSoldiers.Count(); ++i) {
        if (canRecruitSoldiers[i]->FighterState() != FighterState::canRecruit) {
            // Removing shifts the rest of the list, so the loop stops here and takes up any other
            // recruit on the next frame. When the last one joins, the task is finished instead of
            // the counter being redrawn.
            canRecruitSoldiers.RemoveAt(i);
            if (canRecruitSoldiers.empty()) FinishTask();
            return;
        }
        // With three recruits in all and two still waiting, this shows 1/3. It is written to the
        // same text as the kills, and on every frame while someone waits.
        ShowCount(RecruitSoldierTotalCount - canRecruitSoldiers.Count(), RecruitSoldierTotalCount);
    }
}

void TowerManager::ShowCount(int done, int total) const {
    topUI->leftCountT->SetText(FormatText("{0}/{1}", done, total));
}

void TowerManager::FinishTask() {
    // Reached from the last kill as well as from the last recruit.
    topUI->LevelFinish();
    LevelFinish();
}

void TowerManager::OnDestroy() {
    // On the way to the next floor the game is still in the tower, and the button is kept for it.
    if (!GameMamager::InTower()) Utility::DestroyObjectOf(*affixBtn);
    // Drops still lying about are collected before the floor is gone. The hero may already be
    // missing when everything is being torn down.
    if (const Ref<Hero> hero = Hero::Instance()) hero->team->ForceGetAllDropItem();
    Utility::DestroyObjectOf(tipsContent);
}

REFLECT(TowerManager, Component) {
    // The counters for kills, enemies and recruits are not listed, as they belong to the floor
    // being played and are worked out while it runs.
    FIELDS(obj, Transport, AutoGetAllDropTrigger, TowerAffixSelectPanelPrefab, towerAffixPanelBtnPrefab,
           affixItemPrefab, BossSpawnPoints, CanUseSpawnPoints, canRecruitSoldierSpawnPoints, towerShop,
           TowerEndContentPrefab, TowerTopUIPrefab, GuideHeroMoveDirEffectPrefab, tipsContent,
           affixListContentPrefab);
}
