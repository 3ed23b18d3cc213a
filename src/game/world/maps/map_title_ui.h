#pragma once

#include "game/ui/ui_anim.h"

namespace engine {
class CanvasGroup;
class Text;
class Widget;
} // namespace engine

/// The banner that names a map on arrival.
class MapTitleUI final : public Component {
public:
    /// `time` is in game seconds, of which the last is the fade.
    void Show(const std::string& title, float time);
    /// The subtitle stays until the banner hides.
    void ShowSubTitle(const std::string& title);

    Ref<CanvasGroup> CG;
    Ref<Widget> Content;
    Ref<engine::Text> Text;
    Ref<engine::Text> subTitleT;
    Ref<SequenceMgr> sequenceMgr;

private:
    Routine Present(std::string title, float time);
};
