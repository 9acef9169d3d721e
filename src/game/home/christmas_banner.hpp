#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

#include <string>

namespace kb {

/// The home's way into the Christmas hunts, whose drive starts beside a hunt not won yet: what winning them all
/// gives while some are left, and that the lorry is won once they are all won.
class ChristmasEventBanner : public Component {
public:
    Ref<Object> lockedPanel;
    Ref<Object> unlockedPanel;
    /// Goes once every hunt is won.
    bool hideOnComplete = false;
    Ref<ui::Text> rewardText;
    std::string rewardTextKey = "Christmas.Banner.Reward";
    /// As it woke.
    bool isEventCompleted = false;

    void LoadNextLevel() {}

private:
    void onAwake() override;
};

/// The hunts won out of ten, as a bar and in words; it goes once they are all won.
class ChristmasEventProgress : public Component {
public:
    Ref<ui::ProgressBar> progressBar;
    Ref<ui::Text> progressText;
    std::string progressTextKey = "Christmas.Banner.Progress";

private:
    void onAwake() override;
};

} // namespace kb
