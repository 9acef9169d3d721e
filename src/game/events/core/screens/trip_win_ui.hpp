#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"

#include <array>
#include <vector>

namespace kb {

/// A passenger trip's lines on the win screen, which the school trips, the premium rides and the safari's jobs and
/// tours share: a greeting by stars, the fare, what the damage cost, what the rules cost (the school's bonus in its
/// place) and the total.
struct TripWinUI {
    /// Hidden for every other kind.
    Ref<Object> lines;
    /// For three stars, two and one.
    std::vector<Ref<Object>> specialPassengerModeGreetings;
    Ref<ui::Text> finalFare;
    Ref<ui::Text> tripFare;
    Ref<ui::Text> damagePenalty;
    Ref<ui::Text> trafficRulesPenalty;
    Ref<ui::Text> damgePenaltyCountDescription;
    Ref<ui::Text> trafficPenaltyCountDescription;
    /// The rules' line, a premium ride's; the bonus's line, a school trip's.
    Ref<Object> trafficRow;
    Ref<Object> bonusRow;
    Ref<ui::Text> bonus;
    Ref<ui::Text> bonusDescription;
    /// The next button's picture, and its two faces: 0 its own, 1 inside a run of levels, whose list it leads to.
    Ref<ui::Image> nextTripIcon;
    std::array<ui::Sprite, 2> buttonSprite;
};

} // namespace kb
