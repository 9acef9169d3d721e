#pragma once

#include "game/events/core/event_base.hpp"
#include "game/events/stunt/christmas_data.hpp"
#include "game/events/stunt/christmas_state.hpp"

#include <memory>
#include <string>

namespace kb {

/// The coins of a Christmas hunt: the tuned points by the share of the items collected.
class ChristmasEventResult {
public:
    static int CalculateStars() { return 1; }
    static int CalculateBaseReward(int starCount);
    /// Rounded in single precision, a half to the even number; 9 or less pays the level's token coins instead.
    /// Kept as the run's coins.
    static int CalculateTotalReward(int starCount);
    /// The same for any share: `points` / `maximum` × `collected`.
    static int coinsFor(int points, int maximum, int collected, int tokenCoins);
};

/// A run of a Christmas hunt.
class ChristmasEventManager final : public EventManagerOf<ChristmasEventData> {
public:
    using EventManagerOf::EventManagerOf;
};

using ChristmasEventRegisterManager = EventRegisterManager<ChristmasEventManager, ChristmasEventData>;

/// Starts a Christmas hunt in the player's own car: writes the run's state, and loads the map in the open
/// world's light and the level behind the loading screen.
class ChristmasEventLoader {
public:
    /// False, and logged, for a kind or a level that the data lacks.
    static bool LoadEvent(int eventId, int levelNo, const std::string& source);
    /// Looks up level 1 of the first kind, and does nothing with it.
    static void LoadData();
};

/// The lorry won for every kind of hunt won.
class SpecialEventRewardPopup {
public:
    static bool IsRewardUnlocked();
    static bool IsRewardPopupShown();
    static void setRewardPopupShown(bool shown);
    /// Grants the lorry and its first decal, once.
    static void UnlockReward();
};

namespace ChristmasHunt {

/// The win's bookkeeping: the first win of a kind marks it and counts it, and the tenth kind grants the lorry.
/// True when this win granted it.
bool bookWin(const std::string& kindName);

} // namespace ChristmasHunt

} // namespace kb
