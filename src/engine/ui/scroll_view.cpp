/*
 * Scrolls content by its anchored position. A drag moves it directly and the wheel adds velocity;
 * the late update then either measures the drag's speed or, with no drag, coasts on that velocity
 * and springs back past an end. These paths and the jumps to a position all end in `moveContent`,
 * which keeps the exact position apart from the pixel-stepped one on show. Calls that position the
 * content need `content` to be set.
 */
#include "engine/ui/scroll_view.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pen.hpp"

namespace kb::ui {
namespace {

constexpr float kSpeedLeftAfterASecond = 0.06f;
constexpr float kRestingSpeed = 4;
constexpr float kSpringSeconds = 0.1f;
constexpr float kPullPastEnd = 0.35f;
constexpr float kSpeedSmoothing = 14; // a second
constexpr float kWheelSpeed = 420;    // for each notch

} // namespace

ScrollView::ScrollView() { color = kWhite.withAlpha(0.3f); }

Rect ScrollView::range() const {
    const Rect window = object().require<Element>().rect();
    // Taking the anchored position out leaves the place where the content rests at zero, so the
    // limits do not shift as it scrolls.
    const Vec2 home = Vec2(content->object().localPosition()) - content->anchoredPosition();
    const Rect resting = moved(content->assignedRect(), home);
    // Content that is smaller than the window stays where it rests.
    return {glm::min(window.max - resting.max, 0.0f) * axes(), glm::max(window.min - resting.min, 0.0f) * axes()};
}

Vec2 ScrollView::normalizedPosition() const {
    const Rect limits = range();
    const Vec2 position = content->anchoredPosition();
    // The limits are swapped because moving the content up shows its lower part: the greatest
    // position is 0 and the least is 1.
    return {inverseLerp(limits.max.x, limits.min.x, position.x), inverseLerp(limits.max.y, limits.min.y, position.y)};
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    const Rect limits = range();
    velocity = {};
    moveContent(glm::mix(limits.max, limits.min, glm::clamp(position, 0.0f, 1.0f)));
}

void ScrollView::centreOn(const Object& item) {
    const Rect limits = range();
    // An item 150 below the centre gives -150, and subtracting that moves the content up by 150.
    const Vec2 offCentre =
        Vec2(object().inverseTransformPoint(item.position())) - object().require<Element>().rect().centre();
    const Vec2 wanted = content->anchoredPosition() - offCentre * axes();
    velocity = {};
    moveContent(bounded ? glm::clamp(wanted, limits.min, limits.max) : wanted);
}

Vec2 ScrollView::exactPosition() const {
    // Put somewhere else by anyone but the window, the content is where it was put.
    const Vec2 now = content->anchoredPosition();
    // An exact comparison works since `shown_` is the very value that `moveContent` handed to the
    // content.
    return now == shown_ ? exact_ : now;
}

Vec2 ScrollView::unitsPerPixel() const {
    const auto& window = object().require<Element>();
    const Vec2 origin = window.screenToLocal({0, 0});
    // Differences between two converted points, so the window's own place drops out and its scale
    // remains.
    return {glm::length(window.screenToLocal({1, 0}) - origin), glm::length(window.screenToLocal({0, 1}) - origin)};
}

/// While it glides, the content is shown whole pixels from where it began to move, so that what it holds is drawn
/// at the same place within a pixel in every frame and a picture of it can slide; at rest it is where it is.
void ScrollView::moveContent(Vec2 position, bool gliding) {
    const Vec2 before = exactPosition();
    position = glm::mix(before, position, axes());
    // A call at rest goes on even if the exact position is unchanged, because the content may
    // still be shown a fraction of a pixel away from it.
    if (position == before && (gliding || content->anchoredPosition() == before)) return;
    Vec2 shown = position;
    if (gliding) {
        if (!movedFrom_) movedFrom_ = content->anchoredPosition();
        const Vec2 unit = unitsPerPixel();
        // An axis with no usable scale keeps its exact position. Otherwise, with 0.5 units in a
        // pixel, a start of 10 and a position of 10.6, the offset rounds to 1 pixel and 10.5 is
        // shown.
        for (const int axis : {0, 1})
            if (unit[axis] > 0 && std::isfinite(unit[axis]))
                shown[axis] =
                    (*movedFrom_)[axis] + std::round((position[axis] - (*movedFrom_)[axis]) / unit[axis]) * unit[axis];
    } else {
        movedFrom_.reset();
    }
    // Stored before listeners are told, so that one who asks for the position gets the new one.
    exact_ = position;
    shown_ = shown;
    content->setAnchoredPosition(shown);
    if (position != before) onValueChanged.raise(normalizedPosition());
}

bool ScrollView::takesDrag(Vec2 travel) const {
    return content && (std::abs(travel.x) > std::abs(travel.y) ? horizontal : vertical);
}

void ScrollView::onBeginDrag(const Pointer&) {
    dragging_ = true;
    // The first speed measured in a drag then covers just the movement since it began.
    lastPosition_ = exactPosition();
}

void ScrollView::onDrag(const Pointer& pointer) {
    const auto& window = object().require<Element>();
    const Vec2 step = window.screenToLocal(pointer.position) - window.screenToLocal(pointer.position - pointer.delta);
    const Vec2 from = exactPosition();
    if (!bounded) return moveContent(from + step, true);
    const Rect limits = range();
    // Splits the step into the part inside the limits and the part past them, which counts for
    // 0.35. With a limit of 600, a step of 30 from 590 moves 10 in full and 20 * 0.35 = 7 beyond,
    // to 607.
    const Vec2 withinEnds = glm::clamp(from + step, limits.min, limits.max) - glm::clamp(from, limits.min, limits.max);
    moveContent(from + withinEnds + (step - withinEnds) * kPullPastEnd, true);
}

bool ScrollView::onScroll(float notches) {
    if (!content || range().size() == Vec2(0)) return false;
    // Adds to the velocity, so quick notches build up. A view that scrolls both ways answers the
    // wheel on its vertical axis.
    velocity += (vertical ? Vec2(0, -notches) : Vec2(notches, 0)) * kWheelSpeed;
    return true;
}

void ScrollView::onLateUpdate() {
    const float deltaTime = Time::unscaledDeltaTime();
    if (!content || deltaTime <= 0) return;
    if (itemsAsPictures) pictureItems();
    if (!dragging_) return coast(deltaTime);
    const Vec2 position = exactPosition();
    const Vec2 speed = (position - std::exchange(lastPosition_, position)) / deltaTime;
    // Blends towards the latest speed, so a finger that rests before lifting lets the velocity die
    // down and leaves little to coast on.
    velocity = inertia ? lerp(velocity, speed, deltaTime * kSpeedSmoothing) : Vec2(0);
}

void ScrollView::coast(float deltaTime) {
    Vec2 position = exactPosition();
    const Rect limits = range();
    const Vec2 inside = bounded ? glm::clamp(position, limits.min, limits.max) : position;
    bool springing = false;
    for (const int axis : {0, 1}) {
        // Further than half a unit out, the axis springs back, with `smoothDamp` taking over its
        // velocity. Nearer than that it is set on the limit below and stopped.
        if (std::abs(inside[axis] - position[axis]) > 0.5f) {
            position[axis] = smoothDamp(position[axis], inside[axis], velocity[axis], kSpringSeconds, deltaTime);
            springing = true;
            continue;
        }
        // The power makes the decay independent of the frame rate: after half a second 1000 units
        // a second have dropped to about 245.
        velocity[axis] *= std::pow(kSpeedLeftAfterASecond, deltaTime);
        if (std::abs(velocity[axis]) < kRestingSpeed || inside[axis] != position[axis]) velocity[axis] = 0;
        position[axis] = inside[axis] + velocity[axis] * deltaTime;
    }
    // The first frame with neither spring nor speed is not a glide, which makes the content settle
    // at its exact position.
    moveContent(position, springing || velocity != Vec2(0));
}

void ScrollView::pictureItems() {
    // Runs each frame to catch items added later; an item that has a snapshot keeps its margin.
    for (Object* item : content->object().children())
        if (!item->get<Snapshot>()) item->add<Snapshot>().margin = *itemsAsPictures;
}

void ScrollView::paintOver(Pen& pen, const Rect& rect) {
    if (!content || !bounded) return;
    constexpr float kThickness = 5, kEndGap = 10;
    const int axis = vertical ? 1 : 0;
    const float hidden = range().size()[axis];
    if (hidden < 1) return;

    const float window = rect.size()[axis], track = window - 2 * kEndGap;
    // The mark is to its track as the window is to the whole content: a window of 400 with 600
    // hidden has a track of 380 and a mark of 152.
    const float length = track * window / (window + hidden);
    Rect mark = vertical ? Rect{{rect.max.x - kThickness, 0}, rect.max} : Rect{rect.min, {0, rect.min.y + kThickness}};
    // Replaces the zero that stood in for this axis above. The mark travels by the track less its
    // own length, so it stops at the end gap.
    mark.min[axis] = rect.min[axis] + kEndGap + (track - length) * normalizedPosition()[axis];
    mark.max[axis] = mark.min[axis] + length;
    pen.rect(mark, color, kRound);
}

} // namespace kb::ui
