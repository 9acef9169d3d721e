/*
 * Loads the game-over scene on start, and gives developers a delayed car readout and a scene
 * reload.
 */
#include "game/results/interim_companions.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_garage.hpp"
#include "game/results/interim_screen.hpp"

namespace kb {

void InterimAdManager::CheckforInterstitialAds() { SceneManager::load("GameOver"); }

void InterimTester::onStart() {
    invoke("ShowInfo", 1, [this] {
        // The text shows the saved number plus one, so 0 reads as 1.
        if (InterimScreen::instance && testinfo)
            testinfo->setText("Garage Car No: " + std::to_string(ZivGameConstants::CarUnlockPopUpNumber + 1));
    });
}

void InterimTester::SimulateInterim() { SceneManager::load(SceneManager::active().name()); }

} // namespace kb
