/*
 * Runs two kinds of story, both remembered in the current map's saved record. A board opens a
 * dialog whenever the hero enters its trigger outside a fight, and saves a flag at the first
 * reading. Floating words start invisible, appear when the hero is near, and once touched save
 * their index, wait, fade and destroy their node. At a later start, the saved flag raises the
 * board's event again, and the saved index removes the words.
 */
#include "game/world/maps/stories.h"

#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/core/wait_time.h"
#include "game/core/world_space.h"
#include "game/save/player_data_helper.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/layouts.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"

namespace {

constexpr int CloseText = 75;
constexpr float MaxStoryHeight = 1000;

} // namespace

void StoryBoard::OnStart() {
    SetAsRead(PlayerDataHelper::GetCurrentMapData().MapFlags->Contains(ReadFlag()));
}

void StoryBoard::SetAsRead(bool flag) {
    if (flag) ReadEvent.Raise();
}

void StoryBoard::OnTriggerEnter(Ref<Collider> other) {
    if (Utility::IsHero(&other->Node()) && !Hero::Instance()->Fight_Mode.Value()) Read();
}

// A node called Sign with Index 3 gives "Sign_3". Renaming the node or changing its Index makes
// the board count as unread in existing saves.
std::string StoryBoard::ReadFlag() const {
    return Name() + "_" + ToText(Index);
}

// The event, the report and the dialog come with every reading. Only the saving is skipped, for an
// Index of 0 or less or for a flag that is already there.
void StoryBoard::Read() {
    ReadEvent.Raise();
    AnalyticsMgr::story_read(Index);
    ShowDialog();
    if (Index <= 0) return;

    const PlayerDatas::MapData record = PlayerDataHelper::GetCurrentMapData();
    if (record.MapFlags->Contains(ReadFlag())) return;
    // The const covers the record but not the list behind MapFlags, which can still grow.
    // SetCurrentMapData then hands the changed record back.
    record.MapFlags->push_back(ReadFlag());
    PlayerDataHelper::SetCurrentMapData(record);
}

void StoryBoard::ShowDialog() const {
    const Ref<PublishPanel> dialog =
        UIManager::It()->ShowPublishPanel(LanguageConfig::Get(titleID), LanguageConfig::Get(descID), false);
    // Raises the upper limit of the text's height, to leave room for long stories.
    dialog->multiLinedescT->GetComponent<TextSizeFitter>()->m_VerticalRange.y = MaxStoryHeight;
    dialog->AddFuncBtn(LanguageConfig::Get(CloseText), Action(dialog, &PublishPanel::Close));
    // Without the exit button, the button added above does the closing.
    dialog->SetExitBtn(false);
}

void StroyTellingTextInMap::OnStart() {
    text = GetComponent<WorldText>();
    // Clear has an alpha of 0, so the words stay unseen until OnFrame turns them white.
    text->color = Colors::Clear;
    textAnimator = GetComponent<TextAnimator>();
    textAnimator->animateLetters = false;
    if (PlayerDataHelper::GetCurrentMapData().StroyTellingIndexs->Contains(Index)) Destroy(&Node());
}

void StroyTellingTextInMap::OnFrame() {
    const Ref<Hero> hero = Hero::Instance();
    if (isShowing || !hero || Distance(hero->Position(), Position()) >= ShowDistance) return;
    isShowing = true;
    text->color = Colors::White;
    textAnimator->animateLetters = true;
}

void StroyTellingTextInMap::OnTriggerEnter(Ref<Collider> other) {
    const Ref<SceneObject> visitor = &other->Node();
    // Soldiers set off the fade as well as the hero. Triggering lets only the first touch through,
    // so the index is saved once and one fade runs.
    if (Triggering || !(Utility::IsHero(visitor) || Utility::IsSoldier(visitor))) return;
    Triggering = true;
    FadeOut();
}

Task StroyTellingTextInMap::FadeOut() {
    const Ref<SceneObject> object = &Node();
    // Saved before the waits, so that the words count as read even if the player leaves the map
    // during them.
    const PlayerDatas::MapData record = PlayerDataHelper::GetCurrentMapData();
    record.StroyTellingIndexs->push_back(Index);
    PlayerDataHelper::SetCurrentMapData(record);

    co_await RealSeconds(WholeMilliseconds(ReadingTime));
    if (text) {
        // The tags go in front so that they cover the whole text: "Hello" becomes
        // "<rot><wiggle>Hello" by default.
        text->text = FadeOutEffect + text->text;
        Tweens::Value(text, text->color.a, 0.f, FadeOutTime, [words = text](float a) { words->color.a = a; });
    }
    // Waits out the tween before the node goes. With the defaults that is 8 + 3 = 11 seconds after
    // the touch.
    co_await RealSeconds(FadeOutTime);
    Destroy(object);
}

REFLECT(StoryBoard, Component) {
    FIELDS(Index, ReadEvent);
    TEXT_ID_FIELDS(titleID, descID);
    METHODS(SetAsRead);
}

REFLECT(StroyTellingTextInMap, Component) {
    FIELDS(Index, FadeOutEffect, FadeOutTime, ReadingTime, ShowDistance);
}
