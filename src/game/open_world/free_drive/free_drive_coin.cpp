/*
 * Keeps the coin floater hidden from the start, then fills its text, animates it and chimes on
 * request.
 */
#include "game/open_world/free_drive/free_drive_coin.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/open_world/free_drive/free_drive_state.hpp"

#include <fmt/format.h>

namespace kb {

void FreeDriveCoin::onStart() {
    if (!instance) instance = this;
    setActiveIfAny(shown, false);
}

void FreeDriveCoin::PlayCoinAnimation() {
    // Read at the call, so the pick-up must store its amount first: 50 gives "+50 COINS".
    if (myText) myText->setText(fmt::format("+{} COINS", freeDriveState().FreeDrive_Coin_Collection));
    if (myAnimator) myAnimator->setTrigger(kTrigger);
    if (takeSound) takeSound->play();
}

} // namespace kb
