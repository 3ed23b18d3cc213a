#pragma once

#include "game/prelude.h"

/// The sphere round the tribe's home. It keeps the hero's AtHome true to where the hero is.
class HomeTrigger final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;

    /// In the world's metres.
    float triggerRadius = 0;
};
