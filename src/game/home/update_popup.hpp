#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// On both update popups: the one that offers coins for updating, and the one that pays them afterwards.
class UpdatePopup : public Component {
public:
    /// The version of the game that the reward was last paid for.
    static constexpr Saved<float> RewardGivenVersion{"UpdateRewardGivenVersion", 1};

    Ref<ui::Text> text;
    /// The coins fly from the one to the other.
    Ref<Object> UpdatePopupRewardIcon;
    Ref<Object> target;
    bool isUpdateRewardPopup = false;

    // Both pay, once.
    void ClaimNow() { pay("claimnow"); }
    void close() { pay("close"); }
    void AnimateAndClose();

private:
    void onAwake() override;
    void onEnable() override;
    void pay(const std::string& buttonName);

    int reward_ = 0;
    bool isButtonTapped_ = false;
};

} // namespace kb
