#pragma once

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

    /// Nothing for a lane that has no working light.
    static std::optional<SignalAspect> aspectOf(int lane) {
        for (const LaneSignal* signal : allEnabled())
            if (std::ranges::find(signal->lanes, lane) != signal->lanes.end()) return signal->aspect;
        return std::nullopt;
    }
};

} // namespace kb
