#pragma once

#include "game/prelude.h"

class Enemy;
class EnemyObj;
class RoleBase;

/// Makes its enemy when the hero comes into a band round it. It and the objects under it are the places from
/// which that enemy's path is drawn.
class FightRoleSpawnPoint final : public Component {
public:
    void Create();
    void DestroySpawned();
    /// The enemy has died: the point forgets it and starts the cooldown.
    void Remove();
    void RandomPath();

    void OnCreate() override;
    void OnFrame() override;

    /// Without one the point does nothing by itself.
    Ref<EnemyObj> enemyObj;
    float spawnDis_Max = 60;
    float SpawnDis_Min = 30;
    bool DestroyWhenPlayerFaraway = false;
    bool RespawnWhenLastOneDied = false;
    float RespawnCooldown = 60;
    float _respawnCooldown = 0;
    int pathCount = 3;
    Ref<RoleBase> Spawned;
    /// Logs the hero's distance whenever that is what keeps the enemy away.
    bool Log = false;
    /// Creations less removals for distance.
    int CreatedCount = 0;
    List<Ref<SceneObject>> paths;

private:
    bool IsDue() const;
    void CreateIfInBand(float heroDistance);
    void RecordGuardianDeath(Ref<Enemy> enemy);
};

/// Keeps a number of enemies alive at one place. They have no spawn point, and so no path and no leash.
class EnemySpawner final : public Component {
public:
    void OnFrame() override;

    Ref<SceneObject> spawnPoint;
    int maxCount = 5;
    float spawnGap = 30;
    Ref<EnemyObj> spawnObj;
    List<Ref<Enemy>> currentEnemys;
    float timer = 0;

private:
    void Spawn();
};

/// An enemy template for each level, for those who make maps.
class EnemyPitch final : public Component {
public:
    struct Data {
        Ref<SceneObject> prefab;
        float spawnChance = 1;
    };

    /// A level out of range gets the nearest row.
    const Data& GetLevelData(int level) const;

    List<Data> datas;
};
