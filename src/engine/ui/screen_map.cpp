/*
 * Flattens the shown canvases into a list of entries, parents before children, gathering
 * transform, clip, fading and locks on the way down. Hit tests read the list from its end, so that
 * what lies in front is met first, and a press then climbs from the hit object to the nearest one
 * that takes it. Entries hold plain pointers into the object tree and copies of its state, so a
 * map is out of date once the tree changes.
 */
#include "engine/ui/screen_map.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/flat_transform.hpp"
#include "engine/ui/part.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_system.hpp"

namespace kb::ui {
namespace {

bool blocksTouches(const Object& object) {
    return std::ranges::any_of(object.getAll<Graphic>(),
                               [](const Graphic* graphic) { return graphic->enabled() && graphic->blocksPointer; });
}

/// How much of the object the decorators that hide it from touches let show, as a frame would paint it.
float touchAlphaOf(const Object& object) {
    Look look;
    for (const auto& component : object.components())
        if (const auto* decorator = dynamic_cast<const Decorator*>(component.get());
            decorator && component->enabled() && decorator->hidesFromTouches())
            decorator->decorate(look);
    return look.alpha;
}

// A widget scaled to nothing has a determinant of 0; it is turned away before its matrix is
// inverted, which would give no usable point.
bool isHit(const ScreenMap::Entry& entry, Vec2 onCanvas) {
    // What is painted out, faded by a group or a flourish, is not there for the player to touch.
    if (!entry.blocksPointer || entry.touchAlpha < kInvisibleAlpha || !entry.clip.contains(onCanvas) ||
        glm::determinant(entry.toCanvas) == 0)
        return false;
    const Vec2 local = transformPoint(glm::inverse(entry.toCanvas), onCanvas);
    // Widens a small widget to the touch target around its centre, in its own units. Only controls
    // profit from the extra margin, as other widgets must also pass the test against their real
    // rectangle below. The clip has been checked already, so the margin does not reach out of a
    // scroll view.
    if (!around(entry.rect.centre(), glm::max(entry.rect.size(), theme::kTouchTarget)).contains(local)) return false;
    if (entry.object->get<Control>()) return true;
    return entry.rect.contains(local) && (blocksTouches(*entry.object) || !handlersOf(*entry.object).empty());
}

Object* nearestTakingPresses(Object* object) {
    while (object && std::ranges::none_of(handlersOf(*object), &PointerHandler::takesPresses))
        object = object->parent();
    return object;
}

} // namespace

std::vector<PointerHandler*> handlersOf(const Object& object) {
    std::vector<PointerHandler*> handlers;
    for (const auto& component : object.components())
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get()); handler && component->enabled())
            handlers.push_back(handler);
    return handlers;
}

Rect ScreenMap::Entry::unclipped() const { return transformBounds(toCanvas, rect).intersection(clip); }

bool ScreenMap::Entry::isVisible() const {
    constexpr float kFadedOut = 0.01f;
    // What its decorators paint out is not drawn, however opaque its groups leave it.
    return alpha > kFadedOut && touchAlpha >= kInvisibleAlpha && !unclipped().empty() &&
           canvas->canvasToScreen(unclipped().centre());
}

bool ScreenMap::Entry::isLocked() const {
    const auto* control = object->get<Control>();
    return !interactable || (control && !(control->interactable && control->enabled()));
}

ScreenMap::ScreenMap() {
    for (Canvas* canvas : uiSystem().shownCanvases()) {
        // The layout has to be settled before any assigned rectangle is read, here or further
        // down.
        canvas->updateLayout();
        add(canvas->object(), {.canvas = canvas, .clip = canvas->object().require<Element>().assignedRect()});
    }
}

// `entry` is a copy, so what is changed here reaches this object and its descendants but not its
// siblings.
void ScreenMap::add(Object& object, Entry entry) {
    if (const auto* canvas = partOf<Canvas>(object); canvas && !canvas->enabled()) return;
    if (const auto* group = partOf<CanvasGroup>(object); group && group->enabled()) {
        // Nested groups add up: two at 0.5 leave 0.25. A lock or a let-through from one group
        // cannot be undone by a group inside it.
        entry.alpha *= group->alpha;
        entry.interactable &= group->interactable;
        entry.blocksPointer &= group->blocksPointer;
    }
    entry.touchAlpha *= touchAlphaOf(object);
    // An object without an element gets no entry, yet its children are still walked with the state
    // gathered so far.
    if (const auto* element = partOf<Element>(object)) {
        entry.object = &object;
        entry.rect = element->assignedRect();
        entries_.push_back(entry);
        // Narrowed after the entry is stored, so the object itself keeps its parent's clip and
        // just its descendants get the tighter one.
        if (element->clipsChildren) entry.clip = entry.unclipped();
    }
    // Kept aside because the loop overwrites `entry.toCanvas`; without it each child would inherit
    // the transforms of the siblings before it.
    const Mat3 toCanvas = entry.toCanvas;
    for (Object* child : object.children()) {
        if (!child->activeSelf()) continue;
        entry.toCanvas = toCanvas * flatTransform(*child);
        add(*child, entry);
    }
}

const ScreenMap::Entry* ScreenMap::find(const Object* object) const {
    const auto found = std::ranges::find(entries_, object, &Entry::object);
    return found == entries_.end() ? nullptr : &*found;
}

Object* ScreenMap::hitAt(Vec2 screenPoint) const {
    const Canvas* canvas = nullptr;
    std::optional<Vec2> onCanvas;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        // Converts the point again only when the walk passes to another canvas. `canvas` starts as
        // null, so the first entry does it too.
        if (std::exchange(canvas, entry->canvas) != entry->canvas) onCanvas = canvas->screenToCanvas(screenPoint);
        if (onCanvas && isHit(*entry, *onCanvas)) return entry->object;
    }
    return nullptr;
}

Object* ScreenMap::pressTarget(Object* hit) const {
    // `find` gives null when no object up the tree takes presses. A locked target ends the search:
    // the press is not passed on to a parent.
    const Entry* target = find(nearestTakingPresses(hit));
    return target && !target->isLocked() ? target->object : nullptr;
}

std::optional<Vec2> ScreenMap::reachablePoint(const Object& widget) const {
    const Entry* entry = find(&widget);
    if (!entry || !entry->isVisible()) return std::nullopt;
    const Object* wanted = nearestTakingPresses(entry->object);
    const Rect area = entry->unclipped();
    // Tries the middle, then points towards the four sides, so a widget with its centre covered
    // can still be reached. In an area 200 wide the second spot is 30 from the left edge.
    for (const Vec2& spot : {Vec2(0.5f), Vec2(0.15f, 0.5f), Vec2(0.85f, 0.5f), Vec2(0.5f, 0.15f), Vec2(0.5f, 0.85f)}) {
        const std::optional<Vec2> point = entry->canvas->canvasToScreen(area.min + area.size() * spot);
        const Object* target = point ? pressTarget(hitAt(*point)) : nullptr;
        // When neither the widget nor a parent takes presses, `wanted` is null and a press that
        // lands on something beneath the widget in the tree will do.
        if (target && (wanted ? target == wanted : target->isUnder(widget))) return point;
    }
    return std::nullopt;
}

} // namespace kb::ui
