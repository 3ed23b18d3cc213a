#pragma once

#include "game/prelude.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Slider;
class Sprite;
class Text;
class Toggle;
class Widget;
} // namespace engine

namespace Varn::UI {

/// The base of every widget of the game: something that can redraw itself from its data.
class UIBase : public Component {
public:
    /// A copy of the template under `parent`, or under the UI root. It keeps the template's active state,
    /// and setting it up is left to the caller.
    template <class T>
    static Ref<T> CreateInstance(const Ref<T>& prefab, Ref<SceneObject> parent = {}) {
        const Ref<T> instance = Instantiate(prefab, ParentOrUIRoot(parent));
        if constexpr (std::is_base_of_v<UIBase, T>) instance->FillRect();
        return instance;
    }

    /// The same from the object pool, under `parent` or the first canvas. The caller activates it.
    template <class T>
    static Ref<T> CreateInstanceFromPool(const Ref<T>& prefab, Ref<SceneObject> parent = {}) {
        return FetchFromPool(prefab, parent).template As<T>();
    }

    virtual void RefreshView() {}

    /// Has each object in turn, two frames apart, measure its layout groups and apply its size fitters.
    void LayoutReBuilder(List<Ref<SceneObject>> layouts);

    /// Filled by the two factories, unless content names it.
    Ref<Widget> thisRect;

private:
    static Ref<SceneObject> ParentOrUIRoot(Ref<SceneObject> parent);
    static Ref<UIBase> FetchFromPool(Ref<UIBase> prefab, Ref<SceneObject> parent);
    void FillRect();

    static inline PerRun<Ref<Canvas>> canvas;
};

} // namespace Varn::UI

using Varn::UI::UIBase;
