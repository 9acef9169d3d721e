#pragma once

#include "engine/core/engine.hpp"
#include "engine/ui/fwd.hpp"
#include "kits/traffic/traffic_spawner.hpp"

namespace kb {

struct TrafficConfigLevels;

/// One density's counts.
struct TrafficConfig {
    /// How many a spawner makes in all, and how many of them are out at once.
    int poolCount = 0;
    int activeCount = 0;

    void Apply(TrafficSpawner* spawner) const;
};

/// Chooses how dense the traffic is, and builds its spawners. Nothing here is saved.
class Traffic {
public:
    enum class Level { NONE, LOW, MEDIUM, HIGH };
    enum class TrafficType { NONE, VEHICLES, PEDESTRIANS, ALL };

    /// The names of the two `TrafficConfigLevels` resources.
    static constexpr auto kVehicleConfig = "Android/Config/TrafficConfigLevels/VehicleTraffic";
    static constexpr auto kPedestrianConfig = "Android/Config/TrafficConfigLevels/PedestrianTraffic";
    /// Free drive's traffic, everywhere on the open world's roads.
    static constexpr auto kOpenWorldScene = "ITS_FreeDrive";

    /// Loads the configurations once, at `MEDIUM`. The callback is not called if that fails.
    static void Initialise(const std::function<void()>& callback = {});
    static void SetVehicleTrafficLevel(Level level);
    static void SetPedestrianTrafficLevel(Level level);
    static void SetTrafficType(TrafficType type) { state().currentTrafficType = type; }

    /// Each call builds one more spawner.
    static void LoadVehicleTrafficSpawner();
    static void LoadPedestrianTrafficSpawner();
    static void LoadAllTrafficSpawner();

    /// The chosen densities, or null.
    static TrafficConfig* VehicleTrafficVehicleTrafficConfig() { return state().vehicleTrafficConfig; }
    static TrafficConfig* PedestrianTrafficConfig() { return state().pedestrianTrafficConfig; }
    static TrafficType CurrentTrafficType() { return state().currentTrafficType; }

private:
    /// The chosen densities point into the engine's resources, so they go with the engine.
    struct State : System {
        std::shared_ptr<TrafficConfigLevels> vehicleConfigLevels;
        std::shared_ptr<TrafficConfigLevels> pedestrianConfigLevels;
        TrafficConfig* vehicleTrafficConfig = nullptr;
        TrafficConfig* pedestrianTrafficConfig = nullptr;
        bool isInitialised = false;
        TrafficType currentTrafficType = TrafficType::NONE;
    };
    static State& state() { return engineSystem<State>(); }
};

/// The shipped settings of the vehicles, or of the pedestrians.
struct TrafficConfigLevels {
    TrafficConfig trafficConfig_HIGH;
    TrafficConfig trafficConfig_MED;
    TrafficConfig trafficConfig_LOW;
    /// Has a `TrafficSpawner` on its root.
    Template trafficSpawner;
    std::vector<SpawnEntry> spawnVehicles;

    /// Null for `NONE`.
    TrafficConfig* GetTrafficConfigForLevel(Traffic::Level level);
};

/// Builds the spawners as its scene starts, and makes their traffic unload with that scene.
class TrafficHandler : public Component {
public:
    void LoadTrafficSpawners(Traffic::TrafficType trafficType) { run(loadSpawners(trafficType)); }
    void MoveTrafficContainersThisScene();

private:
    void onStart() override;
    Routine loadSpawners(Traffic::TrafficType type);
};

/// Shows and edits the counts of the chosen densities, for the spawners built afterwards.
class TrafficConfigPanel : public Component {
public:
    Ref<ui::TextInput> TotalCarsInPool;
    Ref<ui::TextInput> TotalCarsActive;
    Ref<ui::TextInput> TotalPedInPool;
    Ref<ui::TextInput> TotalPedActive;

    void SetTotalCarsInPool(int value);
    void SetTotalCarsActive(int value);
    void SetTotalPedestrianInPool(int value);
    void SetTotalPedestriansActive(int value);

private:
    void onAwake() override { Traffic::Initialise(); }
    void onStart() override;
    void bind(ui::TextInput& field, int value, void (TrafficConfigPanel::*set)(int));
};

/// Switches its object, which holds the traffic, off in the School levels that have none.
class ITSEnabler : public Component {
public:
    static constexpr int ITSOFF_LEVELS[] = {1, 4, 3, 5, 7, 11, 20, 34, 36, 79};

    void DisableITS() { object().setActive(false); }

private:
    void onStart() override;
};

/// Has the `TrafficHandler` on its object start the cars and walkers, if the running lesson is listed with traffic.
class LessonTraffic : public Component {
    void onStart() override;
};

/// Beside a `TrafficHandler`: cars and pedestrians as soon as it starts.
class OpenWorldTraffic : public Component {
    void onStart() override;
};

/// Puts its object on the main camera, so that the spawner follows the view.
class MoveITSSpawner : public Component {
    void onStart() override { run(moveToCamera()); }
    Routine moveToCamera();
};

/// A developer's keys for the spawner on its object: W for a long range, S for a short one.
class DynamicRange : public Component {
    void onStart() override { tst = object().get<TrafficSpawner>(); }
    void onUpdate() override;

    Ref<TrafficSpawner> tst;
};

} // namespace kb
