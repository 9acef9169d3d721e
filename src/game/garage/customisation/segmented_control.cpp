/*
 * Builds a palette's row of segments from a template and tracks which one is selected.
 * `InstantateSegments` numbers the option buttons and connects their taps; a tap or a call to
 * `selectedSegmentIndex` then raises `onValueChanged` for listeners.
 */
#include "game/garage/customisation/segmented_control.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "game/garage/customisation/option_button.hpp"

namespace kb {

void SegmentedControl::InstantateSegments(int count) {
    if (!segmentTemplate) return Log::error("Segment Prefab is not assigned.");
    Object& parent = container ? *container : object();
    // Segments to be reused are hidden too, so that activating them below enables their options
    // again.
    for (const Ref<Object>& made : made_) setActiveIfAny(made, false);
    // Dropping destroyed segments keeps the list free of gaps, which the indexing below relies on.
    std::erase_if(made_, [](const Ref<Object>& made) { return !made; });
    for (int i = 0; i < count; ++i) {
        if (i >= std::ssize(made_)) {
            Object& segment = segmentTemplate.instantiate(&parent);
            segment.setName("Segment " + std::to_string(i + 1));
            segment.setActive(false);
            made_.emplace_back(segment);
        }
        Object& segment = *made_[std::size_t(i)];
        if (auto* option = segment.getInChildren<CustomOptionButton>(Search::IncludeInactive)) {
            // Must precede activation, because the option compares this number with the saved
            // choice when enabled.
            option->setOptionIndex(i);
            // The segment is tapped by its name.
            option->object().setName(segment.name());
        }
        if (auto* button = segment.getInChildren<ui::Button>(Search::IncludeInactive)) {
            // A reused segment is still subscribed; without this a tap would be handled twice.
            button->onTap.unsubscribe(this);
            button->onTap.subscribe(this, [this, i] { tapped(i); });
        }
        // Showing it reads the car's choice and prices afresh.
        segment.setActive(true);
    }
    count_ = count;
    // Shrinking from 6 to 4 clears a selection of 5 without an event, and keeps a selection of 3.
    if (selected_ >= count_) selected_ = -1;
}

void SegmentedControl::EnableParent() { setActiveIfAny(container, true); }
void SegmentedControl::DisableParent() { setActiveIfAny(container, false); }

void SegmentedControl::selectedSegmentIndex(int index) {
    // With 4 segments, 9 becomes 3 and -5 becomes -1. Clearing the selection raises no event.
    index = std::clamp(index, -1, count_ - 1);
    if (index == selected_) return;
    selected_ = index;
    if (index >= 0) onValueChanged.raise(index);
}

// A tap on the selected segment shows its option again.
void SegmentedControl::tapped(int index) {
    selected_ = index;
    onValueChanged.raise(index);
}

CustomOptionButton* SegmentedControl::segment(int index) const {
    // `made_` may hold hidden segments beyond `count_`, so both bounds are checked.
    if (index < 0 || index >= count_ || index >= std::ssize(made_) || !made_[std::size_t(index)]) return nullptr;
    return made_[std::size_t(index)]->getInChildren<CustomOptionButton>(Search::IncludeInactive);
}

CustomOptionButton* SegmentedControl::selectedSegment() const { return segment(selected_); }

} // namespace kb
