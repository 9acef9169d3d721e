#pragma once

#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/devtools/cheat_items.hpp"

#include <string>

namespace kb {

inline namespace CarUpsellDecisionTree {
class UpsellHandler;
}

/// Brings the car offer forward: ten levels' worth of progress towards it, then the offer if three cars qualify.
class ShowCarUpsellCheat : public CheatModeItem {
public:
    static constexpr int kLevelsAdded = 10;

    void ShowCarUpsellPopupIfPossible();
};

/// Steps the offer's card through every car that can be offered, to look at each picture, and names the car shown.
class ChangeUpsellImageCheat : public CheatModeItem {
public:
    Ref<UpsellHandler> upsellHandler;
    int index = 0;
    Ref<ui::Text> showText;

    void LoadNextImage();

private:
    /// The card is filled in the frames after the popup opens; its routine ends with the component.
    void onStart() override;
    Routine nameTheFirstCar();
    void show(const std::string& line);
};

} // namespace kb
