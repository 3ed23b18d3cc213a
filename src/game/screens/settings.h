#pragma once

#include "game/save/auto_save.h"
#include "game/ui/ui_base.h"

/// The player's four settings, and the screen on which they are changed.
class SettingContent final : public UIBase {
public:
    using QualitySetEvent = Event<int>;

    /// Reads the settings and applies them. The setters need it to have run.
    static void InitSettings();

    // Each stores its value and applies it.
    static void SetAllSFX(float lv);
    static void SetPlayList(float lv);
    static void ToggleVibration(bool flag);
    /// From 0, the plainest, to 2.
    static void SetQuality(float lv);

    void OnEnable() override;
    void OnDisable() override;

    static inline PerRun<QualitySetEvent> qualitySetEvent;
    static inline PerRun<Shared<AutoSaveData<float>>> playlist;
    static inline PerRun<Shared<AutoSaveData<float>>> sfx;
    static inline PerRun<Shared<AutoSaveData<bool>>> vibration;
    static inline PerRun<Shared<AutoSaveData<int>>> quality;

    Ref<Toggle> VibrationToggle;
    Ref<Slider> SFXSlider;
    Ref<Slider> PlaylistSlider;
    Ref<Slider> QualitySlider;
    Ref<Text> Version;

private:
    Handler<bool> onVibration = &ToggleVibration;
    Handler<float> onSfx = &SetAllSFX;
    Handler<float> onPlaylist = &SetPlayList;
    Handler<float> onQuality = &SetQuality;
};

/// Opens the settings in a dialog.
class SettingBtn final : public Component {
public:
    void OpenSettingPanel();

    void OnStart() override;

    Ref<Button> SettingButton;
};
