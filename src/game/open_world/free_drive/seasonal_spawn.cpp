#include "game/open_world/free_drive/seasonal_spawn.hpp"

#include "engine/core/object.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb {

void FtueSeasonalEventSpawn::onStart() {
    // While the event is over its pick-up may only be a blueprint: the garage's shortfall asks for one.
    const bool shown = ZivGameConstants::isRbPCollectible || links::isSeasonalEventOpen();
    if (ZivGameConstants::gameMode != GameMode::FREE_DRIVE || !SeasonalEvent::isFtueDriveDue() || !shown)
        object().setActive(false);
}

} // namespace kb
