#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/rewards/crates/crate_reward_data.hpp"
#include "game/shell/popups/popup.hpp"

#include <functional>

namespace kb {
inline namespace CrateSystem {

/// A popup of the crate flow. Showing one switches the crate view on; the view goes off once the last has closed.
class CratePopup : public Popup {
public:
    void Show() override;
    void Close() override;
};

/// The crate popups' own stack, over the crate canvas. Built once, by the first caller after the handler exists.
class CrateSystemPopupManager : public PopupManager {
public:
    using PopupManager::PopupManager;

    static CrateSystemPopupManager& Instance();
    /// Whether it has been built, for callers that must not build it.
    static bool Exists();
    /// The crate popup shown last; closing leaves it.
    static inline Ref<CratePopup> currentPopup;

    /// A popup of that class from "UI/Popups/<name>", or null when the template is missing or holds another.
    template <class T> T* GetPopupOf(std::string_view name) {
        Popup* popup = GetPopup(name);
        auto* wanted = dynamic_cast<T*>(popup);
        if (popup && !wanted) PopupClosed(*popup);
        return wanted;
    }
};

/// The one place that opens the crate popups and decides which follows which. Kept across scenes, with its canvas.
class CrateSystemUIHandler : public Component {
public:
    static inline Ref<CrateSystemUIHandler> instance;
    static CrateSystemUIHandler* Instance() { return instance.get(); }

    /// The crate canvas, parent of every crate popup.
    Ref<Object> Canvas;
    /// Where the all-crates popup flies to when it closes with its animation.
    Ref<Object> moveTarget;
    std::function<void()> OnCrateFlowFinished;
    /// Raised where the home's arrival popups should go on.
    static inline Event<> CheckCadence;
    /// The arrival popups opened the all-crates popup.
    static inline bool autDailyRewards = false;
    /// The banner timer.
    float time = 0;
    int counter = 0;

    void ShowAllCratesPopup();
    void ShowCrateOpenPopup(CrateType crateType);
    void ShowRewardRoulettePopup(CrateType crateType);
    /// Throws `std::out_of_range` for a crate other than `FREE` or `VIP`.
    void ShowRewardWonPopup(CrateType crateTypeWon, const CRewardData& rewardData);
    void ShowCoinRewardWonPopup(CrateType crateTypeWon, int rewardAmount, int rewardMultiplier);
    void ShowVehicleRewardWonPopup(CrateType crateTypeWon, const std::string& carName);
    /// Offers a banked VIP crate, or else a ready free crate, and calls back once the flow has ended; at once when
    /// no crate is due.
    void AttemptToShowCrateWonPopup(std::function<void()> onCrateFlowFinished);
    /// Throws `std::out_of_range` for a crate other than `FREE` or `VIP`.
    void ShowCrateWonPopup(CrateType crateType);
    void ActivateCrateView();
    void DectivateCrateView();
    void CrateFlowFinished();
    /// After a reward: puts away an all-crates popup that the arrival popups opened, and lets them go on.
    static void DisableAllCratespanel();

    /// Whether the crate canvas is up.
    bool IsCrateViewActive() const;

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void allPopupsClosed();

    bool flowFinishedSubscribed_ = false;
};

} // namespace CrateSystem
} // namespace kb
