/*
 * Puts enemies on the map, either one at a time from a point that watches the hero's distance, or
 * as a group that a timer keeps filled. For a spawn point, Create raises the count; after that
 * DestroySpawned lowers it again, while Remove leaves it and starts the cooldown, and this
 * difference decides when IsDue allows another unit. Deaths of certain enemies on the first map
 * are also written to the save from here.
 */
#include "game/units/enemy/spawners.h"

#include "engine/content/reflect.h"
#include "game/core/startup.h"
#include "game/core/utility.h"
#include "game/save/player_datas.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"

namespace {

/// How far beyond the band the hero must be for an enemy to be removed.
constexpr float RemovalMargin = 10;

void CollectTree(Ref<SceneObject> top, List<Ref<SceneObject>>& objects) {
    objects.push_back(top);
    for (const Ref<SceneObject>& child : top->Children()) CollectTree(child, objects);
}

/// The flag that the death of that guardian sets; null for any other enemy.
bool* GuardianFlag(PlayerDatas::M1ToM2Data& progress, int id) {
    switch (id) {
        case 1: return &progress.isKilledEnemy1;
        case 2:
        // Two enemies share this flag, so the death of either one sets it.
        case 5: return &progress.isKilledEnemy2;
        case 3: return &progress.isKilledEnemy3;
        default: return nullptr;
    }
}

} // namespace

void FightRoleSpawnPoint::OnCreate() {
    RandomPath();
}

void FightRoleSpawnPoint::RandomPath() {
    List<Ref<SceneObject>> places;
    CollectTree(Node(), places);
    paths = Utility::RandomList(places, pathCount);
}

void FightRoleSpawnPoint::OnFrame() {
    if (!enemyObj) return;
    // Runs even while there is no hero. It may fall far below zero, since only its sign is read.
    _respawnCooldown -= Time::Delta();
    const Ref<Hero> hero = Hero::Instance();
    if (!hero) return;

    if (!Spawned && IsDue()) CreateIfInBand(Distance(hero->Position(), Position()));
    // Measured from the unit, which may have wandered, and not from the point. With a maximum of
    // 60 it goes at 70, and the gap keeps a hero at the edge of the band from making and removing
    // it in turn.
    if (DestroyWhenPlayerFaraway && Spawned &&
        Distance(hero->Position(), Spawned->Position()) >= spawnDis_Max + RemovalMargin) {
        DestroySpawned();
    }
}

bool FightRoleSpawnPoint::IsDue() const {
    // The first unit needs no cooldown. Later ones need both the flag and a cooldown that has run
    // out.
    return CreatedCount == 0 || (CreatedCount > 0 && RespawnWhenLastOneDied && _respawnCooldown <= 0);
}

void FightRoleSpawnPoint::CreateIfInBand(float heroDistance) {
    // Both ends count. By default a hero at 20 keeps the enemy away just as one at 70 does.
    if (heroDistance >= SpawnDis_Min && heroDistance <= spawnDis_Max) {
        Create();
    } else if (Log) {
        engine::Log::Error(ToText(heroDistance));
    }
}

void FightRoleSpawnPoint::Create() {
    const auto unit = Instantiate(enemyObj->prefab, Position(), Rotation())->GetComponent<FightRole>();
    unit->SetSpawnMessage(this);
    Spawned = unit;
    ++CreatedCount;

    const Ref<Enemy> enemy = unit.As<Enemy>();
    // Any other kind of unit still counts as Spawned, but gets no Init here and no record of its
    // death.
    if (!enemy) return;
    enemy->Init(enemyObj, enemy->isElite);
    if (Startup::CurrentMapName() == Startup::scene1Name && !PlayerDatas::It().M1ToM2->Value().IsFinish()) {
        enemy->OnDeath.Add(this, &FightRoleSpawnPoint::RecordGuardianDeath);
    }
}

void FightRoleSpawnPoint::RecordGuardianDeath(Ref<Enemy> enemy) {
    auto& saved = *PlayerDatas::It().M1ToM2;
    // A copy: the flag found below points into it, so nothing reaches the save until SetValue.
    // Other enemies and flags already set cause no write.
    PlayerDatas::M1ToM2Data progress = saved.Value();
    bool* killed = GuardianFlag(progress, enemy->ID);
    if (!killed || *killed) return;
    *killed = true;
    saved.SetValue(progress);
}

void FightRoleSpawnPoint::DestroySpawned() {
    Utility::DestroyObjectOf(Spawned);
    // Undoes the count of Create. A first unit removed for distance brings it from 1 to 0, so the
    // point is due again at once, even without RespawnWhenLastOneDied.
    --CreatedCount;
}

void FightRoleSpawnPoint::Remove() {
    Spawned = {};
    _respawnCooldown = RespawnCooldown;
}

void EnemySpawner::OnFrame() {
    std::erase_if(currentEnemys, [](const Ref<Enemy>& enemy) { return !enemy || enemy->IsDead(); });
    // The timer stands still while the group is full. As each spawn resets it to zero, a death in
    // a full group is made good only after a whole spawnGap.
    if (currentEnemys.Count() >= maxCount) return;
    timer += Time::Delta();
    if (timer <= spawnGap) return;
    timer = 0;
    Spawn();
}

void EnemySpawner::Spawn() {
    const auto enemy =
        Instantiate(spawnObj->prefab, spawnPoint->Position(), spawnPoint->Rotation())->GetComponent<Enemy>();
    enemy->Init(spawnObj, enemy->isElite);
    currentEnemys.push_back(enemy);
}

const EnemyPitch::Data& EnemyPitch::GetLevelData(int level) const {
    // Needs at least one row. With three rows, level 7 reads row 2 and level -1 reads row 0.
    return datas[Clamp(level, 0, datas.Count() - 1)];
}

REFLECT(FightRoleSpawnPoint, Component) {
    FIELDS(enemyObj, spawnDis_Max, SpawnDis_Min, DestroyWhenPlayerFaraway, RespawnWhenLastOneDied,
           RespawnCooldown, pathCount, Log);
}

// As timer is listed too, a starting value shortens the first wait: 25 with a gap of 30 leaves
// about 5 seconds.
REFLECT(EnemySpawner, Component) {
    FIELDS(spawnPoint, maxCount, spawnGap, spawnObj, timer);
}

REFLECT(EnemyPitch::Data) {
    FIELDS(prefab, spawnChance);
}

REFLECT(EnemyPitch, Component) {
    FIELDS(datas);
}
