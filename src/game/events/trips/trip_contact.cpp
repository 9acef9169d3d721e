/*
 * Takes one life for a knocked pedestrian, refreshes the health display and leaves the loss to a
 * delayed check.
 */
#include "game/events/trips/trip_contact.hpp"

#include <algorithm>

#include "game/data/game_constants.hpp"
#include "game/data/saved_offers.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"

namespace kb {

namespace {
// Seconds from the hit to the check whether it was the last life.
constexpr float kLoseCheckDelay = 0.5f;
} // namespace

bool tripPedestrianHit(GameManager& level, Object& other) {
    if (!other.hasTag(ContactTag::kPedestrian)) return false;
    if (!ZivGameConstants::isUnlimitedHealthPackPurchased) level.mCurrentDamage = std::max(level.mCurrentDamage - 1, 0);
    HudLink::showHealth(true);
    level.invoke("PedestrianHit", kLoseCheckDelay, [&level] {
        // Both values are read when the check runs, not at the hit, so a revive that is on by then
        // keeps the level from being lost.
        if (level.mCurrentDamage < 1 && !GameConstants::isReviveOn)
            level.currentGameState = GameManager::AllGameStates::GAMELOSE;
    });
    return true;
}

} // namespace kb
