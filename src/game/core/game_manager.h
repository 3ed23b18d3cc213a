#pragma once

#include "game/core/prefab_list.h"

/// The component of the first scene through which the game reaches its registry.
class GameMamager final : public Component {
public:
    /// Empty until the first scene is loaded.
    static Ref<GameMamager> It();

    void OnCreate() override;

    Ref<Varn::Util::PrefabList> PrefabList;
};
