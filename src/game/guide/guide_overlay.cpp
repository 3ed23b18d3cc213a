/*
 * Draws the tutorial's hints: the task card, the speech bubble and the blinking minimap marker.
 * Progress and text are pushed in from outside, while the card sends clicks back to the director's
 * current step, either claiming its award or repeating its hint. The bubble's countdown texts are
 * fetched again when the language changes.
 */
#include "game/guide/guide_overlay.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/guide/guide_control.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/building_btn.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int DoneText = 447;
constexpr int CountdownText = 812;
constexpr int CountdownOverText = 813;

float HeightOf(GuideTips::Pos pos) {
    return pos == GuideTips::Pos::top ? 600.f : pos == GuideTips::Pos::bottom ? -500.f : 0.f;
}

// Fades the marker to 0.2 and back in a cycle of 0.5 + 1 + 1 = 2.5 seconds, in real time so that
// it goes on while game time is stopped. The panel is tested for existence before its active flag,
// as it may be destroyed while this waits.
Task BlinkWhileOpen(Ref<SceneObject> minimap, Vec3 position) {
    const Ref<SceneObject> marker = Instantiate(Registry().Get("MinimapGuideImage"), minimap);
    marker->SetLocalPosition(position);
    const Ref<Graphic> image = marker->GetComponent<Image>();
    Tweens::Sequence()
        .ThenWait(0.5f)
        .Then(Tweens::Fade(image, 0.2f, 1))
        .Then(Tweens::Fade(image, 1, 1))
        .Looped()
        .InRealTime();
    co_await While([minimap] { return minimap && minimap->ActiveSelf(); });
    Destroy(marker);
}

} // namespace

void GameGuideUIContent::OnStart() {
    button->onClick.Add(this, &GameGuideUIContent::OnBtnClick);
    finishBgEffect->SetActive(false);
    Tweens::Sequence()
        .Then(Tweens::ShakeRotation(finishchestEffect,
                                    {.duration = 0.4f, .strength = 90, .vibrato = 10, .randomness = 90}))
        .ThenWait(2)
        .Looped();
}

// Takes the step as done once current reaches target. It divides by target, which must not be
// zero: 3 of 10 fills 0.3 of the bar.
void GameGuideUIContent::UpdateProgress(float current, float target) {
    const bool done = current >= target;
    progressbar->SetFillAmount(current / target);
    progressT->SetText(done ? LanguageConfig::Get(DoneText) : ToText(current) + "/" + ToText(target));

    // Read before the switch below, so that only the change from hidden to shown starts the glow;
    // repeated calls with a finished value do not restart it.
    const bool wasGlowing = finishBgEffect->Node().ActiveSelf();
    finishBgEffect->SetActive(done);
    if (done && !wasGlowing) StartGlow();
    for (const Ref<SceneObject>& object : FinishShowGos) object->SetActive(done);
    for (const Ref<SceneObject>& object : notFinishShowGos) object->SetActive(!done);
}

void GameGuideUIContent::StartGlow() {
    const Ref<SceneObject> glow = finishBgEffect->Node();
    // The pulse takes 0.3 + 0.6 = 0.9 seconds and runs beside the 0.6 second fade.
    const Tween pulse =
        Tweens::Sequence().Then(Tweens::Scale(glow, 1.2f, 0.3f)).Then(Tweens::Scale(glow, 1.f, 0.6f));
    finishAnim.Kill();
    finishAnim = Tweens::Sequence()
                     .Then(Tweens::Fade(finishBgEffect, 1, 0.6f))
                     .With(pulse)
                     .ThenWait(2)
                     .InRealTime()
                     .Tagged(finishBgEffect);
}

void GameGuideUIContent::OnBtnClick() {
    const Ref<GuideControl> director = UIManager::It()->GuideControl();
    const Shared<GuidePitchBase> step = director->currentGuide;
    if (!step) return;
    if (step->IsFinished()) {
        // Award and report come before NextStep, which replaces currentGuide: the report names the
        // current step, and the director's delayed award gives up once that has changed.
        PlayerDataHelper::GetAward(step->awardItems, true);
        director->GuideEventReport("award");
        director->NextStep();
        // After the last step no Init call resets the card, so the glow is hidden here.
        finishBgEffect->SetActive(false);
    } else {
        director->GuideEventReport("showTips");
        step->ShowGuide();
    }
    Sound::Play("UI_ClickButton");
}

void GuideTips::OnStart() {
    LanguageConfig::LanguageChangeEvent().Add(this, [this](SystemLanguage) { LoadTimerTexts(); });
}

void GuideTips::Show(const std::string& text, Pos pos, bool showTimer) {
    tipsT->SetText(text);
    TimerT->SetActive(false);
    TimerT->SetText("");
    SetActive(true);
    CanvasGroup->SetAlpha(1);
    Widget::Of(Node()).SetAnchoredPosition({0, HeightOf(pos)});
    StartRoutine(FitToText());
}

Routine GuideTips::FitToText() {
    co_await Frames(2);
    Layout::RebuildNow(Node());
}

void GuideTips::Close() {
    TimerT->SetActive(false);
    SetActive(false);
}

void GuideTips::SetTimerT(float seconds) {
    if (timerHelpStr.empty()) LoadTimerTexts();
    // Rounding up shows 2.1 seconds as 3 and 0.2 as 1, so the closing text appears only at zero or
    // below.
    TimerT->SetText(seconds > 0 ? FormatText(timerHelpStr, CeilToInt(seconds)) : timer0Str);
}

void GuideTips::LoadTimerTexts() {
    timerHelpStr = LanguageConfig::Get(CountdownText);
    timer0Str = LanguageConfig::Get(CountdownOverText);
}

void MinimapGuide::Show() const {
    const Ref<PopupPanel> minimap = UIManager::It()->GameControllPanel->MapBtn->FuncPanel();
    // Opened first, because the marker lasts only while the panel is active.
    minimap->Open(true);
    BlinkWhileOpen(minimap->Node(), miniMapPos.ToVector3());
}

REFLECT(GameGuideUIContent, UIBase) {
    FIELDS(button, descT, progressbar, progressT, finishBgEffect, finishchestEffect, FinishShowGos,
           notFinishShowGos, layouts);
}

REFLECT(GuideTips, Component) {
    FIELDS(CanvasGroup, tipsT, TimerT);
    METHODS(Close, SetTimerT);
}

REFLECT(MinimapGuide) {
    FIELDS(miniMapPos);
}
