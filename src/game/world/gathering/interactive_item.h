#pragma once

#include "engine/tween/tween.h"
#include "game/world/gathering/yield.h"

class Solider;

/// A tree, a bush or a deposit that soldiers work for resources. It stays hidden until its pool spawns it.
class InteractiveItem : public Component {
public:
    using DropData = Yield;

    /// The item of the first drop entry, which decides what kind of thing this is.
    Ref<ItemObj> MainItemObj() const { return dropDatas[0].itemObj; }

    /// Takes one use, unless it is spent.
    virtual void Interact();
    virtual void Hide();
    void Spawn();
    /// Makes it whole and usable again.
    void Refresh();
    /// A tree falls along `hitdir`, stone and bone break, and a bush takes no notice.
    void BeenHitByEnemies(Vec3 hitdir);

    void OnCreate() override;
    void OnStart() override;

    bool ResourcesEmpty = false;
    std::string InteractSoundName;
    std::string BeenHitByEnemiesSoundName = "Impact";
    Ref<SceneObject> DestroyVFX;
    bool DestroyWhenResoucesEmpty = true;
    bool ShakeWhenInteract = true;
    int GroupID = 0;
    /// The uses that are left.
    int Count = 3;
    List<DropData> dropDatas;
    int maxSoldierCount = 3;
    List<Ref<Solider>> interactingSoldiers;
    /// Within a pool, the heavier spawn first.
    float Spawn_Weight = 0;
    int originalCount = 0;
    Vec3 originalScale{1};
    Quat originalRot;
    /// Parts that go one by one, with each use.
    List<Ref<SceneObject>> HideListWhenInteract;
    Ref<Collider> coll;
    /// An enemy has felled or broken it.
    bool BeenHitting = false;

private:
    static Task GetAward(List<DropData> entries, Vec3 position, std::string sourceName);
    void HideNextPart();
    /// Marks it spent and lets its pool bring back another.
    void RunOut();
    void BreakApart();

    Tween interactT;
};
