#include "game/open_world/free_drive/seasonal_spawn.hpp"

#include "engine/core/object.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb {

void FtueSeasonalEventSpawn::onStart() {
    if (ZivGameConstants::gameMode != GameMode::FREE_DRIVE || !SeasonalEvent::isFtueDriveDue())
        object().setActive(false);
}

} // namespace kb
