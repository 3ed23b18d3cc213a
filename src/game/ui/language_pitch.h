#pragma once

#include "game/prelude.h"

/// Keeps its object's text, on the screen or in the world, in the player's language.
class LanguagePitch final : public Component {
public:
    int Key() const { return key; }
    /// Shows the text of that id at once.
    void SetKey(int value);

    void OnStart() override;
    void OnDestroy() override;

private:
    friend struct Reflection<LanguagePitch>;

    void Set() const;

    int key = 0;
    Token subscription;
};
