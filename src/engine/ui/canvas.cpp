/*
 * Draws the widgets under the root canvases and works out their scale on the screen. Enabled
 * canvases enter themselves in a list, which Roots filters and sorts for both painting and
 * fitting. PaintTree walks down from each root, handing on the opacity and narrowing the clip,
 * while IsOnScreen climbs from one object through the same groups and masks.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <glm/common.hpp>
#include <utility>

#include "engine/base/application.h"
#include "engine/base/per_run.h"
#include "engine/content/reflect.h"
#include "engine/render/overlay.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Paints an object before its children, so that children lie in front. Opacities multiply: a group
// at 0.5 inside another at 0.5 paints at 0.25. At zero the whole branch is skipped.
void PaintTree(SceneObject& object, Overlay& overlay, float opacity, float canvasScale) {
    if (!object.ActiveSelf()) return;
    if (const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        opacity *= group->Alpha();
    }
    if (opacity <= 0) return;

    // Put back at the end, so that a mask does not clip the siblings painted next.
    const std::optional<Rect> outerClip = overlay.Clip();
    if (const Ref<Mask> mask = object.GetComponent<Mask>(); mask && mask->Enabled()) {
        const Rect window = mask->Rectangle().ScreenRect();
        // A nested mask can only narrow the clip. Without an outer one the window is intersected
        // with itself.
        overlay.SetClip(Intersection(window, outerClip.value_or(window)));
    }
    if (const Ref<Graphic> graphic = object.GetComponent<Graphic>(); graphic && graphic->Enabled()) {
        const Rect view = overlay.Clip().value_or(Rect{{}, Application::ScreenSize()});
        if (Touches(graphic->ScreenBounds(), view)) graphic->Paint(overlay, opacity, canvasScale);
    }
    for (const Ref<SceneObject>& child : object.Children()) PaintTree(*child, overlay, opacity, canvasScale);
    overlay.SetClip(outerClip);
}

void PaintCanvases(Overlay& overlay) {
    for (const Ref<Canvas>& canvas : Canvas::Roots()) {
        Guard(canvas, [&] { PaintTree(canvas->Node(), overlay, 1, canvas->ScaleFactor()); });
    }
}

struct Canvases {
    Canvases() { Overlay::OnPaint().Add(&PaintCanvases); }

    List<Ref<Canvas>> enabled;
    Vec2 fittedScreen;
};

PerRun<Canvases> canvases;

} // namespace

// Returns a sorted copy, so a canvas enabled or disabled during a walk over the result does not
// disturb that walk.
List<Ref<Canvas>> Canvas::Roots() {
    List<Ref<Canvas>> roots = canvases->enabled;
    std::erase_if(roots, [](const Ref<Canvas>& canvas) { return !canvas->IsRoot(); });
    std::ranges::sort(
        roots, {}, [](const Ref<Canvas>& canvas) { return std::pair(canvas->order, canvas->InstanceId()); });
    return roots;
}

void Canvas::FollowScreen() {
    // The exchange stores the new size and yields the old one, so the canvases are fitted once for
    // each change.
    if (std::exchange(canvases->fittedScreen, Application::ScreenSize()) == Application::ScreenSize()) return;
    for (const Ref<Canvas>& canvas : Roots()) canvas->FitToScreen();
}

const Canvas& Canvas::Root() const {
    // The search starts at the parent, since from its own object it would find this canvas again.
    const Ref<SceneObject> parent = Node().Parent();
    const Ref<Canvas> outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return outer ? outer->Root() : *this;
}

float Canvas::ScaleFactor() const {
    // A nested canvas takes the scale of its root, whatever scaler it has itself.
    const Ref<CanvasScaler> scaler = Root().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1;
}

void Canvas::OnEnable() {
    canvases->enabled.push_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    canvases->enabled.Remove(this);
}

float CanvasScaler::Match() const {
    const Vec2 screen = Application::ScreenSize();
    if (screen == matchedScreen) return match;
    // Compares the two aspect ratios without dividing. For a reference of 1080 by 1920, a screen
    // of 1920 by 1080 is wider and gives 1, while one of 1080 by 2400 gives 0.
    return screen.x * referenceResolution.y > screen.y * referenceResolution.x ? 1 : 0;
}

void CanvasScaler::SetMatch(float value) {
    match = Clamp01(value);
    matchedScreen = Application::ScreenSize();
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

float CanvasScaler::ScaleFactor() const {
    // A minimised window has no size.
    const Vec2 ratio = glm::max(Application::ScreenSize(), 1.f) / referenceResolution;
    // A weighted geometric mean: ratios of 2 and 0.5 at a match of 0.5 give 1, where a plain
    // average would give 1.25.
    return std::pow(ratio.x, 1 - Match()) * std::pow(ratio.y, Match());
}

void ScreenFitter::Fit() const {
    const Ref<SceneObject> parent = Node().Parent();
    if (!parent) return;
    // Takes the parent's scale and not the widget's own, which this method sets, so that one fit
    // does not feed into the next. A width of 1200 pixels on a screen of 1080 gives 0.9.
    const Vec2 pixels = Rectangle().Size() * Vec2(parent->WorldScale());
    const Vec2 fitting = Application::ScreenSize() / glm::max(pixels, 1.f);
    Node().SetLocalScale(Vec3(std::min({fitting.x, fitting.y, 1.f})));
}

// One enabled group at exactly zero hides the object. Each enabled mask on the way up cuts the
// view further, and the object must still touch what remains.
bool IsOnScreen(SceneObject& object) {
    if (!object.ActiveInHierarchy() || !object.GetComponentInParent<Canvas>()) return false;
    Rect view{{}, Application::ScreenSize()};
    for (Ref<SceneObject> above = object; above; above = above->Parent()) {
        const Ref<CanvasGroup> group = above->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && group->Alpha() == 0) return false;
        const Ref<Mask> mask = above->GetComponent<Mask>();
        if (mask && mask->Enabled()) view = Intersection(view, mask->Rectangle().ScreenRect());
    }
    return Touches(Widget::Of(object).ScreenRect(), view);
}

} // namespace engine

REFLECT(engine::Canvas, engine::WidgetPart) {
    FIELDS(order);
}

REFLECT(engine::CanvasScaler, engine::Component) {
    FIELDS(referenceResolution);
}

REFLECT(engine::CanvasGroup, engine::WidgetPart) {
    FIELDS(alpha, interactable, blocksPointers);
    METHODS(SetAlpha);
}

REFLECT(engine::ScreenFitter, engine::WidgetPart) {}

REFLECT(engine::Mask, engine::WidgetPart) {}

REFLECT(engine::Graphic, engine::WidgetPart) {
    FIELDS(color, blocksPointers);
    METHODS(SetColor);
}
