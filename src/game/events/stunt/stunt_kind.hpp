#pragma once

#include "game/data/level_kind.hpp"

namespace kb {

/// A fun level: its own repairs and its own report of the win screen's taps.
class StuntKind final : public EventKind {
public:
    bool ownRepairByVideo() const override { return true; }
    bool ownRepairWithPass() const override { return true; }
    void repairByVideo() const override;
    void repairWithPass() const override;
    void reportGarageTap(const std::string& buttonName) const override;
    void addStarsInfo(AnalyticsEvent& event) const override;
};

} // namespace kb
