#pragma once

#include "game/world/buildings/fixable_in_map.h"
#include "game/world/items/item_base_obj.h"

class ItemObj;

namespace engine {
class Animator;
}

/// The definition of a kind of building that produces an item, also while the game is closed.
class ResourceBuildingObj final : public DataAsset, public IHasSaveKey {
public:
    std::string SaveKey() const override { return savekey; }

    std::string savekey;
    Ref<ItemObj> itemObj;
    /// What the kind adds to the amount that can wait for collection.
    int UnlineMaxCapasity = 100;
    /// In items per second.
    float GeneratedSpeed = 1;
};

/// A ruin whose repair unlocks its kind's offline production for good. While its map is loaded it also drops
/// loose resources beside itself.
class ResourceBuilding final : public FixableInMap {
public:
    /// Shows the player where the first unlocked production can be collected.
    static Task OnUnlineResourceUnlockAction();

    void Fixed() override;
    /// Makes one loose resource, if there is room for it.
    Task GenerateResourceInMap();

    Ref<ResourceBuildingObj> resourceBuildingObj;
    /// Optional. With one, each resource is held for a second while the trigger "work" plays.
    Ref<Animator> animator;
    /// Optional. Carries a RigidBody and a ResourcesOnGround.
    Ref<SceneObject> GenerateResourcePrefab;
    int GenerateMaxCountInMap = 20;
    int generatedCountInMap = 0;
    float GenerateCooldown = 2;
    /// Resources leave along its forward axis. The `UIPoint` unless content names another.
    Ref<SceneObject> GeneratePoint;

private:
    void UnlockKind();
    void Release(Ref<SceneObject> resource);
};
