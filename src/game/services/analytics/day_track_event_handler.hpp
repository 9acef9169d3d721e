#pragma once

#include "engine/core/component.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// Counts the dates on which the game is opened, and reports the milestones among them.
class DayTrackEventHandler : public Component {
public:
    static constexpr Saved<int> DaysCounter{"DaysCounter", 0};
    static constexpr Saved<std::string> current_day{"current_day"};

private:
    void onAwake() override;
};

namespace ZivFirebaseEventsManager {
/// Logs "get_user_day_<days>" if that many earlier dates of use is a milestone.
void DaysTrack(int days);
} // namespace ZivFirebaseEventsManager

} // namespace kb
