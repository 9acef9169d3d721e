/*
 * Shows two coin floaters on separate screens and checks that only the first answers to the shared
 * instance, shows the pay and fades. The pay travels through the free-drive state: it is written
 * there first, then PlayCoinAnimation is called, which takes no amount itself.
 */
#include "art/sound/sounds.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/run_state.hpp"
#include "game/open_world/free_drive/free_drive_coin.hpp"
#include "game/open_world/free_drive/free_drive_state.hpp"
#include "scenes/open_world/open_world.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"

namespace kb::scenes {
namespace {

/// The floater chimes with the game's own coin sound.
class CoinFloater : public GameDataTest {
protected:
    CoinFloater() { art::registerSounds(); }
};

// Both are needed: an active widget may still be invisible, as when it is faded out.
bool isShowing(const Object& widget) { return widget.activeInHierarchy() && ui::isVisible(widget); }

TEST_F(CoinFloater, TheFirstFloaterShowsThePayAndFadesAway) {
    Object& first = Object::create("First");
    ui::screen(first, {coinFloater()});
    runFrames();
    Object& second = Object::create("Second");
    ui::screen(second, {coinFloater()});
    runFrames();
    FreeDriveCoin& shown = *FreeDriveCoin::instance;
    FreeDriveCoin& other = *second.getInChildren<FreeDriveCoin>();
    ASSERT_EQ(&shown.object().root(), &first) << "the first to be shown is the one";
    EXPECT_FALSE(shown.shown->activeSelf());

    freeDriveState().FreeDrive_Coin_Collection = 25;
    FreeDriveCoin::instance->PlayCoinAnimation();
    runSeconds(0.4);
    EXPECT_EQ(shown.myText->text(), "+25 COINS");
    EXPECT_TRUE(isShowing(*shown.shown));
    EXPECT_FALSE(other.shown->activeSelf());
    photographScreen("coin_floater");
    runSeconds(2);
    EXPECT_FALSE(shown.shown->activeSelf()) << "it has faded away";

    // A second pick-up before the first has faded starts it again with the new pay.
    FreeDriveCoin::instance->PlayCoinAnimation();
    runSeconds(1.2);
    freeDriveState().FreeDrive_Coin_Collection = 40;
    FreeDriveCoin::instance->PlayCoinAnimation();
    // The first play above was over 2.4 seconds after it began. This check comes 2.4 seconds after
    // the earlier of these two plays, so a floater still active has been started again.
    runSeconds(1.2);
    EXPECT_EQ(shown.myText->text(), "+40 COINS");
    EXPECT_TRUE(shown.shown->activeSelf());
}

} // namespace
} // namespace kb::scenes
