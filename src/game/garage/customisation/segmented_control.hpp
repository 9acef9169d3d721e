#pragma once

#include "engine/core/event.hpp"
#include "engine/core/template.hpp"

namespace kb {

class CustomOptionButton;

/// A palette: a row of segments made from one template, each a button that carries a `CustomOptionButton`, of which
/// at most one is selected.
class SegmentedControl : public Component {
public:
    /// What each segment is made from.
    Template segmentTemplate;
    /// Where the segments go; the palette shows and hides it.
    Ref<Object> container;
    /// A segment became the selected one, by a tap or by `selectedSegmentIndex`.
    Event<int> onValueChanged;

    /// Shows `count` segments, reusing those made before, each numbered by its place; hides the rest. A paint swatch
    /// takes its colour of the palette of the car on show.
    void InstantateSegments(int count);
    void EnableParent();
    void DisableParent();

    int segmentCount() const { return count_; }
    int selectedSegmentIndex() const { return selected_; }
    /// Clamped to -1 .. count - 1; -1 leaves none selected. A change raises `onValueChanged`.
    void selectedSegmentIndex(int index);
    /// The option button of the selected segment, or null.
    CustomOptionButton* selectedSegment() const;
    CustomOptionButton* segment(int index) const;

private:
    void tapped(int index);

    std::vector<Ref<Object>> made_;
    int count_ = 0;
    int selected_ = -1;
};

} // namespace kb
