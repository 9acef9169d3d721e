#pragma once

#include "game/events/core/own_way_kind.hpp"

namespace kb {

/// A fun level: its own repairs and its own report of the win screen's taps. A lost one shows no score, a wrecked
/// car's end is a revive screen, and quitting it from the pause screen reports neither the controls nor the end.
class StuntKind final : public OwnWayKind {
public:
    StuntKind();
    bool lossHidesScore() const override { return true; }
    bool wreckIsRevive() const override { return true; }
    bool pauseQuitReports() const override { return false; }
    /// A fun level of the kind `eventId`, at that level, as its marker starts one.
    void startForDeveloper(int eventId, int levelNo) const override;
};

} // namespace kb
