#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// The profile panel: shows the lifetime statistics and lets the player change their name.
class ProfileUI : public Component {
public:
    Ref<ui::TextInput> usernameInput;
    Ref<ui::Text> usernamePlaceholder;
    Ref<ui::Text> GameProgressPercentage;
    Ref<ui::Image> GameProgress;
    Ref<ui::Text> DistanceDriven;
    Ref<ui::Text> WinPercentage;
    Ref<ui::Text> TimeSpend;
    Ref<ui::Text> CarsOwned;
    Ref<ui::Text> ChallangesCompleted;
    Ref<ui::Text> SignalsBroken;
    Ref<ui::Text> Crash;
    Ref<ui::Text> RevivesUsed;

    void EditNameEndEdit();

private:
    void onStart() override;
};

} // namespace kb
