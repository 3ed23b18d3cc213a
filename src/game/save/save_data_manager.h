#pragma once

#include <memory>
#include <unordered_set>

#include "engine/content/shape.h"
#include "game/core/singleton.h"

namespace Varn::Save {

/// Holds the player's progress as one JSON tree, addressed by paths such as "common/PeopleCount". The first
/// part of a path names a group, which is loaded and stored whole, as one preference. The game goes through
/// AutoSaveData and does not call this itself.
///
/// What cannot be read counts as absent, and so does a group stored as anything but text. Before a default
/// can replace it, the group's value is copied to the preference "DamagedSaveData-" + group, or, when that
/// holds an earlier copy, beside it to "DamagedSaveData-" + group + "-2", "-3" and so on. Copies are never
/// replaced or deleted.
class SaveDataManager final : public SingleTon<SaveDataManager> {
public:
    SaveDataManager();
    ~SaveDataManager() override;

    /// False, with the default in `value`, when the key is absent or holds no T.
    template <class T>
    bool ReadData(std::string_view key, T& value) {
        T read{};
        const bool found = Read(key, ShapeOf<T>(), &read);
        value = found ? std::move(read) : T{};
        return found;
    }

    /// Stores a snapshot of the value; one that has no JSON form is logged and changes nothing. This does not
    /// load the group, so a key must be read before it is first written.
    template <class T>
    void ChangeData(std::string_view key, const T& value) {
        Change(key, ShapeOf<T>(), &value);
    }

    /// Stores every changed group, all or none. After a failure the next call tries again.
    void TrySave();

    /// Both "/" and "\" separate parts.
    static List<std::string> ParseKey(std::string_view key);

    /// The node at a path, whose group is loaded if need be; null when it is absent. Good until the tree
    /// changes.
    const Json* Get(const List<std::string>& parts);
    /// Puts objects where the path has none.
    void Set(const List<std::string>& parts, Json node);

    void Load(const std::string& group);
    /// Stores one group at once.
    void Save(const std::string& group);
    /// Deletes every preference, not only the groups.
    void Clear();

protected:
    void Init() override;

private:
    struct DataState {
        bool needSave = false;
    };

    bool Read(std::string_view key, const Shape& shape, void* value);
    void Change(std::string_view key, const Shape& shape, const void* value);
    void WritePreference(const std::string& group) const;
    void ReportDamage(const std::string& group, const std::string& line);

    std::unique_ptr<Json> saveData;
    /// In the order of each group's first change.
    Dictionary<std::string, DataState> dataStates;
    std::unordered_set<std::string> damagedGroups;
};

} // namespace Varn::Save

using Varn::Save::SaveDataManager;
