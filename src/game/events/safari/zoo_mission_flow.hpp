#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/events/safari/safari_map_flow.hpp"

namespace kb {

class Collider;
class MarkerIdentifier;
struct ZooMissionKind;

/// A zoo job or tour: the park with its jeeps off, the car at the mission's start marker with its passenger, and
/// its destinations in turn. The first of two stops shows the toast, whose Continue leads to the second; the last
/// stop ends the mission, and its win panel pays by the health left.
class ZooMissionFlow : public SafariMapFlow {
public:
    ZooMissionFlow(GameManager& level, const ZooMissionKind& kind) : SafariMapFlow(level), kind_(kind) {}

    static inline ZooMissionFlow* running = nullptr;

    void spawnCar() override;
    int healthOf(const _DynamicCarProperties& car) const override;
    int fallbackHealthOf(const _DynamicCarProperties& car) const override;
    void begin() override;
    /// The passenger walks to the bus and gets in; then the controls.
    void intro() override;
    void whileWon() override;
    void showResults() override;
    void openRevive() override;
    OnwardBy goOnward(Onward way) override;
    void reportRespawn() override;
    /// Back to the park itself, with no mission.
    bool backToMap() override;
    void end() override;
    /// As if the car had reached the next destination.
    void quickWin() override;

    /// The car has reached one of the mission's destination markers.
    void arrived(MarkerIdentifier& marker);
    /// The toast's Continue: on to the second destination.
    void ContinueToNextDestination();
    /// A developer's end: the park again, with no mission.
    static void EndLevel();

    ~ZooMissionFlow() override;

private:
    /// Shows only the markers the mission names, the first of them lit, and the mission's waiting passengers.
    void arrangeMarkers();
    /// The steps of reaching the next destination, whether a marker was reached or not.
    void reachDestination();
    Routine navigateTo(std::string destination, float delay);
    Routine boarding();
    Routine intermediateStop();
    Routine finalStop();
    Routine ShowWinInterim(float timeDealy);

    const ZooMissionKind& kind_;
    bool won_ = false;
    bool winReady_ = false;
};

/// Sits on each destination marker of the park; the running mission hears of a car entering it.
class SafariDestinationMarkerManager : public Component {
private:
    void onTriggerEnter(Collider& other) override;
};

/// Defines the flows of the jobs and the tours.
void registerZooMissions();

} // namespace kb
