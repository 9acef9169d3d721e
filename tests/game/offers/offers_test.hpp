#pragma once

#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/offers/shortfall/not_enough_coins_popup.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/services_test.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/services/video_popups.hpp"
#include "support/fingers.hpp"

namespace kb {

/// A screen with the not-enough-coins popup and the popups of a screen that offers videos.
struct ShopScreen : Component {
    void onAwake() override { registerScreen(GameScreen::Home, *this, popups); }

    ScreenPopups popups;
    Ref<NotEnoughCoinUIHandlerPopup> shortfall;
};

/// The services started, the store's purchases and a screen that can run short.
class OffersTest : public ServicesTest {
protected:
    OffersTest() {
        Localisation::start();
        scenes::registerOffers();
        startServices();
        openStore();
        Object& root = Object::create("Shop");
        const BuildScope asleep;
        screen = root.add<ShopScreen>();
        ui::screen(root, {scenes::notEnoughCoinsPopup().edit<NotEnoughCoinUIHandlerPopup>(
                              [this](NotEnoughCoinUIHandlerPopup& popup) { screen->shortfall = popup; }),
                          scenes::noVideoPopup().bind(screen->popups.noVideo),
                          scenes::noInternetPopup().bind(screen->popups.noInternet)});
    }

    /// As a start of the game does: the store reports what the account holds.
    void openStore() {
        if (ZivIAPHelper::instance) ZivIAPHelper::instance->object().destroyNow();
        Object::create("ZivIAPHelper").add<ZivIAPHelper>();
        runSeconds(1);
    }

    void startAds() {
        ZivGameConstants::ZivConsentShown = 2;
        ZivAdHelper::InitADNetwork();
        runSeconds(4);
        forgetEvents();
    }

    /// Taps it once it can be reached.
    void tap(const std::string& name) {
        const auto reachable = [&] {
            const Object* widget = findObject(name);
            return widget && ui::reachablePoint(*widget);
        };
        ASSERT_TRUE(runUntil(reachable, 2)) << name << " cannot be tapped";
        tapWidget(name);
        runFrames();
    }

    void watchVideo(const std::string& button) {
        tap(button);
        EXPECT_TRUE(runUntil([&] { return !services.ads().showing(); }));
        runFrames(2);
    }

    NotEnoughCoinUIHandlerPopup& popup() const { return *screen->shortfall; }
    bool isShowing(std::string_view name) const {
        return std::ranges::count(ui::visibleWidgets(), name, &Object::name) > 0;
    }

    Ref<ShopScreen> screen;
};

} // namespace kb
