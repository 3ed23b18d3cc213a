/*
 * Finds texts by id in the column for the current language and fills in their arguments. The
 * language starts from the stored preference, or else from the application's settings, and changes
 * through UserSetLanguage, which informs the listeners and stores the choice. Ids that have no row
 * are collected on the way.
 */
#include "game/core/language_config.h"

#include <algorithm>

#include "engine/platform/preferences.h"

namespace {

constexpr std::string_view LanguagePreference = "userLanguage";

SystemLanguage StartingLanguage() {
    constexpr int NotChosen = -1;
    const int stored = Preferences::GetInt(LanguagePreference, NotChosen);
    // The preference holds the enumerator's number, so renumbering SystemLanguage would change the
    // choice that players have stored.
    return stored == NotChosen ? Application::Settings().language : static_cast<SystemLanguage>(stored);
}

struct Choice {
    SystemLanguage language = StartingLanguage();
};

PerRun<Choice> choice;
PerRun<LanguageConfig::LanguageChangeEventClass> languageChanged;
PerRun<List<int>> missingTexts;

} // namespace

std::string LanguageConfig::Get(int ID) {
    const Data* row = It().StrMapList.Find(ID);
    if (!row) {
        // The same text may be asked for many times, so an id is noted only once.
        if (ID != 0 && !missingTexts->Contains(ID)) missingTexts->push_back(ID);
        return {};
    }
    const SystemLanguage language = CurrentLanguage();
    const bool chinese = language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified;
    return chinese ? row->Chinese : row->English;
}

std::string LanguageConfig::FormatTexts(int ID, List<std::string> args) {
    for (std::string& arg : args) {
        // In English, "{0}soldiers" with 5 becomes "5 soldiers". An empty argument gets nothing,
        // which avoids a stray space.
        if (!arg.empty()) arg += Connect();
    }
    return FillFormat(Get(ID), args);
}

std::string LanguageConfig::Connect() {
    const SystemLanguage language = CurrentLanguage();
    const bool unspaced =
        language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional;
    return unspaced ? "" : " ";
}

SystemLanguage LanguageConfig::CurrentLanguage() {
    return choice->language;
}

void LanguageConfig::UserSetLanguage(SystemLanguage language) {
    // Set before the event is raised, so that listeners calling Get already receive the new
    // language.
    choice->language = language;
    languageChanged->Raise(language);
    Preferences::SetInt(LanguagePreference, static_cast<int>(language));
}

void LanguageConfig::ChangeToNextLanguage() {
    const auto found = std::find(usedLanguages.begin(), usedLanguages.end(), CurrentLanguage());
    // A language outside the list counts as the first entry, so the step from French, for example,
    // leads to English.
    const std::size_t current = found == usedLanguages.end() ? 0 : found - usedLanguages.begin();
    UserSetLanguage(usedLanguages[(current + 1) % usedLanguages.size()]);
}

LanguageConfig::LanguageChangeEventClass& LanguageConfig::LanguageChangeEvent() {
    return *languageChanged;
}

const List<int>& LanguageConfig::MissingTexts() {
    return *missingTexts;
}

LanguageConfig::Data LanguageConfig::StringToData(const Json& data) const {
    const auto lines = [&](const char* member) {
        // The table marks a line break with a bar, so a text cannot show a bar itself.
        return ReplaceAll(TableFile::TextOf(data, member), "|", "\n");
    };
    return {TableFile::IntOf(data, "ID"), lines("Chinese"), lines("English")};
}
