#pragma once

#include <functional>
#include <iterator>

#include "engine/base/json_fwd.h"
#include "game/core/singleton.h"

namespace TableFile {

/// Hands over the rows of a JSON array in order. A missing file and a row that throws are logged, and end the
/// walk. A text that is no JSON array has no rows.
void ForEachRow(const std::string& path, const std::string& recordName,
                const std::function<void(const Json& row)>& take);

// Both throw when the member is missing or null. A number counts as its text, and the other way round.
std::string TextOf(const Json& row, const std::string& member);
int IntOf(const Json& row, const std::string& member);

} // namespace TableFile

/// The base of a table of records with integer keys, loaded from a JSON file of the content on first use.
template <class SELF, class DATA>
class BConfig : public SingleTon<SELF> {
public:
    /// The content path of the file.
    virtual std::string ExcelName() const = 0;
    virtual DATA StringToData(const Json& data) const = 0;
    /// The member that holds a row's key.
    virtual std::string Key() const = 0;

    /// Loads the rows up to the first bad one.
    void Init() override {
        StrMapList.clear();
        TableFile::ForEachRow(ExcelName(), TypeOf<DATA>().name, [this](const Json& row) {
            DATA data = StringToData(row);
            StrMapList.Add(TableFile::IntOf(row, Key()), std::move(data));
        });
    }

    bool HasKey(int id) const { return StrMapList.Contains(id); }
    int Length() const { return StrMapList.Count(); }
    void SetData(int id, DATA data) { StrMapList.Set(id, std::move(data)); }

    /// The default record when there is no such key.
    DATA GetData(int key) const {
        const DATA* data = StrMapList.Find(key);
        return data ? *data : DATA{};
    }

    /// By position in the file; the default record when out of range.
    DATA GetDataByIndex(int index) const {
        return index >= 0 && index < Length() ? std::next(StrMapList.begin(), index)->second : DATA{};
    }

    List<DATA> GetAllData() const {
        List<DATA> all;
        for (const auto& entry : StrMapList) all.push_back(entry.second);
        return all;
    }

protected:
    BConfig() = default;

    Dictionary<int, DATA> StrMapList;
};
