#pragma once

#include "game/shell/rewards/experience_bar.hpp"

namespace kb {

class ParticleSystem;

/// The results screen's experience: the bar, and the coins for reaching a new player level.
class InterimScreenXPManager : public ExperienceBar {
public:
    /// Closes a while after the bonus is taken.
    Ref<Object> XPPanel;
    Ref<ui::Text> TotalCoinsDisplay;
    int bonusCoinsValue = 0;
    Ref<ParticleSystem> CoinAnimation;
    /// Optional.
    Ref<Object> interimCar;

    /// Sets the bar's goal to the saved experience and this much more, and says whether that is a new player level.
    bool earn(float experience);

    /// Pays once, however often it is called, and settles what the save of the experience owed.
    void GiveBonus();
    void OK() { setActiveIfAny(interimCar, true); }
    void CloseXpPanel();
    void UnlockDefaultCar(const std::string& carName);

private:
    void experienceSaved() override;
    void onDestroy() override;
    void countUpFrom(int balance);

    bool levelUp_ = false;
    bool bonusPaid_ = false;
};

} // namespace kb
