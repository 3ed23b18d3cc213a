/*
 * Looks up a text id in LanguageConfig and writes the result to the label beside it, once at the
 * start, again on each language change and whenever the id is set.
 */
#include "game/ui/language_pitch.h"

#include "engine/content/reflect.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"

void LanguagePitch::SetKey(int value) {
    key = value;
    Set();
}

void LanguagePitch::OnStart() {
    subscription = LanguageConfig::LanguageChangeEvent().Add(this, [this](SystemLanguage) { Set(); });
    Set();
}

void LanguagePitch::OnDestroy() {
    LanguageConfig::LanguageChangeEvent().Remove(subscription);
}

void LanguagePitch::Set() const {
    // A screen label takes precedence over a world sign; with neither on the object, nothing
    // happens.
    if (const Ref<Text> label = GetComponent<Text>()) {
        label->SetText(LanguageConfig::Get(key));
    } else if (const Ref<WorldText> sign = GetComponent<WorldText>()) {
        sign->text = LanguageConfig::Get(key);
    }
}

REFLECT(LanguagePitch, Component) {
    TEXT_ID_FIELDS(key);
    type.Shorthand("key");
}
