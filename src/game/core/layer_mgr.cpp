/*
 * Looks up the physics layers by name, keeps their numbers together and hands them out through one
 * function for each layer. The helpers below build masks from such numbers and test objects
 * against them.
 */
#include "game/core/layer_mgr.h"

namespace LayerMgr {

namespace {

struct Numbers {
    int Default = Layers::Find("Default");
    int TransparentFX = Layers::Find("TransparentFX");
    // The only name here that differs from its member, because it contains a space.
    int Ignore_Raycast = Layers::Find("Ignore Raycast");
    int Water = Layers::Find("Water");
    int pushable = Layers::Find("pushable");
    int map_hurtable = Layers::Find("map_hurtable");
    int player = Layers::Find("player");
    int player_body = Layers::Find("player_body");
    int enemy = Layers::Find("enemy");
    int enemy_body = Layers::Find("enemy_body");
    int projectile = Layers::Find("projectile");
    int interactiveItem = Layers::Find("interactiveItem");
    int map_static = Layers::Find("map_static");
};

PerRun<Numbers> numbers;

} // namespace

// clang-format off
int Default() { return numbers->Default; }
int TransparentFX() { return numbers->TransparentFX; }
int Ignore_Raycast() { return numbers->Ignore_Raycast; }
int Water() { return numbers->Water; }
int pushable() { return numbers->pushable; }
int map_hurtable() { return numbers->map_hurtable; }
int player() { return numbers->player; }
int player_body() { return numbers->player_body; }
int enemy() { return numbers->enemy; }
int enemy_body() { return numbers->enemy_body; }
int projectile() { return numbers->projectile; }
int interactiveItem() { return numbers->interactiveItem; }
int map_static() { return numbers->map_static; }
// clang-format on

LayerMask Combine(std::initializer_list<int> layers) {
    LayerMask mask;
    // The number is wrapped into range, which works only while Count is a power of two. With a
    // Count of 32, 33 would become 1 and -1 would become 31, so Everything passed here stands for
    // a single layer and not for all.
    for (const int layer : layers) mask = mask | LayerMask::Of(layer & (Layers::Count - 1));
    return mask;
}

bool ContainsLayer(LayerMask mask, Ref<SceneObject> object) {
    return mask.Has(object->Layer());
}

bool IsEnemyPart(Ref<SceneObject> object) {
    // Another layer for parts of enemies would have to be added here.
    return object->Layer() == enemy() || object->Layer() == enemy_body();
}

} // namespace LayerMgr
