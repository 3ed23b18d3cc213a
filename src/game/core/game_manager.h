#pragma once

#include "game/core/observable_data.h"
#include "game/core/prefab_list.h"
#include "game/save/player_datas.h"

/// The base of the periodic tasks that the game manager starts from the registry.
class GameTask : public Component {};

/// The component of the first scene through which the game reaches its registry, its mode and its tasks.
class GameMamager final : public Component {
public:
    enum class GameType { World = 0, Tower = 1 };

    /// Empty until the first scene is loaded.
    static Ref<GameMamager> It();
    static bool InTower() { return It()->gameType.Value() == GameType::Tower; }

    /// The first task of exactly that class; empty when there is none.
    template <class T>
    Ref<T> GetGameTask() const {
        for (const Ref<GameTask>& task : GameTasks) {
            if (task && &task->TypeOfObject() == &TypeOf<T>()) return task.template As<T>();
        }
        return {};
    }

    /// The price of skipping a wait: one food for each second.
    PlayerDatas::ItemCountData TimeToFood(int time) const;

    void OnCreate() override;
    void OnStart() override;

    /// Raised at the start of every map change.
    Event<> OnStartGame;
    Ref<Varn::Util::PrefabList> PrefabList;
    ObservableData<GameType> gameType{"GameMamager.gameType"};
    List<Ref<GameTask>> GameTasks;

private:
    void Init();
    Routine StartGameTasks();
};

/// The game manager's registry of templates and definitions.
inline PrefabList& Registry() {
    return *GameMamager::It()->PrefabList;
}
