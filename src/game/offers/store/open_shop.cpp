/*
 * Opens the store scene over the current one when the button is tapped, first leaving the
 * category, the origin and the game state in shared variables.
 */
#include "game/offers/store/open_shop.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

void OpenShop::onAwake() {
    if (!_button) _button = object().get<ui::Button>();
    if (_button) _button->onTap.subscribe(this, [this] { LoadShopState(); });
}

void OpenShop::LoadShopState() {
    // The qualifier is needed: inside the class the bare name means the member.
    ZivGameConstants::_storepreference = _storepreference;
    AnalyticsEvent("open_store").source(nameOf(source)).leavePending();
    storeComingFrom = nameOf(source);
    gameState = GameStates::STORE;
    SceneManager::loadAdditive("Store");
}

bool CoinsStorePack::isPackPurchased() const {
    return PackToPurchase == Coins_StorePacks::INFINITE_HEALTH && isUnlimitedHealthPackPurchased;
}

} // namespace kb
