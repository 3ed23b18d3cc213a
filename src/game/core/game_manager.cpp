#include "game/core/game_manager.h"

#include "engine/content/reflect.h"

namespace {

PerRun<Ref<GameMamager>> instance;

} // namespace

Ref<GameMamager> GameMamager::It() {
    return *instance;
}

void GameMamager::OnCreate() {
    *instance = this;
}

REFLECT(GameMamager, Component) {
    FIELDS(PrefabList);
}
