#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kb {

inline namespace CrateSystem {
class CrateUpsellUIHandler;
}

/// The results' slot beside the reward: a new player's praise after the first lesson, or one offer of the rewards
/// (a banked VIP crate, else the next of a saved rotation) once a launch, with a pointer the first time; when it
/// shows neither, the multiplier wheel in its place.
class InterimUpsell : public Component {
public:
    enum class Upsell { VIPCrate = 0, FreeCrate = 1, ScratchCard = 2 };

    /// The next offer of `upsellOrder`; kept across launches.
    static constexpr Saved<int> UpsellOrderIndex{"inter_uo_ind", 0};
    /// 1 once the praise was shown, or the chance of it had passed.
    static constexpr Saved<int> drivePraised{"drive_praised", 0};
    /// 1 once the free crate's pointer was shown, or the chance of it had passed.
    static constexpr Saved<int> freeCrateOnboard{"free_crate_onboard", 0};

    /// Set at each launch; the first offer chosen clears it, so the slot offers a reward once a launch.
    static inline bool useUpsellList = true;

    Ref<Object> praiseTitle1, praiseTitle2, praiseDesc;
    /// By `Upsell`.
    std::vector<Ref<Object>> upsellItems;
    Ref<CrateUpsellUIHandler> freeCrateUpsellHandler;
    /// The scratch card's claim, which its pointer points at.
    Ref<Object> scratchCardClaim;
    Ref<ui::Button> nextButton;
    /// Names of `Upsell`s; one that names none is passed over.
    std::vector<std::string> upsellOrder{"FreeCrate", "ScratchCard"};
    /// What the slot holds when it shows neither the praise nor an offer.
    Ref<Object> otherwise;

    bool isOnboarding = false;

    static std::optional<Upsell> parse(const std::string& name);
    static const char* analyticsName(Upsell upsell);

    /// Shows the praise or an offer, else `otherwise`; the offer shown, if any.
    std::optional<Upsell> Init();
    void TriggerUpsellItemTapEvent(const std::string& upsellName);
    void SetupOnboarding() { isOnboarding = true; }
    bool IsDrivePraiseActive() const;
    void EnableNonUpsellButtons() { setNextInteractable(true); }
    void DisableNonUpsellButtons() { setNextInteractable(false); }
    bool IsValidUpsellOrderIndex(int index) const { return index >= 0 && index < std::ssize(upsellOrder); }

private:
    void onStart() override;

    bool isEligibleForPraise() const;
    bool isEligibleForFreeCratePointer() const;
    std::optional<Upsell> nextInOrder();
    void showPraise();
    void point(Upsell upsell);
    void panelEvent(Upsell upsell, const std::string& action) const;
    void onboardingEvent(const std::string& action, const std::string& buttonName) const;
    void setNextInteractable(bool interactable);

    std::optional<Upsell> shown_;
};

} // namespace kb
