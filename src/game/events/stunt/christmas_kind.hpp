#pragma once

#include "game/events/core/special_event_kind.hpp"

namespace kb {

/// A Christmas hunt: its restarts say whether the level is played again, and its win screen's taps are reported
/// as a fun level's; that screen has no garage's door. Quitting it from the pause screen reports neither the
/// controls nor the end. The recommended popup's slot of it opens the events' list.
class ChristmasKind final : public SpecialEventKind {
public:
    static constexpr const char* name = "christmas";
    std::optional<std::string> restartStatus() const override;
    void reportGarageTap(const std::string& buttonName) const override;
    void reportWayBack(const std::string& buttonName) const override;
    bool beforeWayBack(const std::function<void()>& leave) const override;
    bool wayBackGarage() const override { return false; }
    bool pauseQuitReports() const override { return false; }
    bool recommendedOpensEventList() const override { return true; }
};

} // namespace kb
