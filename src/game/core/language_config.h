#pragma once

#include "engine/base/application.h"
#include "game/core/config_table.h"

/// Marks the fields that hold text ids.
inline constexpr std::string_view LanguageKeyAttribute = "text id";

/// Stands for FIELDS in a REFLECT block, for ints and lists of ints that are ids of the language table. The
/// tests then see to it that the table has every id the content names. 0 means "no text".
#define TEXT_ID_FIELDS(...) MARKED_FIELDS(LanguageKeyAttribute, __VA_ARGS__)

namespace LanguageTable {

/// One text in every language.
struct Data {
    int ID = 0;
    std::string Chinese;
    std::string English;
};

} // namespace LanguageTable

/// Every text that the player reads, by id, and the language in which it is read.
class LanguageConfig final : public BConfig<LanguageConfig, LanguageTable::Data> {
public:
    using Data = LanguageTable::Data;
    using LanguageChangeEventClass = Event<SystemLanguage>;

    /// The languages that the player can cycle through.
    static constexpr std::array usedLanguages{SystemLanguage::ChineseSimplified, SystemLanguage::English};

    /// The text in the current language; empty for an id that the table lacks.
    static std::string Get(int ID);

    /// The text with "{0}", "{1}" and so on filled in. Each argument that is not empty is followed by
    /// Connect, so the table says "{0}soldiers".
    template <class... Args>
    static std::string Format(int ID, const Args&... args) {
        return FormatTexts(ID, {ToText(args)...});
    }
    static std::string FormatTexts(int ID, List<std::string> args);

    /// What goes between two words.
    static std::string Connect();

    /// The player's choice, or else the device's language.
    static SystemLanguage CurrentLanguage();
    static void UserSetLanguage(SystemLanguage language);
    static void ChangeToNextLanguage();
    static LanguageChangeEventClass& LanguageChangeEvent();

    /// The ids other than 0 that this run has asked for in vain.
    static const List<int>& MissingTexts();

    std::string ExcelName() const override { return "Json/LanguageConfig"; }
    std::string Key() const override { return "ID"; }
    Data StringToData(const Json& data) const override;
};
