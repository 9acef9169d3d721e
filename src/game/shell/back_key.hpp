#pragma once

#include "engine/core/component.hpp"

#include <cstdint>

namespace kb {

/// What a press of the back key can close, front to back. The first that is showing takes the press.
enum class BackLayer {
    /// The dialogs by name (a download's, a lesson that can't be had), which stand in front of every screen.
    Dialogs,
    /// What any popup or screen may call up over itself (`ui::InFront`), so they answer before the store.
    NoInternet,
    NoVideo,
    /// The store stands over every screen that opens it; its own popups and the settings it opened answer first.
    Store,
    ComboLevelSelect,
    DrivingRulesLevelSelect,
    DrillDownMenu,
    EventSelection,
    StuntReward,
    EventVehicleReward,
    BlueprintInfo,
    EventIntro,
    PackUpsell,
    RewardScreen,
    CratePopup,
    NotEnoughCoins,
    CapacityUpgrade,
    FeedbackForm,
    LanguageScreen,
    Settings,
    // The popups of the active scene's own screen.
    SeasonalIntro,
    SpecialOffer,
    Rewards,
    ChapterUnlock,
    ArrivalPopup,
    ScreenPopup,
    /// The screen's own way back. The home screen, the level list and the game-over screen have theirs here.
    Screen
};

/// The one place that answers the back key. It owns no screen: each adds itself to a layer.
///
///     ZivBackButtonHelper::hides(BackLayer::ChapterUnlock, *this, PopUp);
///     ZivBackButtonHelper::closes(BackLayer::Settings, *this, [] { return SettingsOpen; }, [this] { GoBack(); });
class ZivBackButtonHelper : public Component {
public:
    static inline Ref<ZivBackButtonHelper> instance;

    // Each lasts as long as its owner. Within a layer, the first added is asked first.
    /// `backOut` says whether it took the press.
    static void add(BackLayer layer, const Referable& owner, std::function<bool()> backOut);
    static void closes(BackLayer layer, const Referable& owner, std::function<bool()> isShowing,
                       std::function<void()> close);
    /// For a popup that is closed by deactivating it.
    static void hides(BackLayer layer, const Referable& owner, Ref<Object> popup);
    /// Whether a screen took this frame's back-key press, answering it now if it hasn't been yet. What polls the
    /// key under every screen, as a running level does for its pause, acts only on a press that none took.
    static bool tookThePress();
    /// Backs out of what that layer shows, as the key would, for a screen that comes up over it; whether any did.
    static bool backOutOf(BackLayer layer);

    bool shouldStartActing = false;

private:
    /// A press is answered once, in the frame it was made, by whoever asks first.
    bool answerPressOnce();

    std::int64_t answeredFrame_ = -1;
    bool pressTaken_ = false;

    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
};

} // namespace kb
