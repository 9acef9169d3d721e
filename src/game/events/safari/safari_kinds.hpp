#pragma once

#include "game/data/level_kind.hpp"

namespace kb {

/// Cruising the safari park: its repair by video is the park's own.
class SafariMapKind final : public EventKind {
public:
    bool ownRepairByVideo() const override { return true; }
    void repairByVideo() const override;
};

/// A job or a tour in the park: back from the garage into its event, and the park's repairs and reports.
class ZooRideKind : public EventKind {
public:
    explicit ZooRideKind(SPECIAL_EVENT_SUB_TYPE sub) : sub_(sub) {}
    bool returnFromGarage(const std::string& source) const override;
    bool ownRepairByVideo() const override { return true; }
    bool ownRepairWithPass() const override { return true; }
    void repairByVideo() const override;
    void repairWithPass() const override;
    void reportGarageTap(const std::string& buttonName) const override;
    void reportWayBack(const std::string& buttonName) const override;

private:
    SPECIAL_EVENT_SUB_TYPE sub_;
};

class SafariJobKind final : public ZooRideKind {
public:
    SafariJobKind() : ZooRideKind(SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB) {}
};

class SafariTourKind final : public ZooRideKind {
public:
    SafariTourKind() : ZooRideKind(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS) {}
};

/// Parking a bus in the park: back from the garage into its level, its own repairs and the park's reports.
class SafariBusParkingKind final : public EventKind {
public:
    bool returnFromGarage(const std::string& source) const override;
    bool ownRepairByVideo() const override { return true; }
    bool ownRepairWithPass() const override { return true; }
    void repairByVideo() const override;
    void repairWithPass() const override;
    void reportGarageTap(const std::string& buttonName) const override;
    void reportWayBack(const std::string& buttonName) const override;
};

} // namespace kb
