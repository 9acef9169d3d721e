#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/iap_packs.hpp"

namespace kb {

/// A tile that sells one of the store's packs for money, through `ZivIAPHelper`. Once a pack that is kept has been
/// bought, it shows that it is owned.
class StorePackButton : public Component {
public:
    IAPPackId pack = IAPPackId::COINPACK_1;
    /// Its title, with its coins if it has any.
    Ref<ui::Text> titleText;
    Ref<ui::Text> priceText;
    Ref<Object> buyButton;
    Ref<Object> ownedState;

    /// Null for a number that names no pack.
    const IAPPack* Pack() const { return IAPPack::find(pack); }
    bool isPackPurchased() const;
    void Buy();
    void Refresh();

private:
    void onEnable() override;
    void onDisable() override;
};

/// The name of the pack that a tile's `StorePackButton` or special offer's card sells, as order lists name it; empty
/// for any other child.
std::string_view soldPackName(const Object& tile);

} // namespace kb
