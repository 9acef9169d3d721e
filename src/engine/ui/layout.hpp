#pragma once

#include "engine/ui/element.hpp"

namespace kb::ui {

enum class Flow {
    Row,
    Column,
    Grid,
    Stack ///< one over another
};

struct Arrangement {
    Flow flow = Flow::Column;
    Vec2 spacing{0};
    Insets padding;
    /// Where the children gather when there is room to spare.
    Vec2 align = Anchor::Centre;
    Vec2 cellSize{100};
    /// Cells across a grid; 0 for as many as fit.
    int columns = 0;
};

/// Places its object's active children in a row, a column or a grid.
class Layout final : public Component {
public:
    explicit Layout(const Arrangement& arrangement = {}) : arrangement_(arrangement) {}

    const Arrangement& arrangement() const { return arrangement_; }
    /// The arrangement, to be changed at once.
    Arrangement& arrange();

private:
    void onEnable() override { invalidateLayout(object()); }
    void onDisable() override { invalidateLayout(object()); }

    Arrangement arrangement_;
};

/// Gives every active element under `parent` its rectangle; `area` is the parent's own.
void layOutChildren(Object& parent, const Rect& area);

} // namespace kb::ui
