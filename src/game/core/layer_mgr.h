#pragma once

#include <initializer_list>

#include "game/prelude.h"

/// The numbers of the physics layers.
namespace LayerMgr {

/// A mask, unlike the rest.
inline constexpr int Everything = -1;

int Default();
int TransparentFX();
int Ignore_Raycast();
int Water();
int pushable();
int map_hurtable();
int player();
int player_body();
int enemy();
int enemy_body();
int projectile();
int interactiveItem();
/// The ground, rocks and buildings.
int map_static();

/// The mask of these layer numbers.
LayerMask Combine(std::initializer_list<int> layers);
bool ContainsLayer(LayerMask mask, Ref<SceneObject> object);
/// Whether the object lies on "enemy" or "enemy_body".
bool IsEnemyPart(Ref<SceneObject> object);

} // namespace LayerMgr
