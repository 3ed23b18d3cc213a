/*
 * Keeps a row of buff icons with countdowns and one shared tip that opens under the icon pressed.
 * AddBuff and Clear change the list, and each frame counts the icons down, removes the expired
 * ones and then decides whether the tip stays. Buffs end by Utility::CurrentTime and the tip by
 * Time::Game, so the two times must not be compared with each other.
 */
#include "game/screens/hud/buff_strip.h"

#include "engine/content/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/core/loom.h"
#include "game/core/utility.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/ui_manager.h"

namespace {

/// A countdown from an hour or more would not fit under its icon.
constexpr int LongestCountdown = 3599;
constexpr float TipDrop = 55;
constexpr float TipSeconds = 3;
constexpr float TipLayoutDelay = 0.1f;

} // namespace

void BuffItemUI::Init(Ref<BuffContent> strip, Ref<Sprite> sprite, const std::string& description, int end) {
    content = strip;
    desc = description;
    endTime = end;
    icon->sprite = sprite;
    SetActive(true);
}

// The press goes to the strip because all icons share its one tip.
void BuffItemUI::OnPointerDown(const PointerEvent& event) {
    content->ShowTips(this);
}

Ref<BuffContent> BuffContent::OfHud() {
    return UIManager::It()->GameControllPanel->BuffContent;
}

void BuffContent::AddBuff(Ref<Sprite> icon, const std::string& desc, int endTime) {
    const Ref<BuffItemUI> item = Instantiate(itemPrefab, content);
    item->Init(this, icon, desc, endTime);
    buffItems.push_back(item);
}

void BuffContent::Clear() {
    Utility::DestroyList(buffItems);
}

void BuffContent::ShowTips(Ref<BuffItemUI> item) {
    // Remembered so that OnFrame can close the tip when its icon leaves the strip. Pressing
    // another icon moves the tip and starts its 3 seconds again.
    tipShowTarget = item;
    TipsContent->SetPosition(item->Position() - Axis::Up * TipDrop);
    tipsT->SetText(item->desc);
    tipShowEndTime = Time::Game() + TipSeconds;
    TipsContent->SetActive(true);
    // The layout is redone a moment later, once the new text has had time to take effect.
    Loom::RunInMainThread({this, &BuffContent::LayOutTip}, TipLayoutDelay, false);
}

void BuffContent::LayOutTip() {
    // The widths must be measured before they can be applied.
    tipsContentLayout->MeasureHorizontal();
    tipsContentLayout->SetLayoutHorizontal();
}

void BuffContent::OnFrame() {
    // Comes first, so that a tip closes in the same frame in which its icon expires.
    CountDown();
    // An icon leaves the list at once, though its object lasts to the end of the frame.
    if (TipsContent->ActiveSelf() && (Time::Game() > tipShowEndTime || !buffItems.Contains(tipShowTarget))) {
        TipsContent->SetActive(false);
    }
}

void BuffContent::CountDown() {
    const int now = Utility::CurrentTime();
    // Goes backwards so that RemoveAt does not shift icons still to be visited.
    for (int i = buffItems.Count() - 1; i >= 0; --i) {
        const BuffItemUI& item = *buffItems[i];
        const int left = item.endTime - now;
        // An icon with 0 seconds left still shows, and it goes at -1. With 3599 left there is a
        // countdown, with 3600 the text is blank.
        if (left >= 0) {
            item.timerT->SetText(left > LongestCountdown ? "" : Utility::IntToTimeString(left));
        } else {
            Destroy(item.Node());
            buffItems.RemoveAt(i);
        }
    }
}

REFLECT(BuffItemUI, Component) {
    FIELDS(icon, timerT);
}

REFLECT(BuffContent, Component) {
    FIELDS(content, itemPrefab, tipsContentLayout, TipsContent, tipsT);
}
