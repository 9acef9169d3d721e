#pragma once

#include "engine/ui/element.hpp"

namespace kb::ui {

class PointerHandler;

/// Where every widget is at this moment, back to front. Made when needed, and not kept.
class ScreenMap {
public:
    struct Entry {
        Object* object = nullptr;
        const Canvas* canvas = nullptr;
        Mat3 toCanvas{1};
        Rect rect;
        Rect clip; ///< on the canvas
        float alpha = 1;
        /// What its decorators let show of it, but for those that only bring it in.
        float touchAlpha = 1;
        bool interactable = true;
        bool blocksPointer = true;

        /// The part of it that is not clipped away, on the canvas.
        Rect unclipped() const;
        bool isVisible() const;
        /// Whether a group above it, or its own control, is not interactable.
        bool isLocked() const;
    };

    ScreenMap();

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const Object* object) const;
    Object* hitAt(Vec2 screenPoint) const;
    /// The nearest object, from `hit` upwards, that takes presses; null if that one is locked.
    Object* pressTarget(Object* hit) const;
    std::optional<Vec2> reachablePoint(const Object& widget) const;

private:
    void add(Object& object, Entry entry);

    std::vector<Entry> entries_;
};

/// The enabled components of an object that answer touches.
std::vector<PointerHandler*> handlersOf(const Object& object);

} // namespace kb::ui
