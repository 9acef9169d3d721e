#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"

namespace kb {

/// On a "store" button: opens the store over the screen, on the chosen category, saying where the player came from.
class OpenShop : public Component {
public:
    StorePreference _storepreference = StorePreference::COINS;
    SourceForScreenButtonTap source = SourceForScreenButtonTap::chapter_select_screen;
    Ref<ui::Button> _button;

    void LoadShopState();

private:
    void onAwake() override;
};

/// The packs that the store sells for coins.
KB_NAMED_ENUM(Coins_StorePacks, INFINITE_HEALTH)

/// Marks a store tile sold for coins.
class CoinsStorePack : public Component {
public:
    Coins_StorePacks PackToPurchase = Coins_StorePacks::INFINITE_HEALTH;

    bool isPackPurchased() const;
};

} // namespace kb
