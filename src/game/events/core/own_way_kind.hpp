#pragma once

#include "game/events/core/special_event_kind.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kb {

/// A kind of event that starts its own levels and mends the car its own way. What it does at the points that every
/// such kind has (the results' replay and next, the garage's way back, the revive panel's two repairs, the win
/// screen's reports and the panel of how stars are earned) is a call into its folder, given once as its `Ways`; a
/// way left empty is a lesson's. A kind says anything else it does differently by overriding the rest of
/// `EventKind`.
class OwnWayKind : public SpecialEventKind {
public:
    struct Ways {
        std::function<std::optional<bool>(bool next)> replayOrNext;
        std::function<bool(const std::string& source)> returnFromGarage;
        std::function<void()> repairByVideo;
        std::function<void()> repairWithPass;
        std::function<void(const std::string& buttonName)> reportGarageTap;
        std::function<void(const std::string& buttonName)> reportWayBack;
        std::function<void(AnalyticsEvent& event)> addStarsInfo;
    };

    explicit OwnWayKind(Ways ways) : ways_(std::move(ways)) {}

    std::optional<bool> replayOrNext(bool next) const override {
        return ways_.replayOrNext ? ways_.replayOrNext(next) : std::nullopt;
    }
    bool returnFromGarage(const std::string& source) const override {
        return ways_.returnFromGarage && ways_.returnFromGarage(source);
    }
    bool ownRepairByVideo() const override { return static_cast<bool>(ways_.repairByVideo); }
    bool ownRepairWithPass() const override { return static_cast<bool>(ways_.repairWithPass); }
    void repairByVideo() const override {
        if (ways_.repairByVideo) ways_.repairByVideo();
    }
    void repairWithPass() const override {
        if (ways_.repairWithPass) ways_.repairWithPass();
    }
    void reportGarageTap(const std::string& buttonName) const override {
        if (ways_.reportGarageTap) ways_.reportGarageTap(buttonName);
    }
    void reportWayBack(const std::string& buttonName) const override {
        if (ways_.reportWayBack) ways_.reportWayBack(buttonName);
    }
    void addStarsInfo(AnalyticsEvent& event) const override {
        if (ways_.addStarsInfo) ways_.addStarsInfo(event);
    }

private:
    Ways ways_;
};

} // namespace kb
