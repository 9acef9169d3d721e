#pragma once

#include "game/events/core/own_way_kind.hpp"

namespace kb {

/// A fun level: its own repairs and its own report of the win screen's taps. A lost one shows no score, and a
/// wrecked car's end is a revive screen.
class StuntKind final : public OwnWayKind {
public:
    static constexpr const char* name = "stunt";
    StuntKind();
    bool lossHidesScore() const override { return true; }
    bool wreckIsRevive() const override { return true; }
    /// A fun level of the kind `eventId`, at that level, as its marker starts one.
    void startForDeveloper(int eventId, int levelNo) const override;
};

} // namespace kb
