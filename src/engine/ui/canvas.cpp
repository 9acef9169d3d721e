#include "engine/ui/canvas.hpp"

#include "engine/core/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/flat_renderer.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/caption.hpp"
#include "engine/ui/flat_transform.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/part.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/ui_system.hpp"

namespace kb::ui {

/// What a `StillBehind` compared in the last frame, and its picture of the screen (of the world, for one that holds
/// the world).
struct HeldBehind {
    /// The triangles asked, from the first vertex whose changes could show, each batch's with its texture and the
    /// texture's count of changes.
    struct Batch {
        TexturePtr texture;
        std::uint64_t version;
        std::vector<std::uint32_t> indices;
        bool operator==(const Batch&) const = default;
    };
    std::vector<DrawVertex> vertices;
    std::vector<Batch> batches;
    RenderTexturePtr picture;
    /// The cameras' view of the world when it was compared, for a dimming that holds it only at rest.
    std::uint64_t view = 0;
    /// Whether the picture holds what was compared.
    bool painted = false;
};

HeldBehind& StillBehind::held() {
    if (!held_) held_ = std::make_shared<HeldBehind>();
    return *held_;
}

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

bool isOn(const Component* component);

/// Levels of a pixel by which a change under dimmings may move it and still go unasked.
constexpr float kLevelsUnseen = 2;

/// A dimming over the whole screen met in the list since the world was hidden: the first of its vertices, and the
/// share of what lies under it that still shows through it.
struct Dimming {
    std::size_t firstVertex;
    float shows;
};
std::vector<Dimming> dimmings;
/// The dimmings met in this frame's list and in the last's, in order. Only the last of them shows from its picture,
/// one picture for all: a dimming under another that did would change what the other's is painted from.
std::vector<const StillBehind*> met, metBefore;

/// What was drawn before a widget that hides it is dropped.
void dropWhatIsHidden(const Object& object, const Pen& pen, const Rect& rect) {
    if (!cover.list) return;
    const auto* hides = partOf<HidesWorld>(object);
    if (!hides || !hides->enabled() || !pen.hidesAllOf(rect, *cover.list, cover.screen)) return;
    cover.found = true;
    const std::optional<Rect> clip = cover.list->clip();
    cover.list->clear();
    cover.list->setClip(clip);
    dimmings.clear();
}

bool sameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

/// Over the world, the dimming that was painted from `firstVertex` on: once it has come out the same in two frames
/// running, a picture of the world as drawn in that frame is taken, and from the next the list is drawn over it in
/// place of the world until the dimming changes; or, if it holds the world only `atRest`, until the view moves.
void holdTheWorld(DrawList& list, HeldBehind& held, std::size_t firstVertex, bool atRest) {
    if (atRest) {
        // A view on the move is not told to draw the world whole: it may never stand.
        const std::uint64_t view = viewOfTheWorld();
        if (view != held.view) {
            held = {};
            held.view = view;
            return;
        }
    }
    const std::span<const DrawVertex> own = list.vertices().subspan(firstVertex);
    const bool same = std::ranges::equal(own, held.vertices, sameVertex);
    if (!same || !held.picture) {
        if (!same) held = {.view = held.view};
        held.vertices.assign(own.begin(), own.end());
        if (same)
            held.picture = pictureOfTheWorld();
        else
            expectPictureOfTheWorld(); // should it come out the same in the next frame
        return;
    }
    // The widgets go over the picture in the same list, which keeps noting its shapes if it was told to: the screen's
    // overlay is then drawn again only where it changed.
    const DrawList widgets = list;
    const std::optional<Rect> clip = list.clip();
    list.clear();
    list.addRect(cover.screen, Pixel{255, 255, 255, 255}, held.picture);
    list.coverOpaque(cover.screen);
    Pen(list, Mat3(1)).addPainted(widgets, Vec2(0), 1);
    list.setClip(clip);
    cover.found = true;
    dimmings.clear();
}

/// After a `StillBehind` has painted itself from `firstVertex` on: the list so far replaced by a picture of it, once it
/// has come out the same in two frames running, in all that could show.
void showFromPicture(const Object& object, const Pen& pen, const Rect& rect, std::size_t firstVertex) {
    auto* marker = partOf<StillBehind>(object);
    if (!isOn(marker)) return;
    DrawList& list = *cover.list;
    HeldBehind& held = marker->held();
    const std::span<const DrawVertex> all = list.vertices();
    // A plain dimming of the whole screen, one opacity all over, over what hides the world.
    const bool plain =
        all.size() > firstVertex && std::all_of(all.begin() + firstVertex, all.end(), [&](const DrawVertex& vertex) {
            return vertex.color.a == all[firstVertex].color.a;
        });
    const bool clipped =
        list.clip() && !(list.clip()->contains(cover.screen.min) && list.clip()->contains(cover.screen.max));
    const bool overTheWorld = !cover.found;
    using Hold = StillBehind::Hold;
    if ((overTheWorld && marker->holds == Hold::Changes) || !plain || clipped ||
        !pen.hidesAllOf(rect, list, cover.screen)) {
        held = {};
        return;
    }
    dimmings.push_back({firstVertex, 1 - all[firstVertex].color.a / 255.0f});
    met.push_back(marker);
    if (metBefore.empty() || metBefore.back() != marker) {
        held = {};
        return;
    }
    const bool holdsTheWorld = marker->holds == Hold::World || marker->holds == Hold::WorldAtRest;
    if (overTheWorld && holdsTheWorld) return holdTheWorld(list, held, firstVertex, marker->holds == Hold::WorldAtRest);

    // From the last dimming down, the first vertex under which nothing can show by more than the levels unseen.
    std::size_t asked = marker->holds == Hold::All ? firstVertex : 0;
    float shows = 1;
    for (auto dimming = dimmings.rbegin(); asked == 0 && dimming != dimmings.rend(); ++dimming) {
        shows *= dimming->shows;
        if (shows * 255 <= kLevelsUnseen) {
            asked = dimming->firstVertex;
            break;
        }
    }
    std::vector<DrawVertex> vertices(all.begin() + static_cast<std::ptrdiff_t>(asked), all.end());
    std::vector<HeldBehind::Batch> batches;
    bool pending = false;
    for (const DrawList::Batch& batch : list.batches()) {
        HeldBehind::Batch seen{batch.texture, batch.texture ? batch.texture->version() : 0, {}};
        for (const std::uint32_t index : batch.indices)
            if (index >= asked) seen.indices.push_back(static_cast<std::uint32_t>(index - asked));
        if (seen.indices.empty()) continue;
        const auto* picture = dynamic_cast<const RenderTexture*>(batch.texture.get());
        pending = pending || (picture && picture->paintOnFirstUse);
        batches.push_back(std::move(seen));
    }
    const bool same = !pending && batches == held.batches && std::ranges::equal(vertices, held.vertices, sameVertex);
    if (!same) {
        held.vertices = std::move(vertices);
        held.batches = std::move(batches);
        held.painted = false;
        return;
    }
    const IVec2 pixels(glm::round(cover.screen.size()));
    if (!held.painted) {
        DrawList whole;
        if (overTheWorld) {
            // The world as it is drawn in this frame, with the widgets over it.
            whole.addRect(cover.screen, Pixel{255, 255, 255, 255}, pictureOfTheWorld());
            Pen(whole, Mat3(1)).addPainted(list, Vec2(0), 1);
        } else {
            whole = list;
        }
        if (held.picture && held.picture->width() == pixels.x && held.picture->height() == pixels.y)
            paintFlatPictureAgain(*held.picture, std::move(whole));
        else
            held.picture = flatPicture(std::move(whole), pixels);
        held.painted = true;
    }
    cover.found = true;
    const std::optional<Rect> clip = list.clip();
    list.clear();
    list.addRect(cover.screen, Pixel{255, 255, 255, 255}, held.picture);
    list.coverOpaque(cover.screen);
    list.setClip(clip);
    dimmings.clear();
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
    const std::size_t firstVertex = cover.list ? cover.list->vertices().size() : 0;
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
    if (seen && cover.list && stillsOpen == 0) showFromPicture(object, pen, rect, firstVertex);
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
    dimmings.clear();
    metBefore = std::exchange(met, {});
    for (Canvas* canvas : uiSystem().shownCanvases())
        if (canvas->mode == Canvas::Mode::Overlay) canvas->paint(list);
    cover.list = nullptr;
}

bool worldHidden() { return cover.found; }

} // namespace kb::ui
