// Loads arbitrary text as every storage group, and then saves as the game would.
// Besides the sanitizers' finds it stops at a fault, when saving fails, and when stored data is lost.

#include <fmt/core.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/preferences.h"
#include "engine/runtime.h"
#include "game/core/json_text.h"
#include "game/save/player_datas.h"

namespace {

const List<std::string> Groups = {"version",   "common", "buildData", "itemData", "MapData", "soldier",
                                  "analytics", "timer",  "guide",     "data",     "settings"};
/// Every other group has a copy from an earlier mishap, which must stay as it is.
const std::string EarlierCopy = "from an earlier start";

bool HasEarlierCopy(int group) {
    return group % 2 == 1;
}

void Require(bool holds, std::string_view promise) {
    if (holds) return;
    fmt::print(stderr, "broken: {}\n", promise);
    std::abort();
}

RunSettings FuzzSettings() {
    RunSettings settings;
    settings.logSink = [](LogLevel level, std::string_view line) { Require(level != LogLevel::Fault, line); };
    return settings;
}

/// Besides the player's state, a value of each other kind that the game binds.
void LoadEverything() {
    PlayerDatas::It();
    AutoSaveData<float>("settings/sfx", 1.f).Value();
    AutoSaveData<bool>("MapData/1/Map_Chest/1", false).Value();
    AutoSaveData<int>("guide/step/count", 0).Value();
}

void CheckGroup(const std::string& group, bool hasEarlierCopy, const std::string& text) {
    const Json stored = Json::parse(Preferences::GetString("GameSaveData-" + group));
    Require(stored.value("Probe", 0) == 1, "the group can still be saved");

    std::string sideKey = "DamagedSaveData-" + group;
    if (hasEarlierCopy) {
        Require(Preferences::GetString(sideKey) == EarlierCopy, "an earlier copy is never replaced");
        // A text that is kept already is not kept twice.
        if (text == EarlierCopy) return Require(!Preferences::HasKey(sideKey + "-2"), "one copy of a text");
        sideKey += "-2";
    }
    if (Preferences::HasKey(sideKey))
        return Require(Preferences::GetString(sideKey) == text, "the copy is whole");

    const Json original = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    Require(original.is_object(), "an unreadable text is kept");
    for (const auto& [name, value] : original.items()) {
        // These are meant to change, or to gain members.
        if (group == "version" || name == "Probe" || name == "1" || name == "step") continue;
        Require(Varn::JsonText::Write(stored.at(name)) == Varn::JsonText::Write(value),
                "what was read is kept");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(data, data + size);
    const engine::Runtime runtime(FuzzSettings());
    // The first grant needs the game's content.
    Preferences::SetString("!@#$%____inited", "true");
    for (int i = 0; i < Groups.Count(); ++i) {
        Preferences::SetString("GameSaveData-" + Groups[i], text);
        if (HasEarlierCopy(i)) Preferences::SetString("DamagedSaveData-" + Groups[i], EarlierCopy);
    }

    LoadEverything();
    for (const std::string& group : Groups) SaveDataManager::It().ChangeData(group + "/Probe", 1);
    SaveDataManager::It().TrySave();
    for (int i = 0; i < Groups.Count(); ++i) CheckGroup(Groups[i], HasEarlierCopy(i), text);
    return 0;
}
