/*
 * Runs the tutorial one step at a time, from a position kept in the save as a group index and a
 * step key. BeginSavedStep turns that position into currentGuide, and OnFrame takes the step from
 * notReceive to Update and, once it reports itself finished, to Finished. NextStep saves the
 * following position and begins again, called directly, after the award delay or by a click on the
 * card. The hint and award coroutines compare currentGuide with the step they started from,
 * because it may have been replaced meanwhile. Separate helpers frame interface elements and swing
 * the camera.
 */
#include "game/guide/guide_control.h"

#include "engine/audio/sound.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/reflect.h"
#include "engine/platform/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/startup.h"
#include "game/guide/guide_overlay.h"
#include "game/save/player_data_helper.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/popup_panel.h"
#include "game/units/hero/hero.h"
#include "game/world/camera/camera_rig_controller.h"
#include "game/world/paths/guide_line.h"

namespace {

constexpr float AwardDelay = 1;
/// How much wider and higher the hole is than what it frames.
constexpr int HolePadding = 20;

PlayerDatas::GuideSaveData SavedPosition() {
    return PlayerDatas::It().guideSaveData->Value();
}

/// An empty key stands for the group's first step.
void SavePosition(int group, const std::string& key) {
    // The record is replaced as a whole, so openingIndex is read back and written unchanged.
    PlayerDatas::It().guideSaveData->SetValue({SavedPosition().openingIndex, group, key});
}

/// Waits in real time, but no longer than there is a rig to look with and a target to look at.
Wait WhileLooking(Ref<CameraRigController> rig, Ref<SceneObject> target, float duration) {
    const double end = Time::RealExact() + duration;
    return While([=] { return rig && target && Time::RealExact() < end; });
}

void Glide(Ref<TargetGroup> group, Vec3 to, float duration) {
    Tweens::Kill(group);
    Tweens::Move(group->Node(), to, duration).Eased(Ease::Linear).InRealTime().Tagged(group);
}

} // namespace

void GuideControl::Init_New(Ref<GameGuideUIContent> ui) {
    headUI = ui;
    BeginSavedStep();
    if (InGuide())
        GameMamager::It()->gameType.AddObserver(this, [this](const EventArgs&) { OnGameTypeChanged(); });
}

void GuideControl::OnGameTypeChanged() const {
    ShowCard(InGuide() && !GameMamager::InTower());
}

// A group that is empty, or no longer has the saved step, is passed over.
Shared<GuidePitchBase> GuideControl::GetGuideData() const {
    // Moving on also saves the next group with an empty key, which the body then fills with that
    // group's first step. If the saved key is missing from group 2, the save becomes group 3 and
    // its first key. Past the last group the index stays out of range, so no step is found.
    for (int group = SavedPosition().currentIndex; StepGuides.HasIndex(group); SavePosition(++group, "")) {
        const List<GuidePitchContent>& steps = StepGuides[group].steps;
        if (steps.empty()) continue;
        if (SavedPosition().currentSaveKey.empty()) SavePosition(group, steps.front().value->saveKey);
        for (const GuidePitchContent& step : steps) {
            if (step.value->saveKey == SavedPosition().currentSaveKey) return step.value;
        }
    }
    return {};
}

void GuideControl::BeginSavedStep() {
    currentGuide = GetGuideData();
    ShowCard(false);
    if (!currentGuide) return SetActive(false);
    currentGuide->Init(this);
    guideState = GuideState::notReceive;
    GuideEventReport("start");
}

void GuideControl::NextStep() {
    const PlayerDatas::GuideSaveData from = SavedPosition();
    if (!StepGuides.HasIndex(from.currentIndex)) return;

    const List<GuidePitchContent>& steps = StepGuides[from.currentIndex].steps;
    // Starting at the count makes a missing key lead to the next group. With three steps, a match
    // at index 1 gives 2 and stays in the group; a match at index 2 gives 3, which is out of
    // range, so the next group is saved with an empty key. Keys must differ within a group, since
    // this loop keeps the last match and GetGuideData returns the first.
    int next = steps.Count();
    for (int i = 0; i < steps.Count(); ++i) {
        if (steps[i].value->saveKey == from.currentSaveKey) next = i + 1;
    }
    const int group = steps.HasIndex(next) ? from.currentIndex : from.currentIndex + 1;
    const std::string key = steps.HasIndex(next) ? steps[next].value->saveKey : "";
    SavePosition(group, key);
    Log::Error("当前引导步: " + ToText(group) + "   " + key);

    BeginSavedStep();
    ShowStepT->SetText(ToText(SavedPosition().currentIndex));
}

void GuideControl::OnFrame() {
    if (!currentGuide) return ShowCard(false);

    if (guideState == GuideState::notReceive) {
        // The tower only holds back the take-up; a step already in Update is still checked there.
        if (GameMamager::InTower() || currentGuide->saveKey.empty() || !currentGuide->CanReceive()) return;
        ShowCard(true);
        guideState = GuideState::Update;
        TryAutoShowGuide();
    }
    if (guideState != GuideState::Update) return;

    if (currentGuide->IsFinished()) {
        FinishStep();
    } else if (currentGuide->isPause) {
        currentGuide->UpdateFunc_Pausing(this);
    } else {
        currentGuide->UpdateFunc(this);
    }
}

void GuideControl::FinishStep() {
    // Leaving Update first keeps OnFrame from finishing the step again during the award delay.
    guideState = GuideState::Finished;
    GuideEventReport("finish");
    headUI->UpdateProgress(1, 1);
    PathUIMgr::It()->DestroyPath();
    Sound::Play("Build_Upgrade");
    if (currentGuide->awardItems.empty()) {
        NextStep();
    } else {
        GuideAutoFinish_HasAward();
    }
}

Task GuideControl::TryAutoShowGuide() {
    const Shared<GuidePitchBase> step = currentGuide;
    if (step->IsFinished()) co_return;
    co_await While([] { return Startup::It()->BanPopupUI; });
    co_await Until([] { return static_cast<bool>(Hero::Instance()); });
    co_await While([] { return PopupPanel::IsAnyOpen() || GameMamager::InTower(); });
    if (currentGuide == step && guideState == GuideState::Update) step->ShowGuide();
}

Task GuideControl::GuideAutoFinish_HasAward() {
    const Shared<GuidePitchBase> step = currentGuide;
    co_await RealSeconds(AwardDelay);
    // A click on the card may claim the award first.
    co_await While([this, step] { return PopupPanel::IsAnyOpen() && currentGuide == step; });
    // A changed step means that GameGuideUIContent::OnBtnClick has paid the award and moved on, so
    // paying here would give it twice.
    if (currentGuide != step) co_return;
    GuideEventReport("award");
    PlayerDataHelper::GetAward(step->awardItems, true);
    NextStep();
}

// Needs a current step, so an award is reported before NextStep replaces it. The stored mark joins
// key and state: key k and state start give guide_k_start.
void GuideControl::GuideEventReport(const std::string& state) const {
    const std::string mark = "guide_" + currentGuide->saveKey + "_" + state;
    if (Preferences::HasKey(mark)) return;
    Preferences::SetString(mark, "");
    AnalyticsMgr::DesignEvent("guide", {{"guide_state", state}, {"gameobject_name", currentGuide->saveKey}});
}

void GuideControl::ShowCard(bool shown) const {
    if (headUI) headUI->SetActive(shown);
}

void GuideControl::SetrectMaskBtnContent(Ref<Widget> target, Action clickFunc, int leftOffset, int upOffset,
                                         int rightOffset, int bottomOffset) {
    Widget& frame = *rectMaskBtnContent;
    if (target) {
        // Offsets are in interface units and positions in world units, hence the root's scale.
        // Half the difference shifts the frame over uneven margins: with upOffset 50 and the rest
        // 0, a centred frame is 70 higher than its target, 20 of it padding, and moves up by 25
        // times the scale.
        MaskBtnFollowOffset =
            Vec3(rightOffset - leftOffset, upOffset - bottomOffset, 0) * Node().Root()->WorldScale();
        frame.SetPivot(target->Pivot());
        frame.Node().SetPosition(target->Position() + MaskBtnFollowOffset * 0.5f);
        frame.SetSize(target->Size() +
                      Vec2(leftOffset + rightOffset + HolePadding, upOffset + bottomOffset + HolePadding));
    } else {
        frame.SetSize({});
    }
    MaskBtnFollowTarget = target;

    rectMaskBtn->SetActive(static_cast<bool>(clickFunc));
    if (clickFunc) {
        // Otherwise actions from earlier targets would run as well.
        rectMaskBtn->onClick.Clear();
        rectMaskBtn->onClick.Add(this, [this, target, clickFunc] {
            // Closing comes before the action, so that an action which frames the next element or
            // shows a new tip is not undone.
            HideHole();
            HideTip();
            if (!target.IsGone()) clickFunc();
        });
    }
    frame.SetActive(true);
}

void GuideControl::HideHole() const {
    rectMaskBtnContent->SetActive(false);
}

void GuideControl::HideTip() const {
    GuideTips->SetActive(false);
}

Task GuideControl::CCLookTarget(Ref<SceneObject> target, float lookTime, float moveTime) {
    while (isLooking) co_await NextFrame();
    const Ref<CameraRigController> rig = CameraRigController::Instance();
    if (!rig || !target) co_return;

    const Ref<VirtualCamera> camera = rig->mixingCamera->Child(CameraRigController::HomeView);
    const Ref<TargetGroup> group = rig->heroMoveTargetGroup;
    isLooking = true;
    *Hero::LockInput = true;

    // Damping would make the camera lag behind the glide.
    const FollowBody damped = camera->body;
    camera->body = {.offset = damped.offset, .turnsWithTarget = damped.turnsWithTarget};
    group->SetEnabled(false);
    const Vec3 home = group->Position();

    Glide(group, target->Position(), moveTime);
    // The wait covers the glide and the stay: with moveTime 1 and lookTime 2 it lasts 3 seconds,
    // and the way back adds 1.
    co_await WhileLooking(rig, target, moveTime + lookTime);
    if (rig && target) {
        Glide(group, home, moveTime);
        co_await WhileLooking(rig, target, moveTime);
    }

    // This part also runs when the rig or target vanished midway, so that input and isLooking are
    // still released. isLooking comes last, because a waiting look starts once it is false.
    Tweens::Kill(group);
    if (group) group->SetEnabled(true);
    if (camera) camera->body = damped;
    *Hero::LockInput = false;
    isLooking = false;
}

REFLECT(GuideControl::GuidePitchStep) {
    FIELDS(helpDesc, steps);
}

REFLECT(GuideControl, Component) {
    FIELDS(StepGuides, ShowStepT, StartLoadingManager, GuideTips, rectMaskBtnContent, rectMaskBtn,
           CurrentGuideStep, ReadSaveData, guideEnemyPrefab, allMaskBtnContent, allMaskBtn);
    METHODS(Init, StartGuideStep, EndGuideStep);
    // The cast picks the overload that takes a delay.
    type.Method("NextStep", static_cast<void (GuideControl::*)(float)>(&GuideControl::NextStep));
}
