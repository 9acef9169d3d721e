#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/level/traffic/traffic_config.hpp"

#include <array>
#include <functional>
#include <string>

namespace kb {

/// The level's side of an event scene: its traffic and traffic lights, and the compass's target. The event's
/// traffic goes with the level.
class EventLevelManager : public Component {
public:
    static constexpr auto kTrafficScene = "ITS_Washington";
    static constexpr auto kTrafficLightScene = "TrafficLight";

    Traffic::TrafficType trafficType = Traffic::TrafficType::NONE;
    bool isTrafficSignalEnable = false;

    /// At the end of this frame, so that a target made in it exists by then.
    Routine SetCompasstarget(Ref<Object> target);
    void SetTargetForCheckpointArrow(Object& target);
    /// The lights, if the level has them.
    void LoadITSForEvents();
    void AttemptToLoadITS(bool isOn);
    void AttemptToLoadTrafficLight(bool isOn);
    Routine LoadTrafficLight();
    /// The traffic scene afresh, with this level's kind of traffic; none if a spawner is already about.
    Routine LoadITS(std::string sceneName);
    void UnloadITS(const std::string& sceneName);

protected:
    void onStart() override;
    void onDisable() override { UnloadITS(kTrafficScene); }
};

/// Puts the player's car at the level's spawn point, with the camera looking away meanwhile.
class InitializeCarPosition : public Component {
public:
    static inline Ref<InitializeCarPosition> instance;

    Ref<Object> SpawnPoint;

    void AttemptToSetCarPosition(std::function<void()> onCarPositionSet = {});

private:
    void onAwake() override { instance = this; }
    Routine place(std::function<void()> onCarPositionSet);
};

/// The two dots under a list of two pages that scrolls sideways: the first lit until the list has moved past
/// the middle.
class EventListPageNation : public Component {
public:
    /// The content's anchored x below which the second page is showing.
    static constexpr float kSecondPageFrom = -230;

    std::array<Ref<Object>, 2> pageNationHiglights;
    Ref<ui::Element> scrollViewContent;

private:
    void onUpdate() override;
};

} // namespace kb
