/*
 * Fills a dialog at run time from templates that lie inside it. Several setters return the panel
 * so that calls can be chained, while the button adders return the new button, on which the caller
 * can set tips, a cost or a cooldown. Opening or enabling the panel stops game time and closing it
 * restores the scale to 1. Enabling also schedules a late layout pass, which takes in content
 * added shortly afterwards.
 */
#include "game/ui/publish_panel.h"

#include "engine/content/reflect.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/core/time_mgr.h"
#include "game/services/reward_ads_button.h"
#include "game/ui/item_cells.h"
#include "game/world/items/items.h"

namespace {

// These are places in ExitBtns, so the list must hold the close button first and the background
// second.
enum ExitButton { CloseButton, BackgroundButton };

constexpr float LayoutDelay = 0.12f;

void Reveal(Text& label, const std::string& words) {
    label.SetText(words);
    label.SetActive(true);
}

/// A copy, still hidden, at the end of the row in which the template lies.
template <class T>
Ref<T> AddToRowOf(const Ref<T>& prefab) {
    // The row is switched on with its first button, so it can stay hidden while it has none.
    const Ref<SceneObject> row = prefab->Node().Parent();
    row->SetActive(true);
    return Instantiate(prefab, row);
}

} // namespace

void FuncButton::SetClickFunc(Action func) {
    // Clearing first makes a second call replace the function instead of adding to it.
    button->onClick.Clear();
    button->onClick.Add(this, [this, func] {
        // The cooldown is checked at the click, so SetInnerCD also works on a function that is
        // already bound.
        if (Time::RealExact() < innerCD) return Log::Error("FuncBtn 内置CD中");
        func();
    });
}

void FuncButton::SetMainText(const std::string& str) {
    mainText->SetText(str);
}

void FuncButton::ShowTips(const std::string& tips) {
    Reveal(*tipsText, tips);
}

void FuncButton::ShowItemExpend(Ref<ItemObj> itemObj, int count) {
    ShowItemExpend(itemObj, "-" + ToText(count));
}

void FuncButton::ShowItemExpend(Ref<ItemObj> itemObj, const std::string& countStr) {
    itemUI->Init(itemObj, countStr);
}

void FuncButton::SetInnerCD(float time) {
    // Holds the moment at which the cooldown ends, not its length: 3 seconds set at real time 50
    // refuse clicks until 53. Real time keeps it running while the game is paused.
    innerCD = Time::RealExact() + time;
}

Ref<PublishPanel> PublishPanel::SetTitle(const std::string& name) {
    titleT->SetText(name);
    return this;
}

void PublishPanel::HideTitle() {
    // Hides the title's parent, and with it whatever else lies in there.
    titleT->Node().Parent()->SetActive(false);
}

Ref<PublishPanel> PublishPanel::AddOneLineDesc(const std::string& desc) {
    Reveal(*oneLinedescT, desc);
    return this;
}

Ref<PublishPanel> PublishPanel::AddMultiLineDesc(const std::string& desc) {
    Reveal(*multiLinedescT, desc);
    return this;
}

Ref<FuncButton> PublishPanel::AddFuncBtn(const std::string& btnName, Action func) {
    const Ref<FuncButton> added = AddToRowOf(funcBtnPrefab);
    added->SetClickFunc(std::move(func));
    added->SetMainText(btnName);
    // Switched on last, so the button never appears with the template's text or without its
    // function.
    added->SetActive(true);
    return added;
}

Ref<RewardAdsButton> PublishPanel::AddAdsBtn(const std::string& btnName, const std::string& analyticsFlag,
                                             Action seccessFunc) {
    const Ref<RewardAdsButton> added = AddToRowOf(adsButtonPrefab);
    // The flag and the reward function are in place before the button is switched on.
    added->buttonName = analyticsFlag;
    added->OnSeccessCustomEvent.Add(std::move(seccessFunc));
    added->GetComponentInChildren<Text>()->SetText(btnName);
    added->SetActive(true);
    return added;
}

Ref<PublishPanel> PublishPanel::SetExitBtn(bool value) {
    ExitBtns[CloseButton]->SetActive(value);
    return this;
}

Ref<PublishPanel> PublishPanel::SetBgExitBtn(bool value) {
    // Unlike the close button, the background stays active and merely stops reacting.
    ExitBtns[BackgroundButton]->SetInteractable(value);
    return this;
}

void PublishPanel::Open(bool refresh) {
    PopupPanel::Open(refresh);
    TimeMgr::SetTimeScale(0);
}

void PublishPanel::Close() {
    // Comes before the base call, because that may open a panel beneath which stops time again.
    TimeMgr::SetTimeScale(1);
    PopupPanel::Close();
}

void PublishPanel::OnEnable() {
    LayoutCompute();
    TimeMgr::SetTimeScale(0);
}

void PublishPanel::LayoutCompute() {
    StartRoutine(LayOutSoon());
}

Routine PublishPanel::LayOutSoon() {
    // Gives the caller time to add texts and buttons after the panel is enabled. It counts real
    // time, since the time scale is 0 by then.
    co_await RealSeconds(LayoutDelay);
    // Measuring comes first, because the layout step works from the measured sizes.
    VerticalLayout->MeasureVertical();
    VerticalLayout->SetLayoutVertical();
}

REFLECT(FuncButton, UIBase) {
    FIELDS(button, mainText, bgImg, greenSprite, yellowSprite, redSprite, itemUI, tipsText);
}

REFLECT(PublishPanel, PopupPanel) {
    FIELDS(VerticalLayout, titleT, funcBtnPrefab, adsButtonPrefab, oneLinedescT, multiLinedescT, itemContent);
}
