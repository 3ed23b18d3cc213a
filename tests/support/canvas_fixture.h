#pragma once

#include "engine/content/content.h"
#include "engine/ui/widget.h"
#include "support/player.h"

/// A canvas of 1000 × 2000 units on a screen of as many pixels.
class CanvasTest : public RuntimeTest {
protected:
    /// Starts the runtime and shows these children, written as in a template.
    void Show(const std::string& children) {
        settings.screenSize = {1000, 2000};
        AddFile("templates/ui.json",
                R"({"Canvas": {}, "CanvasScaler": {"referenceResolution": [1000, 2000]}, "children": {)" +
                    children + "}}");
        Start();
        root = Instantiate(Content::Load<SceneObject>("templates/ui"));
        RunFrames();
    }

    template <class T = Widget>
    Ref<T> At(std::string_view path) const {
        return root->Find(path)->GetComponent<T>();
    }

    bool IsShown(std::string_view path) const { return root->Find(path)->ActiveSelf(); }

    Ref<SceneObject> root;
    Player player{*this};
};
