#include "game/save/save_data_manager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/preferences.h"
#include "game/core/json_text.h"
#include "game/save/object_mapper.h"

namespace Varn::Save {

namespace {

std::string PreferenceOf(const std::string& group) {
    return "GameSaveData-" + group;
}

std::string CannotMap(const Shape& shape) {
    return "json 不能解析此类型 " + ObjectMapper::NameOf(shape);
}

} // namespace

SaveDataManager::SaveDataManager() = default;
SaveDataManager::~SaveDataManager() = default;

void SaveDataManager::Init() {
    saveData = std::make_unique<Json>(Json::object());
}

List<std::string> SaveDataManager::ParseKey(std::string_view key) {
    return Split(key, "/\\");
}

bool SaveDataManager::Read(std::string_view key, const Shape& shape, void* value) {
    const List<std::string> parts = ParseKey(key);
    const Json* node = Get(parts);
    if (!node) return false;
    try {
        ObjectMapper::FromJson(*node, shape, value);
        return true;
    } catch (const std::exception& failure) {
        ReportDamage(parts.front(), CannotMap(shape) + "  " + failure.what());
        return false;
    }
}

void SaveDataManager::Change(std::string_view key, const Shape& shape, const void* value) {
    Json node;
    try {
        node = ObjectMapper::ToJson(shape, value);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        Log::Error(CannotMap(shape));
        return;
    }
    const List<std::string> parts = ParseKey(key);
    Set(parts, std::move(node));
    dataStates[parts.front()].needSave = true;
}

// One flush for all groups, so that a payment is never stored without its purchase.
void SaveDataManager::TrySave() {
    bool changed = false;
    for (const auto& [group, state] : dataStates) {
        if (!state.needSave) continue;
        WritePreference(group);
        changed = true;
    }
    if (!changed || !Preferences::Flush()) return;
    for (auto& [group, state] : dataStates) state.needSave = false;
}

const Json* SaveDataManager::Get(const List<std::string>& parts) {
    const std::string& group = parts.front();
    if (!saveData->contains(group)) Load(group);

    const Json* node = saveData.get();
    for (const std::string& part : parts) {
        if (!node->is_object()) {
            ReportDamage(group,
                         "The save path " + Join(parts, "/") + " leads through a value that is no object");
            return nullptr;
        }
        const auto member = node->find(part);
        if (member == node->end()) return nullptr;
        node = &*member;
    }
    return node;
}

void SaveDataManager::Set(const List<std::string>& parts, Json node) {
    Json* place = saveData.get();
    for (const std::string& part : parts) {
        if (!place->is_object()) *place = Json::object();
        place = &(*place)[part];
    }
    *place = std::move(node);
}

void SaveDataManager::Load(const std::string& group) {
    const std::string text = Preferences::GetString(PreferenceOf(group), "{}");
    Json tree = JsonText::ReadWritable(text);
    if (!tree.is_object()) {
        ReportDamage(group, "The saved group " + group + " is not a JSON object, and starts empty");
        tree = Json::object();
    }
    (*saveData)[group] = std::move(tree);
}

void SaveDataManager::Save(const std::string& group) {
    if (!saveData->contains(group)) return;
    WritePreference(group);
    Preferences::Flush();
}

void SaveDataManager::Clear() {
    Preferences::DeleteAll();
}

void SaveDataManager::WritePreference(const std::string& group) const {
    Preferences::SetString(PreferenceOf(group), JsonText::Write(saveData->at(group)));
}

// Only the first copy of a run is made: by the next, the stored text may already hold defaults.
void SaveDataManager::ReportDamage(const std::string& group, const std::string& line) {
    Log::Error(line);
    if (Preferences::HasKey(PreferenceOf(group)) && damagedGroups.insert(group).second) {
        Preferences::SetString("DamagedSaveData-" + group, Preferences::GetString(PreferenceOf(group)));
    }
}

} // namespace Varn::Save
