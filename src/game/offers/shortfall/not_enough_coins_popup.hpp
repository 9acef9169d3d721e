#pragma once

#include "engine/core/object.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/offers/special_offers/special_offer_show_position.hpp"
#include "game/services/ads/ads_type.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <functional>

namespace kb {

class VideoHandler;

/// The contents that the popup's slots show, one set at each opening, in turn and across restarts.
class NotEnoughPopupContentSetSO : public Component {
public:
    /// A template for each slot.
    using NotEnoughPopupSet = std::vector<Template>;
    std::vector<NotEnoughPopupSet> contentSets;

    /// Null when there are none.
    const NotEnoughPopupSet* GetContentSet();
};

/// The popup that every screen opens when the player can't afford something: it says how much is missing, and offers a
/// video for coins, videos towards the wanted car or chapter, store packs and the store. There is one in each scene
/// that can run short; screens reach it through `coin_shortfall.hpp`.
class NotEnoughCoinUIHandlerPopup : public Component {
public:
    /// What the shortfall is for.
    enum class OfferTarget { Chapter, Car, Customisation, UnlimitedHealth, EntryPass, ScratchCard, UPGRADE_ITEM };
    /// What is short.
    enum class RewardType { COINS, BLUEPRINTS };

    /// What the home screen's chapter unlock lends the popup: the videos still to watch for a chapter, and what
    /// to do when one more has been watched.
    struct ChapterVideos {
        std::function<int(GameMode)> left;
        std::function<void(AdsType)> watched;
    };

    /// The scene's popup, unless a screen has put its own in place.
    static Ref<NotEnoughCoinUIHandlerPopup> Instance();
    static void SetInstance(Ref<NotEnoughCoinUIHandlerPopup> popup) { instance_ = popup; }
    /// The car that the store's blueprint packs were bought for last, for analytics.
    static inline std::string itemNameForRbpFromStore;

    Ref<NotEnoughPopupContentSetSO> notenoughSo;
    Ref<Object> bottomMeggesgeText;
    Ref<ui::Text> popupHeader;
    Ref<ui::Text> rbpHeader;
    Ref<Object> UIPanel;
    Ref<Object> NotEnoughRbpPanel;
    Ref<Object> NotEnoughRbpInfo;
    /// The content slots, in the order they are shown.
    std::vector<Ref<Object>> rectTransforms;
    /// The slot of the video item, for a car or chapter that videos unlock.
    Ref<Object> videoSlot;
    Template rvBox;
    Template videoPrefab;
    Template iapValuePack;
    Template iapBoosterpack;
    ChapterVideos ChapterUnlockController;
    Ref<Object> moreOffersButton;
    Ref<Object> getRbpButton;
    Ref<Object> earnRbpButton;

    RewardType rewardType = RewardType::COINS;
    SpecialOfferShowPosition specialOfferShowPositionEnum = SpecialOfferShowPosition::NotEnoughCoinsItemPopup;
    GameMode chapterMode = GameMode::GAME_MODE_NONE;
    std::string carName;
    StorePreference storePreference = StorePreference::COINS;
    Ref<VideoHandler> videoHandlerRef;
    std::string getRbppresedButtonName;

    // The openings. Each keeps the caller's analytics pairs until the popup closes.
    void ShowNotEnoughCoinsPopup(GameMode chapterModePara, AnalyticsParameters eventData);
    /// Opens only for `EntryPass`, `ScratchCard` and `UPGRADE_ITEM`; the header is written for any target.
    void ShowNotEnoughCoinsPopup(OfferTarget offerTarget, AnalyticsParameters eventData);
    void ShowNotEnoughCoinsPopup(const std::string& carNamePara, OfferTarget offerTarget,
                                 AnalyticsParameters eventData);
    void ShowNotEnoughCoinsPopup(const std::string& carNamePara, CustomiseOptions item_type, int item_index,
                                 AnalyticsParameters eventData, StorePreference storePreferencePara,
                                 OfferTarget offerTarget);
    void ShowNotEnoughRbpsPopup(const std::string& carNamePara, OfferTarget offerTarget, AnalyticsParameters eventData);

    /// With analytics.
    void Close();
    /// Hides it a second from now, without analytics.
    void CallCloseLate();
    void Actualclose();
    bool isUIActive() const;

    // The buttons.
    void OnMoreOffersButtonClicked();
    void OpenStoreForRbp();
    void OpenSpecialeventSelectionScreen();
    void getRbp(const std::string& name);

    // Videos, in not_enough_coins_videos.cpp.
    /// The video box's: coins for a video.
    void WatchRewardVideoFreeCoins();
    /// The video box's while the all-access pass is owned: the same coins at once.
    void RewardVideoFreeCoins();
    /// The video item's: one more video towards the car or the chapter.
    void WatchVideoButtonPressed();
    void WatchVideoToUnlockCar();
    void UnlockCarbyAds(AdsType adType);
    void UnlockChapterByWatchAd();
    void SetUpVideoItem(Object& slot);

private:
    struct RewardContext {
        std::string itemType = "Chapter";
        std::string itemName = "Chapter";
        std::string source;
        std::string type;
    };

    void onAwake() override;
    void onEnable() override;
    void onDisable() override;

    void openCoinVariant(SpecialOfferShowPosition position);
    void ShowOfferUI(SpecialOfferShowPosition position);
    bool fillSlots();
    void wireVideoBox(Object& box);
    void OpenUI();
    void writeCoinHeader();
    void offerVideosTowards(bool videosUnlock);
    void clearSlots();

    /// Shows what is still missing, or closes once nothing is: false then.
    bool showCoinsAdded();
    void payFreeCoins(AdsType watched, const RewardContext& context);
    void requestCarVideo();

    static inline Ref<NotEnoughCoinUIHandlerPopup> instance_;
    AnalyticsParameters eventData_;
};

} // namespace kb
