#pragma once

#include "engine/ui/pointer.hpp"

#include <cstdint>
#include <map>

namespace kb {
struct Touch;
}

namespace kb::ui {

class ScreenMap;

/// Turns fingers, held keys and the mouse wheel into calls on `PointerHandler`s.
class PointerRouter {
public:
    /// The field that takes typing; while there is one, keys hold no widgets.
    Ref<TextInput> focus;

    void add(Hotkeys& hotkeys) { hotkeys_.emplace_back(hotkeys); }
    void update();
    /// How many taps, by finger or key, have been sent so far: one may have changed what the screen shows.
    std::uint64_t taps() const { return taps_; }

private:
    /// A finger or a key that is down.
    struct Contact {
        Pointer pointer;
        Ref<Object> touched; ///< what it first came down on
        Ref<Object> pressed;
        Ref<Object> dragged;
        Ref<Object> hovered;
        /// Set once the finger has gone past the drag threshold of what it drags.
        bool wandered = false;
    };

    void follow(const Touch& touch);
    void begin(Contact& contact);
    void move(Contact& contact, Vec2 position);
    void beginDragIfDue(Contact& contact);
    static bool pastThreshold(const Contact& contact, const Object& taker);
    void hover(Contact& contact, Object* target);
    void end(Contact& contact, bool mayTap);
    void followKeys();
    void pressWithKey(Key key, const ScreenMap& map);

    std::map<int, Contact> fingers_;
    std::map<Key, Contact> keys_;
    std::vector<Ref<Hotkeys>> hotkeys_;
    std::uint64_t taps_ = 0;
};

} // namespace kb::ui
