/*
 * Leads a player through the intro pages and remembers how far they got. Init hides the pages and
 * shows the one at the saved index; a tap on a page's button runs Next, which fades it out, saves
 * the new index and shows the following page after a wait.
 */
#include "game/screens/intro.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "game/save/player_datas.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr float FadeInTime = 0.8f;
constexpr float FadeOutTime = 0.2f;
constexpr float PageTurnTime = 0.8f;

void SavePosition(int page) {
    // Changes a copy of the whole record, so its other fields are written back as they were.
    auto& saved = *PlayerDatas::It().guideSaveData;
    PlayerDatas::GuideSaveData record = saved.Value();
    record.openingIndex = page;
    saved.SetValue(record);
}

} // namespace

void FirstStartLoadingContent::Init(Ref<FirstStartLoadingManager> manager) {
    SetActive(false);
    nextBtn->onClick.Add(manager, &FirstStartLoadingManager::Next);
}

void FirstStartLoadingContent::Show() {
    SetActive(true);
    cg->SetAlpha(0);
    Tweens::Fade(cg, 1, FadeInTime);
}

void FirstStartLoadingContent::Close() {
    Tweens::Fade(cg, 0, FadeOutTime).OnComplete(this, [this] { SetActive(false); });
}

void FirstStartLoadingManager::Init() {
    // A negative saved index counts as the first page.
    currentIndex = std::max(PlayerDatas::It().guideSaveData->Value().openingIndex, 0);
    for (const Ref<FirstStartLoadingContent>& page : contents) page->Init(this);
    SetActive(true);
    ShowCurrent();
}

void FirstStartLoadingManager::ShowCurrent() {
    // This also holds right after Init if the saved index is past the last page, so a finished
    // intro does not show again.
    if (currentIndex >= contents.Count()) return SetActive(false);
    contents[currentIndex]->Show();
}

Task FirstStartLoadingManager::Next() {
    contents[currentIndex]->Close();
    SavePosition(++currentIndex);

    // Nothing else keeps a second tap from turning another page.
    const Ref<SceneObject> mask = UIManager::It()->GlobalMask;
    mask->SetActive(true);
    co_await Seconds(PageTurnTime);
    mask->SetActive(false);
    ShowCurrent();
}

REFLECT(FirstStartLoadingContent, Component) {
    FIELDS(cg, nextBtn);
}

REFLECT(FirstStartLoadingManager, Component) {
    FIELDS(contents);
}
