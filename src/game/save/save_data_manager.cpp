/*
 * Keeps one JSON tree in memory whose top-level members are the groups, and moves each group as
 * text between that tree and a preference. A read splits its path, loads the group on first use
 * and maps the node it finds to the caller's type. A change maps the value first, puts it into the
 * tree and marks the group; the preferences see it when TrySave or Save runs. Data that cannot be
 * read is logged and its stored text copied aside. Init must come before reads and writes, since
 * it creates the tree they work on.
 */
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

/// The name of the first copy of a group's text, and of the later ones beside it.
std::string CopyOf(const std::string& group, int number) {
    const std::string first = "DamagedSaveData-" + group;
    return number == 1 ? first : first + "-" + ToText(number);
}

const char* NameOf(Preferences::Kind kind) {
    switch (kind) {
        case Preferences::Kind::Integer: return "an integer";
        case Preferences::Kind::Real: return "a real number";
        case Preferences::Kind::Blob: return "a blob";
        case Preferences::Kind::Null: return "null";
        default: return "text";
    }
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
        // Should this throw halfway, the caller sees no half-filled value: ReadData maps into a
        // local and hands out a fresh T on false.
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
        // The value is mapped before the tree is touched, so a failure leaves both the tree and
        // the marks as they were.
        node = ObjectMapper::ToJson(shape, value);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        Log::Error(CannotMap(shape));
        return;
    }
    const List<std::string> parts = ParseKey(key);
    Set(parts, std::move(node));
    // TrySave looks at these marks alone. Set does not make them, so a tree altered through Set
    // directly also needs a mark or a call of Save.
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
    // With no marked group the flush is skipped. The marks go only after a flush that succeeded.
    if (!changed || !Preferences::Flush()) return;
    for (auto& [group, state] : dataStates) state.needSave = false;
}

const Json* SaveDataManager::Get(const List<std::string>& parts) {
    const std::string& group = parts.front();
    // Load puts an object into the tree even when the preference is absent or damaged, so a group
    // is loaded once and later reads stay in memory.
    if (!saveData->contains(group)) Load(group);

    const Json* node = saveData.get();
    for (const std::string& part : parts) {
        // A number or text in the middle of the path is reported, and not just treated as absent,
        // because a later Set would replace it with an object.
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
        // A member just made by the line below is null, and becomes an object here if the path
        // goes on. Setting "a/b/c" where only "a" exists makes "b" null, turns it into an object
        // and then adds "c".
        if (!place->is_object()) *place = Json::object();
        place = &(*place)[part];
    }
    *place = std::move(node);
}

void SaveDataManager::Load(const std::string& group) {
    const Preferences::Kind kind = Preferences::KindOf(PreferenceOf(group));
    Json tree;
    // An absent preference takes this branch too and reads the fallback "{}", so a new group
    // starts empty without a report of damage.
    if (kind == Preferences::Kind::Absent || kind == Preferences::Kind::Text) {
        tree = JsonText::ReadWritable(Preferences::GetString(PreferenceOf(group), "{}"));
        if (!tree.is_object()) {
            ReportDamage(group, "The saved group " + group + " is not a JSON object, and starts empty");
        }
    } else {
        ReportDamage(group, "The saved group " + group + " is stored as " + NameOf(kind) +
                                ", not as text, and starts empty");
    }
    // The tree is still null here when the preference was not text.
    if (!tree.is_object()) tree = Json::object();
    (*saveData)[group] = std::move(tree);
}

void SaveDataManager::Save(const std::string& group) {
    // Without this test, at() in WritePreference would throw for a group that is not in the tree.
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

// Only the first copy of a run is made: by the next, the stored text may already hold defaults. A copy is
// never replaced, for it may be all that is left of the player's progress: a later one goes beside it, unless
// an earlier copy already holds the same text.
void SaveDataManager::ReportDamage(const std::string& group, const std::string& line) {
    Log::Error(line);
    // The group enters damagedGroups only if it has a preference, because the insert is not
    // reached otherwise.
    if (!Preferences::HasKey(PreferenceOf(group)) || !damagedGroups.insert(group).second) return;
    const std::string text = Preferences::StoredText(PreferenceOf(group));
    int number = 1;
    // Looks for the first free name. If copies 1 and 2 hold other texts, the loop ends at 3 and
    // the text goes to the name ending in "-3".
    for (; Preferences::HasKey(CopyOf(group, number)); ++number) {
        if (Preferences::StoredText(CopyOf(group, number)) == text) return;
    }
    Preferences::SetString(CopyOf(group, number), text);
}

} // namespace Varn::Save
