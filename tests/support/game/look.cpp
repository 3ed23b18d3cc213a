/*
 * Checks that texts fit their rectangles, and repeats that check with a screenshot for each
 * language the game uses.
 */
#include "support/game/look.h"

#include "engine/ui/layout.h"
#include "game/core/language_config.h"
#include "support/player.h"
#include "support/screenshot.h"

void ExpectTextsFit() {
    // Rectangles may be stale after a change of text or language, so they are brought up to date
    // before measuring.
    Layout::Update();
    for (const std::string& text : OverflowingTexts()) ADD_FAILURE() << "this text does not fit: " << text;
}

void Review(const std::string& name, const std::function<void()>& show) {
    for (const SystemLanguage language : LanguageConfig::usedLanguages) {
        LanguageConfig::UserSetLanguage(language);
        if (show) show();
        ExpectTextsFit();
        Screenshot(name + (language == SystemLanguage::English ? "_en" : "_zh"));
    }
}
