/*
 * Shows a title for a given time, fits the banner's width to it and plays its opening sequence. It
 * then fades the banner out and hides it together with the subtitle.
 */
#include "game/world/maps/map_title_ui.h"

#include "engine/content/reflect.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace {

constexpr float TitleMargins = 40;
constexpr float FadeTime = 1;

} // namespace

void MapTitleUI::Show(const std::string& title, float time) {
    SetActive(true);
    StartRoutine(Present(title, time));
}

void MapTitleUI::ShowSubTitle(const std::string& title) {
    subTitleT->SetActive(true);
    subTitleT->SetText(title);
}

// The title is taken by value, so that the routine owns its text across the waits.
Routine MapTitleUI::Present(std::string title, float time) {
    // An earlier showing left the group faded to 0.
    CG->SetAlpha(1);
    Text->SetText(std::move(title));
    // The text's rectangle needs this long to settle.
    co_await Frames(2);
    Content->SetSizeAlong(AxisX, Text->Rectangle().Size().x + TitleMargins);
    sequenceMgr->Play();

    // A time of 4 waits 3 seconds here and spends the last one on the fade.
    co_await Seconds(time - FadeTime);
    Tweens::Fade(CG, 0, FadeTime);
    co_await Seconds(FadeTime);
    SetActive(false);
    subTitleT->SetActive(false);
}

REFLECT(MapTitleUI, Component) {
    FIELDS(CG, Content, Text, subTitleT, sequenceMgr);
}
