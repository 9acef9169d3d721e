/*
 * Plays adverts on the local ad service and checks what the game hears and what happens to its
 * clock and keys meanwhile. The fixture registers itself as the listener and joins the events into
 * one string, so a single comparison covers both their order and their number.
 */
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "support/platform_test.hpp"

#include <gmock/gmock.h>

namespace kb::platform {
namespace {

class LocalAdsTest : public PlatformTest, AdListener {
protected:
    LocalAdsTest() {
        ads().setListener(this);
        ads().initialise("", {AdUnit::RewardedVideo, AdUnit::Interstitial});
        runSeconds(1);
    }

    std::string heard;

private:
    // This event and the next add nothing to the string, so the expected texts leave them out.
    void onInitialised() override {}
    void onRewardedAvailability(bool) override {}
    void onInterstitialLoaded() override { heard += "loaded "; }
    void onInterstitialLoadFailed(const std::string&) override { heard += "no-fill "; }
    void onShowFailed(AdUnit, const std::string&) override { heard += "failed "; }
    void onOpened(AdUnit) override { heard += "opened "; }
    // Adds the placement's name instead of a fixed word, which shows that the name given to the
    // show call comes back.
    void onImpression(const AdImpression& impression) override { heard += impression.placement + " "; }
    void onClicked(AdUnit) override { heard += "clicked "; }
    void onRewarded() override { heard += "rewarded "; }
    void onClosed(AdUnit) override { heard += "closed "; }
};

TEST_F(LocalAdsTest, EachModeReportsInOrder) {
    // In "ready", the text up to the first "closed" comes from the rewarded video, "loaded" from
    // the load and the rest from the interstitial. With "close-early" the video closes without
    // "rewarded".
    const std::pair<const char*, const char*> cases[] = {
        {"ready", "opened video rewarded closed loaded opened break closed "},
        {"interstitial-only", "failed loaded opened break closed "},
        {"none", "failed no-fill failed "},
        {"fail", "failed loaded failed "},
        {"close-early", "opened video closed loaded opened break closed "},
    };
    for (const auto& [mode, expected] : cases) {
        heard.clear();
        services.ads().setMode(parseAdMode(mode).value());
        ads().showRewarded("video");
        // Nothing may be reported from inside the show call; events arrive while frames run.
        EXPECT_EQ(heard, "");
        runSeconds(6);
        ads().loadInterstitial();
        runSeconds(1);
        ads().showInterstitial("break");
        runSeconds(6);
        EXPECT_EQ(heard, expected) << mode;
    }
}

TEST_F(LocalAdsTest, AnAdvertHoldsTheGameAndHidesTheBackKey) {
    ads().showRewarded("video");
    runFrames();
    const double heldAt = Time::time();
    // A scale set during the advert must not restart the clock, yet has to be in force once the
    // advert is over.
    Time::setScale(2);
    Input::Feed::key(Key::Escape, true);
    runSeconds(2);
    EXPECT_EQ(Time::time(), heldAt);
    EXPECT_FALSE(Input::keyHeld(Key::Escape));

    runSeconds(4);
    EXPECT_GT(Time::time(), heldAt);
    EXPECT_EQ(Time::scale(), 2);
    // The key was never released, so it counts as held again as soon as the advert stops hiding
    // it.
    EXPECT_TRUE(Input::keyHeld(Key::Escape));
}

} // namespace
} // namespace kb::platform
