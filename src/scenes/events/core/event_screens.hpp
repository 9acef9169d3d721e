#pragma once

#include "engine/ui/caption.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/sprite.hpp"

#include <array>
#include <vector>

namespace kb {
class SpecialEventInterimScreen;
struct TripWinUI;
} // namespace kb

namespace kb::scenes {

/// What a kind shows on the results that end its level: a title over the stars, and a card of its lines and total,
/// from which the coins fly.
struct EventResultsParts {
    ui::Node titles;
    ui::Caption heading;
    ui::Node lines;
    Ref<ui::Text> total;
    /// What stands beside the card's heading, such as a button that tells how the stars are won.
    std::vector<ui::Node> beside = {};
    /// Panels over the screen that its parts open.
    std::vector<ui::Node> overlays = {};
    /// The card offers the reward again for a video.
    bool multiplier = true;
    /// The words of the way back to the map.
    const char* backToMap = "EventResults.BackToCity";
    /// A first step: once the results have landed its Continue runs this, which shows the ways on
    /// (`InterimScreen::ShowWaysOn`); null for the ways on at once.
    void (*continueStep)(SpecialEventInterimScreen& screen) = nullptr;
};

/// How wide the lines of an event's results' card stand.
inline constexpr float kResultsLineWidth = 360;
/// A line of an event's results: what it is, and its coins.
ui::Node fareLine(const ui::Node& what, ui::Sprite sprite, Color tint, Ref<ui::Text>& value, Color valueColor = kWhite);
/// A trip's lines: its fare, what the damage and the rules cost, and the total.
ui::Node tripFare(TripWinUI& lines);
/// A trip's greeting over its stars, one for three, two and one star.
ui::Node tripGreetings(SpecialEventInterimScreen& screen, const std::array<const char*, 3>& byStars);
/// The last line of an event's results: "Total", and the coins that the text of that name shows.
ui::Node totalLine(const char* name, Ref<ui::Text>& value);

/// Builds an event's results into `root`, which holds its `SpecialEventInterimScreen`.
void buildEventInterimScreen(Object& root, const EventResultsParts& parts);

/// Defines the templates of the screens that end an event's level (its results and its revive panel) and the shared
/// intro.
void registerEventScreens();

} // namespace kb::scenes
