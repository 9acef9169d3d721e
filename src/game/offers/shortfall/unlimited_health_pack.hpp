#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// Sells, for coins, the pack after which bumping into things costs the car no health. On the revive offer it also
/// brings the player straight back to the road; with too few coins it hands the shortfall on.
class UnlimitedHealthPack : public Component {
public:
    Ref<Object> buyButton;
    /// Shown in the buy button's place once the pack is owned.
    Ref<Object> purchaseButton;
    Ref<ui::Text> amountText;

    void UpdateTexts();
    /// The buy button's.
    void PurchasePackButton();
    void OnPurchase(int coinsRequired);
    /// Full health, and the level goes on.
    void resumeGameplay();
    void unlock_item_EVENT(const std::string& spendType);

private:
    void onEnable() override;
    void showOwned(bool owned);
};

} // namespace kb
