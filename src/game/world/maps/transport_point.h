#pragma once

#include "game/prelude.h"

/// A place to travel to. It opens when the hero comes near, and stays open for good.
class TransportPoint final : public Component {
public:
    void Open();

    void OnStart() override;
    void OnFrame() override;

    /// Its number within the map. Point 0 is never saved, and point 1 opens by itself.
    int index = 0;
    float OpenDistance = 6;
    Ref<SceneObject> OpenedEffect;
    bool isOpened = false;

private:
    void ShowEffect() const;
};
