/*
 * Keeps four settings in saved values and applies them to audio, haptics, drawing and bone
 * solving. InitSettings must run first, as it creates the saved values that the static setters
 * write and the screen reads. While the screen is enabled its controls call those setters
 * directly, so a change is stored and takes effect at once. A separate button opens the screen
 * inside a dialog.
 */
#include "game/screens/settings.h"

#include "engine/animation/solvers.h"
#include "engine/base/application.h"
#include "engine/content/reflect.h"
#include "engine/platform/haptics.h"
#include "engine/render/drawing.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/audio_controller.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int BestQuality = 2;
constexpr int SettingsTitleText = 143;

} // namespace

void SettingContent::InitSettings() {
    *playlist = MakeShared<AutoSaveData<float>>("settings/playlist", 1.f);
    *sfx = MakeShared<AutoSaveData<float>>("settings/sfx", 1.f);
    *vibration = MakeShared<AutoSaveData<bool>>("settings/vibration", true);
    *quality = MakeShared<AutoSaveData<int>>("settings/quality", 1);

    // Loading goes through the same setters as a change by the player, so a stored quality outside
    // its range is corrected in the save too.
    SetAllSFX((*sfx)->Value());
    SetPlayList((*playlist)->Value());
    ToggleVibration((*vibration)->Value());
    SetQuality(static_cast<float>((*quality)->Value()));
}

void SettingContent::SetAllSFX(float lv) {
    (*sfx)->SetValue(lv);
    AudioController::SetAllSFX(lv);
}

void SettingContent::SetPlayList(float lv) {
    (*playlist)->SetValue(lv);
    AudioController::SetPlayList(lv);
}

void SettingContent::ToggleVibration(bool flag) {
    (*vibration)->SetValue(flag);
    Haptics::SetEnabled(flag);
}

void SettingContent::SetQuality(float lv) {
    // Whatever comes in is stored within 0 to 2: 5 becomes 2, and -1 becomes 0.
    const int level = Clamp(ToInt(lv), 0, BestQuality);
    (*quality)->SetValue(level);
    // The setting counts from the best, and the engine from the plainest.
    Drawing::SetQualityLevel(BestQuality - level);
    qualitySetEvent->Raise(level);
    BoneSolver::SetQuality(level);
}

void SettingContent::OnEnable() {
    VibrationToggle->onValueChanged.Add(onVibration);
    SFXSlider->onValueChanged.Add(onSfx);
    PlaylistSlider->onValueChanged.Add(onPlaylist);
    QualitySlider->onValueChanged.Add(onQuality);

    // The listeners are already attached, so a notifying call would store and apply the same
    // values again, and raise qualitySetEvent for a change nobody made.
    VibrationToggle->SetOnWithoutNotify((*vibration)->Value());
    SFXSlider->SetValueWithoutNotify((*sfx)->Value());
    PlaylistSlider->SetValueWithoutNotify((*playlist)->Value());
    QualitySlider->SetValueWithoutNotify(static_cast<float>((*quality)->Value()));
    Version->SetText(Application::Version());
}

void SettingContent::OnDisable() {
    // Taking off what OnEnable added keeps it to one call per change when the screen is enabled
    // again.
    VibrationToggle->onValueChanged.Remove(onVibration);
    SFXSlider->onValueChanged.Remove(onSfx);
    PlaylistSlider->onValueChanged.Remove(onPlaylist);
    QualitySlider->onValueChanged.Remove(onQuality);
}

void SettingBtn::OnStart() {
    SettingButton->onClick.Add(this, &SettingBtn::OpenSettingPanel);
}

void SettingBtn::OpenSettingPanel() {
    const Ref<PublishPanel> dialog =
        UIManager::It()->ShowPublishPanel(LanguageConfig::Get(SettingsTitleText));
    Instantiate(Registry().Get("Settings"), dialog->itemContent->Parent());
}

REFLECT(SettingContent, UIBase) {
    FIELDS(VibrationToggle, SFXSlider, PlaylistSlider, QualitySlider, Version);
}

REFLECT(SettingBtn, Component) {
    FIELDS(SettingButton);
}
