#pragma once

#include "game/core/notification_center.h"

/// The gate of the first map. It shows which guardians have fallen, and opens the second map after the third.
class Map2_Door_Trigger final : public Component {
public:
    /// The sign of one guardian. The unlocked look is laid over the locked one.
    struct FlagView {
        void Show(bool isUnlock) const;

        Ref<SceneObject> locked;
        Ref<SceneObject> unlocked;
    };

    void OnStart() override;
    void OnDestroy() override;

    /// Raised at each refresh of the signs while all three guardians have fallen.
    WiredEvent<> OnTaskComplete;
    FlagView flagView1;
    FlagView flagView2;
    FlagView flagView3;

private:
    void RefreshFlags();
    void OnGuardiansChanged(const EventArgs& args);
    Routine ShowProgress();
};

/// Presses the tower button of the HUD when the hero walks in.
class MapLoadingTrigger final : public Component {
public:
    void OnTriggerEnter(Ref<Collider> other) override;
};
