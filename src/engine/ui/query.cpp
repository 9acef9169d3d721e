/*
 * Answers what is on the screen and where a touch would land. The visibility, hit and reach
 * queries build a ScreenMap for the one call, which also lays out the shown canvases, so a caller
 * with many questions pays for a new map each time. The rectangle query and the scrolling skip the
 * map and work from the widget and its parents.
 */
#include "engine/ui/query.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen_map.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"

namespace kb::ui {

bool isVisible(const Object& widget) {
    const ScreenMap map;
    const ScreenMap::Entry* entry = map.find(&widget);
    return entry && entry->isVisible();
}

std::vector<Object*> visibleWidgets() {
    std::vector<Object*> widgets;
    // The map is declared inside the loop because `entries()` hands out a reference to its member,
    // which has to live until the last pass.
    for (const ScreenMap map; const ScreenMap::Entry& entry : map.entries())
        if (entry.isVisible()) widgets.push_back(entry.object);
    return widgets;
}

std::vector<Text*> visibleTexts() {
    std::vector<Text*> texts;
    for (const Object* widget : visibleWidgets())
        if (auto* text = widget->get<Text>(); text && text->enabled() && text->color.a > 0 && !text->text().empty())
            texts.push_back(text);
    return texts;
}

std::vector<Control*> visibleControls() {
    std::vector<Control*> controls;
    for (const ScreenMap map; const ScreenMap::Entry& entry : map.entries())
        if (auto* control = entry.object->get<Control>(); control && entry.isVisible() && !entry.isLocked())
            controls.push_back(control);
    return controls;
}

std::optional<Rect> screenRect(const Object& widget) {
    const auto* element = widget.get<Element>();
    return element && Canvas::rootOf(widget) ? std::optional(element->screenRect()) : std::nullopt;
}

Object* hitAt(Vec2 screenPoint) { return ScreenMap().hitAt(screenPoint); }

Object* pressTargetAt(Vec2 screenPoint) {
    const ScreenMap map;
    return map.pressTarget(map.hitAt(screenPoint));
}

std::optional<Vec2> reachablePoint(const Object& widget) { return ScreenMap().reachablePoint(widget); }

void scrollIntoView(const Object& widget) {
    // Goes from the innermost view outwards, so an outer view measures the widget where the inner
    // ones have already put it.
    for (const Object* above = widget.parent(); above; above = above->parent())
        if (auto* view = above->get<ScrollView>()) view->centreOn(widget);
}

} // namespace kb::ui
