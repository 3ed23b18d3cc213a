#pragma once

#include "game/ui/ui_base.h"

class FirstStartLoadingManager;

/// One page of the intro.
class FirstStartLoadingContent final : public Component {
public:
    /// Hides the page, and lets its button turn the manager's pages.
    void Init(Ref<FirstStartLoadingManager> manager);
    void Show();
    void Close();

    Ref<CanvasGroup> cg;
    Ref<Button> nextBtn;
};

/// The pages that a new player sees first. It saves each one that is turned, and deactivates its object after
/// the last.
class FirstStartLoadingManager final : public Component {
public:
    /// Begins at the saved page.
    void Init();
    void ShowCurrent();
    Task Next();

    List<Ref<FirstStartLoadingContent>> contents;
    int currentIndex = 0;
};
