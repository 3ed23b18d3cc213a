/*
 * Keeps the settings and the quit event of the current run, and maps locale names to languages.
 * Configure replaces the settings as a whole, and the other functions read or change that same
 * copy. A later Configure therefore also replaces a size given to SetScreenSize.
 */
#include "engine/base/application.h"

#include "engine/base/build_info.h"
#include "engine/base/per_run.h"
#include "engine/base/text.h"

namespace engine {

namespace {

PerRun<RunSettings> current;
PerRun<Event<>> quit;

} // namespace

SystemLanguage LanguageOfLocale(std::string_view locale) {
    const List<std::string> parts = Split(locale, "_-.@");
    const std::string& language = parts.front();
    // "C" and "POSIX" are the locales of a system without a chosen language, so they count as
    // English.
    if (language.empty() || language == "en" || language == "C" || language == "POSIX")
        return SystemLanguage::English;
    if (language != "zh") return SystemLanguage::Unknown;
    for (const char* traditional : {"TW", "HK", "MO", "Hant"}) {
        if (parts.Contains(traditional)) return SystemLanguage::ChineseTraditional;
    }
    // A bare "zh" names neither script nor region, so it stays plain Chinese.
    const bool simplified = parts.Contains("CN") || parts.Contains("SG") || parts.Contains("Hans");
    return simplified ? SystemLanguage::ChineseSimplified : SystemLanguage::Chinese;
}

namespace Application {

const RunSettings& Settings() {
    return *current;
}

void Configure(RunSettings settings) {
    *current = std::move(settings);
}

std::string Version() {
    return BuildInfo::Version();
}

bool IsDebugBuild() {
    return current->debug;
}

Vec2 ScreenSize() {
    return current->screenSize;
}

void SetScreenSize(Vec2 size) {
    current->screenSize = size;
}

Event<>& OnQuit() {
    return *quit;
}

} // namespace Application

} // namespace engine
