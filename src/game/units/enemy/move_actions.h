#pragma once

#include "game/units/enemy/enemy_action.h"

class EnemyEData;

/// An action that walks the enemy toward a point of the navigation mesh.
class EnemyAction_Walk : public EnemyAction {
public:
    Vec3 endPos() const { return _endPos; }
    /// Takes the walkable point nearest to `point`.
    void SetEndPos(Vec3 point);

protected:
    /// Sets the end and asks for a path to it.
    void HeadFor(Vec3 point);
    bool HasArrived() const;
    void Walk(Vec3 direction, bool lerp) const;

private:
    Vec3 _endPos;
};

/// Walks round the path of the spawn point. Without one the enemy stands still.
class EnemyAction_Patrol final : public EnemyAction_Walk {
public:
    void EnterActionFunc() override;
    void ExitActionFunc() override {}
    void UpdateActionFunc() override;

    int currentPathIndex = 0;

private:
    Routine SetOut();

    Task settingOut;
};

/// Strolls to a random point nearby every few seconds.
class EnemyAction_Patrol_Random final : public EnemyAction_Walk {
public:
    void EnterActionFunc() override;
    void ExitActionFunc() override;
    void UpdateActionFunc() override;

    void SeekNewTargetPos();

    float RandomPosRadius = 4;
    /// The seconds between two strolls, give or take 2.
    float SeekNewPosRate = 4;

private:
    Task strolling;
};

/// Flies to the next point of the spawn point's path, and is idle once it has landed.
class EnemyAction_Pterodactyl final : public EnemyAction {
public:
    void EnterActionFunc() override;
    void ExitActionFunc() override;
    void UpdateActionFunc() override {}

    Task FlyToPos(Ref<SceneObject> pos);
    /// The control point of the curve flown between two places.
    static Vec3 ControlPoint(Vec3 from, Vec3 to);

    /// Plays during the take-off.
    std::string FlySound;
    float flySpeed = 5;
    /// How long the take-off lasts.
    float enterFlyTime = 1;
    int currentPosIndex = 0;

private:
    void FoldWings() const;
};

/// Walks the enemy home after a fight.
class EnemyAction_Back final : public EnemyAction_Walk {
public:
    void EnterActionFunc() override;
    void ExitActionFunc() override;
    void UpdateActionFunc() override;

    int currentPathIndex = 0;
    /// The seconds between two path requests.
    float seekPathTime = 2;
    float seekPathTimer = 0;
    /// Armed for as long as the enemy is on its way.
    List<Shared<EnemyEData>> enemyEDatas;
};
