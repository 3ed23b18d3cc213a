#pragma once

#include "game/core/observable_data.h"
#include "game/save/save_data_manager.h"

namespace Varn::Save {

class ISavable {
public:
    virtual ~ISavable() = default;

    virtual void Save() = 0;
    virtual void Load() = 0;
};

/// An observable value that is bound to a save key, which is its bus key too. It reads itself once, when it
/// is made, and writes itself after every announcement.
///
/// Hold a record that is changed in place as Shared<Record>, and call Save or OnValueChange after the change.
template <class T>
class AutoSaveData : public ObservableData<T>, public ISavable {
public:
    AutoSaveData(std::string key, T fallback)
        : ObservableData<T>(std::move(key)), defaultValue(std::move(fallback)) {
        AutoSaveData::Load();
    }

    void OnValueChange() override {
        ObservableData<T>::OnValueChange();
        Save();
    }

    /// Writes the value without announcing it.
    void Save() override { SaveDataManager::It().ChangeData(this->Key(), this->_value); }

    /// Takes the stored value silently. When there is none, the default is assigned like any other value.
    void Load() override {
        if (!SaveDataManager::It().ReadData(this->Key(), this->_value)) this->SetValue(defaultValue);
    }

private:
    T defaultValue;
};

/// An auto-saved dictionary with text keys, in which an absent entry has a default.
template <class T>
class AutoSaveDic : public AutoSaveData<Dictionary<std::string, T>> {
public:
    using Entries = Dictionary<std::string, T>;

    AutoSaveDic(std::string key, T entryDefault)
        : AutoSaveData<Entries>(std::move(key), {}), defaultData(std::move(entryDefault)) {}

    /// The dictionary itself. Call Save after changing it.
    Entries& Value() { return this->_value; }
    using AutoSaveData<Entries>::Value;

    /// An absent entry is added, and reaches the store with the next write.
    T Get(const std::string& key) { return Contains(key) ? Value().At(key) : Value().Add(key, defaultData); }

    void Set(const std::string& key, T value) {
        Value().Set(key, std::move(value));
        this->OnValueChange();
    }

    bool Contains(const std::string& key) const { return Value().Contains(key); }

private:
    T defaultData;
};

/// A vector as a saved record holds it.
struct CanSaveVector3 {
    CanSaveVector3() = default;
    explicit CanSaveVector3(Vec3 vector) : x(vector.x), y(vector.y), z(vector.z) {}

    Vec3 ToVector3() const;

    double x = 0;
    double y = 0;
    double z = 0;
};

/// A rotation as a saved record holds it.
struct CanSaveQuaternion {
    CanSaveQuaternion() = default;
    explicit CanSaveQuaternion(Quat rotation) : x(rotation.x), y(rotation.y), z(rotation.z), w(rotation.w) {}

    Quat ToQuaternion() const;

    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;
};

} // namespace Varn::Save

using Varn::Save::AutoSaveData;
using Varn::Save::AutoSaveDic;
using Varn::Save::CanSaveQuaternion;
using Varn::Save::CanSaveVector3;
