#pragma once

#include "game/guide/guide_step.h"

namespace engine {
class Button;
class Text;
class Widget;
} // namespace engine

class EnemyObj;
class FirstStartLoadingManager;
class GameGuideUIContent;
class GuideTips;

/// The director of the tutorial. It leads the player through the authored steps, one at a time, and owns the
/// means of pointing at things. Reach it through UIManager::GuideControl, which lifts it above the popups.
class GuideControl final : public Component {
public:
    enum class GuideState {
        /// Current, but not yet taken up.
        notReceive,
        Update,
        /// Waiting for its award.
        Finished,
    };

    struct GuidePitchStep {
        /// A designer's note.
        std::string helpDesc;
        List<GuidePitchContent> steps;
    };

    // The authored steps

    /// Resumes at the saved step. Once for each launch.
    void Init_New(Ref<GameGuideUIContent> ui);
    bool InGuide() const { return currentGuide != nullptr; }
    void NextStep();
    /// Reports the current step's state, unless this installation has done so before.
    void GuideEventReport(const std::string& state) const;

    // Pointing

    /// Frames `target` and blocks all around it. With a click action a press inside hides the hole and the
    /// tip and runs the action; without one the press reaches the element.
    void SetrectMaskBtnContent(Ref<Widget> target, Action clickFunc, int leftOffset = 0, int upOffset = 0,
                               int rightOffset = 0, int bottomOffset = 0);
    void HideHole() const;
    void HideTip() const;

    /// Swings the camera to the target and back, in real time, while the hero stands still. A second look
    /// waits for the first.
    Task CCLookTarget(Ref<SceneObject> target, float lookTime, float moveTime);

    // The fixed sequence of numbered steps, which only a wired event starts

    static constexpr int totalGuideStep = 12;

    /// Resumes the sequence.
    Task Init();
    Task StartGuideStep(int step);
    void NextStep(float delaytime);
    void EndGuideStep(int step);

    void OnFrame() override;

    List<GuidePitchStep> StepGuides;
    Ref<GameGuideUIContent> headUI;
    /// Empty once the tutorial is over.
    Shared<GuidePitchBase> currentGuide;
    GuideState guideState = GuideState::notReceive;
    /// A developer's read-out.
    Ref<Text> ShowStepT;
    /// The intro, which start-up runs.
    Ref<FirstStartLoadingManager> StartLoadingManager;

    Ref<::GuideTips> GuideTips;
    /// The hole's frame, and the button that fills it.
    Ref<Widget> rectMaskBtnContent;
    Ref<Button> rectMaskBtn;
    Ref<Widget> MaskBtnFollowTarget;
    Vec3 MaskBtnFollowOffset;

    /// The numbered step being played; 0 while the sequence is not.
    int CurrentGuideStep = 0;
    bool ReadSaveData = true;
    Ref<EnemyObj> guideEnemyPrefab;
    Ref<Widget> allMaskBtnContent;
    Ref<Button> allMaskBtn;
    /// Between two numbered steps.
    bool isInIntevar = false;

private:
    Shared<GuidePitchBase> GetGuideData() const;
    void BeginSavedStep();
    void OnGameTypeChanged() const;
    void FinishStep();
    Task TryAutoShowGuide();
    Task GuideAutoFinish_HasAward();
    void ShowCard(bool shown) const;

    static void SaveToStep(int step);
    Routine StartNextAfter(float delay);
    void JumpTo(int step);
    Routine TeachWalking();
    Routine TeachRepair();
    Routine GrantFirstSoldiers();
    Routine LeadToBarracks();
    Routine TeachAllotment();
    Routine LeadToBridge();
    Routine StageFirstFight();
    Routine LeadHome();
    Routine TeachUpgrade();
    Routine ShowHeroHall();

    bool isLooking = false;
};
