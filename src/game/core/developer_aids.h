#pragma once

#include "game/prelude.h"

namespace engine {
class Text;
}

/// Makes the button on its object fill the bag. Outside a debug build the button removes itself.
class CheatMgr final : public Component {
public:
    void OnStart() override;

private:
    static void FillBag();
};

/// Shows the frame rate in the text on its object.
class showFPS final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    Ref<Text> m_text;

private:
    float smoothDuration = 0;
};
