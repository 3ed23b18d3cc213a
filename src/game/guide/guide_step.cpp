/*
 * Implements what tutorial steps share: writing their text on the card, pausing for a time, and
 * building the action for a press that moves a walk-through on.
 */
#include "game/guide/guide_step.h"

#include "engine/content/reflect.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/core/loom.h"
#include "game/guide/guide_control.h"
#include "game/guide/guide_overlay.h"
#include "game/ui/ui_manager.h"

void GuidePitchBase::Init(Ref<GuideControl> control) {
    control->headUI->descT->SetText(descID > 0 ? LanguageConfig::Get(descID) : help_desc);
    control->headUI->UpdateProgress(0, 1);
}

void GuidePitchBase::Pause(float time, bool force) {
    // The director still checks IsFinished while this is set, but calls UpdateFunc_Pausing instead
    // of UpdateFunc.
    isPause = true;
    if (force) UIManager::It()->GlobalMask->SetActive(true);
    const auto resume = [this] {
        isPause = false;
        UIManager::It()->GlobalMask->SetActive(false);
    };
    Loom::RunInMainThread({this, resume}, time, true);
}

// The action holds subStep by reference, so it must outlive the action, as a field of the step
// does.
Action GuidePitchBase::GoTo(int& subStep, int next, float pause) {
    return {this, [this, &subStep, next, pause] {
                subStep = next;
                if (pause > 0) Pause(pause, true);
            }};
}

REFLECT(GuidePitchBase) {
    FIELDS(help_desc, saveKey, awardItems);
    TEXT_ID_FIELDS(descID);
}

REFLECT_HOLDER(GuidePitchContent);
