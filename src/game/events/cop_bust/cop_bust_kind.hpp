#pragma once

#include "game/data/level_kind.hpp"

namespace kb {

/// The cop chase: played in a lent police car, its end told by whether the suspect was busted.
class CopBustKind final : public EventKind {
public:
    bool wheelReportsBust() const override { return true; }
    bool startSourceNamesEnd() const override { return true; }
    bool policeCar() const override { return true; }
    void addStarsInfo(AnalyticsEvent& event) const override;
};

} // namespace kb
