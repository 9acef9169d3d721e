/*
 * Shared checks and endings of the road rules, which reach the level through the global
 * GameManager and the player through HudLink. A breach redraws the health and then tests for a
 * loss, so a rule that takes health itself must do so before it calls breach.
 */
#include "game/level/rules/breach.hpp"

#include "engine/physics/collider.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/unicode.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb::Rules {

bool isPlayer(const Collider& collider) { return collider.hasTag(ZivGameConstants::PLAYER_TAG); }

VehicleControl* vehicleOf(const Collider& collider) { return collider.object().getInParent<VehicleControl>(); }

bool areWaived() { return GameConstants::ComboPurchased; }

void setNoticeTime(int seconds) {
    if (GameManager::gameManager) GameManager::gameManager->notificationTime = seconds;
}

void notice(const std::string& words, CharacterFaceType face) { HudLink::notice(words, face); }

void verdict(const std::string& words, bool followed) { HudLink::showVerdict(words, followed); }

void academyVerdict(const std::string& key, bool followed) {
    verdict(ui::withCasing(Localisation::text(key), ui::Casing::UpperCase), followed);
}

void refreshHealth() { HudLink::showHealth(false); }

void testLoss() {
    GameManager* level = GameManager::gameManager.get();
    // The count is of health left, whatever its name says: 1 plays on, 0 loses.
    if (level && level->mCurrentDamage < 1 && !GameConstants::isReviveOn)
        level->currentGameState = GameManager::AllGameStates::GAMELOSE;
}

void breach(bool fatal) {
    // Emptied first, so that the redraw and the loss test both see the 0.
    if (fatal && GameManager::gameManager) GameManager::gameManager->mCurrentDamage = 0;
    refreshHealth();
    testLoss();
}

} // namespace kb::Rules
