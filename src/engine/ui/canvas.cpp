#include "engine/ui/canvas.hpp"

#include "engine/core/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/flat_renderer.hpp"
#include "engine/ui/caption.hpp"
#include "engine/ui/flat_transform.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/part.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/ui_system.hpp"

namespace kb::ui {
namespace {

constexpr int kAfterCameraRigs = 1000;
/// Nobody knows how large a world canvas will be seen, so its words are made this fine.
constexpr float kWorldPixelsPerUnit = 1.5f;

/// Nothing if a canvas on the object hides it.
std::optional<Look> lookOf(const Object& object) {
    Look look;
    for (const auto& component : object.components()) {
        if (!component->enabled()) {
            if (typeid(*component) == typeid(Canvas)) return std::nullopt;
        } else if (const auto* decorator = dynamic_cast<const Decorator*>(component.get())) {
            decorator->decorate(look);
        }
    }
    return look;
}

/// The list of the screen's overlay while `draw` fills it, and whether it has met a widget that hides the world.
struct ScreenCover {
    DrawList* list = nullptr;
    Rect screen;
    bool found = false;
} cover;

/// What was drawn before a widget that hides it is dropped.
void dropWhatIsHidden(const Object& object, const Pen& pen, const Rect& rect) {
    if (!cover.list) return;
    const auto* hides = partOf<HidesWorld>(object);
    if (!hides || !hides->enabled() || !pen.hidesAllOf(rect, *cover.list, cover.screen)) return;
    cover.found = true;
    const std::optional<Rect> clip = cover.list->clip();
    cover.list->clear();
    cover.list->setClip(clip);
}

/// The widgets that `DrawnOnTop` holds back while a tree is drawn, with the pens that reached them.
struct Lifted {
    const Object* object;
    Pen pen;
};
std::vector<Lifted> lifted;
/// Inside a snapshot, whose picture may be drawn again without its tree, nothing is held back.
int stillsOpen = 0;

bool isOn(const Component* component) { return component && component->enabled(); }

void paintTree(const Object& object, const Pen& ownPen, bool mayLift = true);

/// Draws, in order, what was held back since the list had `from` entries.
void paintLifted(std::size_t from) {
    while (lifted.size() > from) {
        const Lifted next = lifted[from];
        lifted.erase(lifted.begin() + static_cast<std::ptrdiff_t>(from));
        paintTree(*next.object, next.pen, false);
    }
}

void paintTree(const Object& object, const Pen& ownPen, bool mayLift) {
    if (mayLift && stillsOpen == 0 && isOn(partOf<DrawnOnTop>(object))) {
        lifted.push_back({&object, ownPen});
        return;
    }
    const std::optional<Look> look = lookOf(object);
    if (!look || look->alpha < kInvisibleAlpha) return;
    const auto* element = partOf<Element>(object);
    const Rect rect = element ? element->assignedRect() : Rect{};
    Pen pen = ownPen.decorated(*look, rect.centre());
    if (element) dropWhatIsHidden(object, pen, rect);

    constexpr float kOverhang = 48; // shadows and glows reach this far outside a widget
    const bool seen = element && pen.reaches(grown(rect, kOverhang));
    std::vector<Graphic*> graphics;
    if (seen) graphics = object.getAll<Graphic>();
    std::erase_if(graphics, [](const Graphic* graphic) { return !graphic->enabled(); });

    const auto paintAll = [&](Pen& pen) {
        for (Graphic* graphic : graphics) guarded(graphic, [&] { graphic->paintKept(pen, rect); });
        const Pen inner = element && element->clipsChildren ? pen.clipped(rect) : pen;
        for (const Object* child : object.children())
            if (child->activeSelf()) paintTree(*child, inner.transformed(flatTransform(*child)));
        for (Graphic* graphic : graphics) graphic->paintOver(pen, rect);
    };
    const std::size_t liftedBefore = lifted.size();
    auto* snapshot = seen ? partOf<Snapshot>(object) : nullptr;
    if (snapshot && snapshot->enabled()) {
        ++stillsOpen;
        const auto drawnFrom = snapshot->drawnFrom ? std::optional(snapshot->drawnFrom()) : std::nullopt;
        pen.still(rect, snapshot->margin, snapshot->picture(), paintAll, snapshot->largest, drawnFrom);
        --stillsOpen;
    } else {
        paintAll(pen);
    }
    if (isOn(partOf<OnTopLayer>(object))) paintLifted(liftedBefore);
}

} // namespace

Canvas::Canvas(int order, Mode drawnAs) : sortOrder(order), mode(drawnAs) {
    executionOrder = kAfterCameraRigs;
    object().getOrAdd<Element>();
    if (mode == Mode::Overlay) return;
    object().add<FlatRenderer>().paint = [self = Ref<Canvas>(this)](DrawList& list) {
        if (self && self->enabled()) self->paint(list);
    };
}

void Canvas::onAwake() {
    uiSystem().add(*this);
    ui::updateLayout(object());
}

Canvas* Canvas::rootOf(const Object& object) {
    Canvas* outermost = nullptr;
    for (const Object* step = &object; step; step = step->parent())
        if (auto* canvas = partOf<Canvas>(*step)) outermost = canvas;
    return outermost;
}

float Canvas::scaleFactor() const {
    if (mode == Mode::World) return kWorldPixelsPerUnit;
    const Vec2 ratio = Vec2(glm::max(Screen::size(), 1)) / kReferenceSize;
    if (!matchWidthOrHeight) return std::min(ratio.x, ratio.y);
    return std::pow(ratio.x, 1 - *matchWidthOrHeight) * std::pow(ratio.y, *matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    if (mode == Mode::World) return object().require<Element>().placement().size;
    return Vec2(Screen::size()) / scaleFactor();
}

void Canvas::updateLayout() {
    const Vec2 wanted = size();
    if (!layoutStale_ && laidOutVersion_ == object().hierarchyVersion() && laidOutSize_ == wanted &&
        laidOutTranslation_ == translationVersion())
        return;
    layoutStale_ = false;
    laidOutVersion_ = object().hierarchyVersion();
    laidOutSize_ = wanted;
    laidOutTranslation_ = translationVersion();

    auto& element = object().require<Element>();
    element.assign(moved({{}, wanted}, -wanted * element.placement().pivot));
    layOutChildren(object(), element.assignedRect());
    if (auto* renderer = object().get<FlatRenderer>()) renderer->area = element.assignedRect();
}

kb::Camera* Canvas::viewer() const { return camera ? camera.get() : Camera::main(); }

void Canvas::followCamera() {
    const Camera* eye = mode == Mode::Camera ? viewer() : nullptr;
    if (!eye) return;
    const Vec3 centre = eye->viewportToWorld({0.5f, 0.5f, planeDistance});
    const float height = 2 * glm::distance(centre, eye->viewportToWorld({0.5f, 1, planeDistance}));
    object().setPose({centre, eye->object().rotation()});
    object().setLocalScale(Vec3(height / size().y));
}

Mat3 Canvas::overlayTransform() const {
    const Mat3 toPixels = flatTransform(Vec2(Screen::size()) / 2.0f, 0, scaleFactor());
    return mode == Mode::Overlay ? toPixels * flatTransform(object()) : toPixels;
}

std::optional<Vec2> Canvas::screenToCanvas(Vec2 screenPoint) const {
    if (mode != Mode::World) return transformPoint(glm::inverse(overlayTransform()), screenPoint);
    if (!viewer()) return std::nullopt;
    const Ray ray = viewer()->screenToRay(screenPoint);
    const float distance =
        glm::dot(object().position() - ray.origin, object().forward()) / glm::dot(ray.direction, object().forward());
    if (!std::isfinite(distance) || distance < 0) return std::nullopt;
    return Vec2(object().inverseTransformPoint(ray.at(distance)));
}

std::optional<Vec2> Canvas::canvasToScreen(Vec2 point) const {
    if (mode != Mode::World) return transformPoint(overlayTransform(), point);
    if (!viewer()) return std::nullopt;
    const Vec3 pixel = viewer()->worldToScreen(object().transformPoint({point, 0}));
    return pixel.z > 0 ? std::optional(Vec2(pixel)) : std::nullopt;
}

void Canvas::paint(DrawList& list) {
    updateLayout();
    const std::size_t liftedBefore = lifted.size();
    paintTree(object(), mode == Mode::Overlay ? Pen(list, overlayTransform()) : Pen(list, Mat3(1), scaleFactor()));
    paintLifted(liftedBefore);
    list.setClip(std::nullopt);
}

void draw(DrawList& list) {
    cover = {&list, {{0, 0}, Vec2(Screen::size())}, false};
    for (Canvas* canvas : uiSystem().shownCanvases())
        if (canvas->mode == Canvas::Mode::Overlay) canvas->paint(list);
    cover.list = nullptr;
}

bool worldHidden() { return cover.found; }

} // namespace kb::ui
