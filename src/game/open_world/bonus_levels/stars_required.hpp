#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// A label of how many stars a car needs, written into the text of its first child. The one for the fifth car
/// hides once that car is owned.
class StarsRequired : public Component {
public:
    int myCarNumber = 0;
    int starsRequiredForThisCar = 0;
    bool isPorscheStars = false;
    bool isMiniTruckStars = false;
    bool isMercStars = false;
    bool isCadillacStars = false;
    bool isLamboStars = false;

private:
    void onEnable() override;
    void onStart() override;
    void hideOnceOwned();
};

} // namespace kb
