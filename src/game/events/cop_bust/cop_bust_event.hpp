#pragma once

#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/core/event_base.hpp"

#include <memory>
#include <string>

namespace kb {

/// A chase's stars and coins, by how it ended: a bust is 3 stars and 300, an escape 1 star and 150.
class CopBustEventResult {
public:
    /// Also kept as the run's stars of the event.
    static int CalculateStars();
    /// By how the chase ended, whatever it is told.
    static int CalculateTotalReward(int starCount);
    static int CalculateBaseReward(int starCount);
};

/// A run of a chase.
class CopBustEventManager final : public EventManagerOf<CopBustEventData> {
public:
    using EventManagerOf::EventManagerOf;
};

/// Holds the chases registered since the game started; the last one's record is what the chase's level reads.
using CopBustEventRegisterManager = EventRegisterManager<CopBustEventManager, CopBustEventData>;

/// Starts a chase: its police car and run state, then the map and the chase's scene behind the loading screen.
class CopBustEventLoader {
public:
    /// False, with a warning, for a chase that the collection lacks.
    static bool LoadEvent(int eventId, const std::string& source);

    /// The chases are played at dusk.
    static constexpr LightMode lightMode = LightMode::Dusk;
};

/// What the in-level screens do with a chase.
namespace CopBustScreens {
/// The intro of the next chase of the order, over free drive: from a marker, and from the chase's win screen.
void LoadCopBustLevel(const std::string& source);
void LaunchCopBustLevel(const std::string& source);
/// Starts that chase: its run registered, then loaded.
void LoadCopBustEvent(int eventId);
/// Starts the chase after that one; after the last, the first.
void LoadNextCopBustEvent(int eventId);
/// Leaves the intro, or the end of a chase for free drive; the car and the ad break go on.
void RejectCopBustEvent(int eventId);
/// The end of the chase's slow motion: the win screen after a bust, the loss screen after an escape.
void ShowCopBustEventWinInterim();
void ShowCopBustEventLevelLoss();
} // namespace CopBustScreens

/// Defines the chase's kind of level, its intro for the menus and its record for the reports.
void registerCopBust();

} // namespace kb
