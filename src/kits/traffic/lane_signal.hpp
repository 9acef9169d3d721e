#pragma once

#include "engine/core/time.hpp"
#include "engine/render/listed.hpp"

#include <algorithm>
#include <optional>

namespace kb {

enum class SignalAspect { Green, Amber, Red };

/// While it is enabled, the stop lines of its lanes show its aspect.
class LaneSignal : public Listed<LaneSignal> {
public:
    LaneSignal(SignalAspect aspect, std::vector<int> lanes) : aspect(aspect), lanes(std::move(lanes)) {}

    SignalAspect aspect;
    /// Indices into `RoadMap::lanes`.
    std::vector<int> lanes;

    /// The one that a lane shows now; null if it has no working light.
    static const LaneSignal* of(int lane) {
        for (const LaneSignal* signal : allEnabled())
            if (std::ranges::count(signal->lanes, lane) > 0) return signal;
        return nullptr;
    }
    static std::optional<SignalAspect> aspectOf(int lane) {
        const LaneSignal* signal = of(lane);
        return signal ? std::optional(signal->aspect) : std::nullopt;
    }

    double secondsShown() const { return Time::time() - shownAt_; }

private:
    void onEnable() override {
        Listed::onEnable();
        shownAt_ = Time::time();
    }

    double shownAt_ = 0;
};

} // namespace kb
