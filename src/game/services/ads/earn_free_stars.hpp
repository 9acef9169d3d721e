#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// The older "Offers" screen. It counts the requests for an ad, but shows none.
class EarnFreeStars : public Component {
public:
    static constexpr Saved<int> numOfAdsWatched{"numOfAdsWatched", 0};

    Ref<Object> congratsPopUp;
    Ref<ui::Text> starsText;

    /// With the developer's keys on, it also pays a few stars.
    void ShowAd();
    void ShowThankYou(int stars);
    void CloseThankYouPopUp() { setActiveIfAny(congratsPopUp, false); }
    void Close();

private:
    void onUpdate() override;
};

/// One ad network's identifier for install attribution, as an app's manifest lists it.
struct SKAdNetworkItemData {
    std::string key = "SKAdNetworkIdentifier";
    std::string value;
};

/// House adverts need no identifier, so the list is empty until an ad network is connected.
struct SKAdNetworkItemsCollection {
    static constexpr const char* ResourcePath = "SKAdNetworkItemsCollection";
    std::vector<SKAdNetworkItemData> sKAdNetworkItemDatas;
};

} // namespace kb
