#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"

#include <string>
#include <vector>

namespace kb {

/// The open world's item of the right panel: an invitation to drive on from the level end. While the open world is
/// locked it offers a fresh entry pass, which starts with the drive.
class OpenWorldUpsell : public Component {
public:
    Ref<ui::Text> header;
    std::string entryPassKey = "OpenWorldUpsell.EntryPass";
    std::string unlockKey = "OpenWorldUpsell.Unlocked";

    bool isEntryPassUpsell() const { return entryPass_; }

    void Drive();

private:
    void onAwake() override;
    void report(bool tapped) const;
    /// "start_level" of the drive, told as one begun from the level end.
    static void reportStart();

    bool entryPass_ = false;
};

/// A carousel of pictures with a caption and a dot for each, which moves on by itself every two seconds, or by a
/// swipe, the old picture fading to show the next.
class OpenWorldImageChanges : public Component {
public:
    static constexpr float kPeriod = 2;
    static constexpr float kFade = 0.25f;

    std::vector<std::string> pictures;
    std::vector<std::string> itemNameLocalisation;
    Ref<ui::Image> imageSlot, imageTransition;
    Ref<ui::Text> imageType;
    std::vector<Ref<ui::Image>> itemBubbles;
    Color selectedColor{1, 1, 1, 1};
    Color normalColor{1, 1, 1, 1};

    int index() const { return index_; }

    void ImagesChange();
    /// "left" shows the next picture, "right" the one before; either stops at the ends.
    void ImagesChangeViaSwipe(const std::string& swipeDirection);

private:
    void onEnable() override;
    void onDisable() override;

    void showFront(int index);
    Routine TransistionImage(int index);

    int index_ = 0;
    RoutineHandle transition_;
};

} // namespace kb
