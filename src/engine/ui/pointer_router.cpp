/*
 * Turns raw touches, held keys and the wheel into `PointerHandler` calls on the widgets under
 * them. Each `update` follows the touches first, then the keys, then the wheel. A finger or key
 * has a `Contact` that lives from press to release and remembers the widget touched, the one
 * pressed, the one dragged and the one hovered. Both kinds finish in `end`, so handlers see the
 * same closing order whichever began the press. What lies under a point is looked up in a
 * `ScreenMap`.
 */
#include "engine/ui/pointer_router.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen_map.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_system.hpp"

namespace kb::ui {
namespace {

constexpr int kFirstKeyFinger = 1000;

// A handler may destroy the widget, so the target is tested again before each further handler is
// called.
void send(const Ref<Object>& target, void (PointerHandler::*callback)(const Pointer&), const Pointer& pointer) {
    if (!target) return;
    for (PointerHandler* handler : handlersOf(*target))
        if (target) guarded(target.get(), [&] { (handler->*callback)(pointer); });
}

bool canBeHeld(const ScreenMap& map, const Ref<Object>& widget) {
    const ScreenMap::Entry* entry = map.find(widget.get());
    return entry && !entry->isLocked();
}

// Climbs from the object under the pointer towards the root and stops at the first handler that
// uses the notches, so an inner list scrolls before an outer one.
void scroll(float notches) {
    for (const Object* object = ScreenMap().hitAt(Input::pointerPosition()); object; object = object->parent())
        for (PointerHandler* handler : handlersOf(*object))
            if (handler->onScroll(notches)) return;
}

} // namespace

void Hotkeys::onAwake() { uiSystem().router.add(*this); }

void PointerRouter::update() {
    // Loops over a copy, so a handler that changes the input's touches can't disturb the loop.
    for (const Touch& touch : std::vector(Input::Raw::touches())) follow(touch);
    followKeys();
    if (Input::scroll() != 0) scroll(Input::scroll());
}

void PointerRouter::follow(const Touch& touch) {
    if (touch.phase == Touch::Phase::Began)
        return begin(fingers_[touch.finger] = {{touch.finger, touch.position, {}, touch.position}});
    const auto found = fingers_.find(touch.finger);
    // A finger whose start was not seen has no contact, and its touches are ignored.
    if (found == fingers_.end()) return;
    Contact& contact = found->second;

    // A widget that was hidden or locked under the finger is let go without a tap. Clearing
    // `touched` also keeps later moves from starting a drag, since `beginDragIfDue` searches
    // upwards from there.
    if (contact.pressed && !canBeHeld(ScreenMap(), contact.pressed)) {
        end(contact, false);
        contact.touched = nullptr;
    }
    if (touch.position != contact.pointer.position) move(contact, touch.position);
    if (touch.phase != Touch::Phase::Ended) return;
    const ScreenMap map;
    end(contact, map.pressTarget(map.hitAt(touch.position)) == contact.pressed.get());
    fingers_.erase(found);
}

void PointerRouter::begin(Contact& contact) {
    const ScreenMap map;
    contact.touched = map.hitAt(contact.pointer.position);
    contact.pressed = map.pressTarget(contact.touched.get());
    if (focus && contact.pressed.get() != &focus->object()) focus->endEditing();
    for (const Object* object = contact.touched.get(); object; object = object->parent())
        for (PointerHandler* handler : handlersOf(*object)) handler->onTouchedWithin();
    hover(contact, contact.pressed.get());
    send(contact.pressed, &PointerHandler::onPointerDown, contact.pointer);
}

void PointerRouter::move(Contact& contact, Vec2 position) {
    // `exchange` stores the new position and yields the old one: from (100, 50) to (104, 50) the
    // delta is (4, 0).
    contact.pointer.delta = position - std::exchange(contact.pointer.position, position);
    const ScreenMap map;
    hover(contact, map.pressTarget(map.hitAt(position)));
    if (!contact.dragged) beginDragIfDue(contact);
    // Once set, this stays set, so a finger that drags away and comes back still makes no tap.
    if (contact.dragged && !contact.wandered) contact.wandered = pastThreshold(contact, *contact.dragged);
    send(contact.dragged, &PointerHandler::onDrag, contact.pointer);
}

void PointerRouter::beginDragIfDue(Contact& contact) {
    const Vec2 travel = contact.pointer.position - contact.pointer.pressPosition;
    const auto takesIt = [travel](const PointerHandler* handler) { return handler->takesDrag(travel); };
    Object* taker = contact.touched.get();
    while (taker && std::ranges::none_of(handlersOf(*taker), takesIt)) taker = taker->parent();
    if (!taker || !canBeHeld(ScreenMap(), taker)) return;

    // The pressed widget may drag from the first movement, but another one must wait for the
    // threshold. Then the press is ended with `onPointerUp` and cleared, which is why `end` sends
    // no tap later.
    if (taker != contact.pressed.get()) {
        if (!pastThreshold(contact, *taker)) return;
        send(std::exchange(contact.pressed, nullptr), &PointerHandler::onPointerUp, contact.pointer);
    }
    contact.dragged = taker;
    // The `onDrag` that `move` sends next carries this whole travel too, so the deltas of a drag
    // add up to the distance from the press.
    contact.pointer.delta = travel;
    send(contact.dragged, &PointerHandler::onBeginDrag, contact.pointer);
}

bool PointerRouter::pastThreshold(const Contact& contact, const Object& taker) {
    const Vec2 travel = contact.pointer.position - contact.pointer.pressPosition;
    // Scaled from canvas units to pixels: at a threshold of 12 and a scale factor of 2, a travel
    // of 24 pixels is enough.
    return glm::length(travel) >= dragThreshold * Canvas::rootOf(taker)->scaleFactor();
}

void PointerRouter::hover(Contact& contact, Object* target) {
    if (target == contact.hovered.get()) return;
    send(std::exchange(contact.hovered, target), &PointerHandler::onPointerExit, contact.pointer);
    send(contact.hovered, &PointerHandler::onPointerEnter, contact.pointer);
}

// The order is up, tap, end of drag, exit. Each field is cleared before its handler is called, so
// calling this again on the same contact sends nothing twice.
void PointerRouter::end(Contact& contact, bool mayTap) {
    const Ref<Object> pressed = std::exchange(contact.pressed, nullptr);
    send(pressed, &PointerHandler::onPointerUp, contact.pointer);
    // A widget that follows the finger at once, as a wheel does, takes a press that went on to drag as no tap.
    if (mayTap && !contact.wandered && pressed) {
        ++taps_;
        send(pressed, &PointerHandler::onPointerTap, contact.pointer);
    }
    send(std::exchange(contact.dragged, nullptr), &PointerHandler::onEndDrag, contact.pointer);
    hover(contact, nullptr);
}

void PointerRouter::followKeys() {
    std::erase_if(hotkeys_, [](const Ref<Hotkeys>& hotkeys) { return !hotkeys; });
    std::set<Key> wanted;
    // While a text field has the focus no key is wanted, so those already holding a widget are
    // released below.
    for (const Ref<Hotkeys>& hotkeys : hotkeys_)
        for (const Key key : hotkeys->keys)
            if (!focus && hotkeys->activeAndEnabled() && Input::Raw::keyHeld(key)) wanted.insert(key);
    if (wanted.empty() && keys_.empty()) return;

    const ScreenMap map;
    for (auto entry = keys_.begin(); entry != keys_.end();) {
        auto& [key, contact] = *entry;
        const bool reachable = contact.pressed && map.reachablePoint(*contact.pressed);
        if (reachable && wanted.contains(key)) {
            ++entry;
            continue;
        }
        // A tap needs the key itself to have gone up this frame; a press that ends because its
        // `Hotkeys` was disabled gets only `onPointerUp`.
        end(contact, reachable && contact.touched && Input::Raw::keyUp(key));
        entry = keys_.erase(entry);
    }
    for (const Key key : wanted)
        if (!keys_.contains(key)) pressWithKey(key, map);
}

void PointerRouter::pressWithKey(Key key, const ScreenMap& map) {
    // Goes through the entries from last to first, and the first reachable widget with the key
    // gets it alone. If there is none, no contact is made and a key still held is tried again at
    // the next update.
    for (auto entry = map.entries().rbegin(); entry != map.entries().rend(); ++entry) {
        const auto* hotkeys = entry->object->get<Hotkeys>();
        if (!hotkeys || !hotkeys->activeAndEnabled() || std::ranges::count(hotkeys->keys, key) == 0) continue;
        const std::optional<Vec2> point = map.reachablePoint(*entry->object);
        if (!point) continue;

        Contact& contact = keys_[key] = {{kFirstKeyFinger + static_cast<int>(key), *point, {}, *point, key}};
        contact.pressed = map.pressTarget(map.hitAt(*point));
        // A key that was already down holds a pedal as it appears, but is no tap on a new dialog.
        if (Input::Raw::keyDown(key)) contact.touched = contact.pressed;
        return send(contact.pressed, &PointerHandler::onPointerDown, contact.pointer);
    }
}

} // namespace kb::ui
