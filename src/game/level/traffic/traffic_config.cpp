/*
 * Turns a chosen traffic density into spawners, and lets a panel edit its counts.
 * Traffic::Initialise must succeed first: it loads the two configurations, and until then the
 * level setters and the loaders do nothing. Choosing a level only points the shared state at one
 * set of counts, which buildSpawner copies into a spawner when it is made, so later choices and
 * edits leave existing spawners alone. TrafficHandler drives the loading for a scene, and
 * afterwards brings the spawners' containers into that scene. The small components at the end
 * decide when traffic is wanted, where its spawner sits and how far it reaches.
 */
#include "game/level/traffic/traffic_config.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text_input.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"

namespace kb {
namespace {

// The first of these scenes that is found wins, in the order listed; without one, the spawner goes
// to the active scene.
Scene& trafficScene() {
    for (const char* name : {"ITS", "ITS_Washington", "ITS_Extreme", Traffic::kOpenWorldScene})
        if (Scene* scene = SceneManager::find(name)) return *scene;
    return SceneManager::active();
}

void buildSpawner(const Template& prefab, std::vector<SpawnEntry> entries, const TrafficConfig& density) {
    // Lives until the function returns, so the entries, the scene and the counts are all set
    // within it.
    const BuildScope asleep;
    auto& spawner = prefab.instantiate().require<TrafficSpawner>();
    spawner.entries = std::move(entries);
    trafficScene().adopt(spawner.object());
    density.Apply(&spawner);
}

void buildSpawner(const std::shared_ptr<TrafficConfigLevels>& levels, const TrafficConfig* density) {
    // A density is chosen only after the levels have loaded, so this one test also covers a null
    // levels pointer. Level NONE has no density and so builds nothing.
    if (density) buildSpawner(levels->trafficSpawner, levels->spawnVehicles, *density);
}

void findContainers(Object& object, std::vector<Object*>& found) {
    // An inactive object hides its whole subtree from the search. A container that is found is not
    // searched further, so one nested in another moves along with it.
    if (!object.activeSelf()) return;
    if (object.name() == TrafficSpawner::kContainerName) return found.push_back(&object);
    for (Object* child : object.children()) findContainers(*child, found);
}

void setCount(TrafficConfig* density, int TrafficConfig::*count, int value) {
    if (density) density->*count = value;
}

} // namespace

void TrafficConfig::Apply(TrafficSpawner* spawner) const {
    if (!spawner) return;
    spawner->poolSize = poolCount;
    spawner->activeCount = activeCount;
}

// The pointer leads into this object, so it is good only as long as the levels live, and a count
// changed through it changes the loaded configuration itself.
TrafficConfig* TrafficConfigLevels::GetTrafficConfigForLevel(Traffic::Level level) {
    switch (level) {
    case Traffic::Level::LOW: return &trafficConfig_LOW;
    case Traffic::Level::MEDIUM: return &trafficConfig_MED;
    case Traffic::Level::HIGH: return &trafficConfig_HIGH;
    default: return nullptr;
    }
}

// Calls after the first success skip the loading and keep the chosen levels, but still run the
// callback. After a failure the flag stays false, so the next call tries again.
void Traffic::Initialise(const std::function<void()>& callback) {
    State& chosen = state();
    if (!chosen.isInitialised) {
        chosen.vehicleConfigLevels = Resources::find<TrafficConfigLevels>(kVehicleConfig);
        chosen.pedestrianConfigLevels = Resources::find<TrafficConfigLevels>(kPedestrianConfig);
        if (!chosen.vehicleConfigLevels || !chosen.pedestrianConfigLevels) {
            return Log::error("TRAFFIC--> Initialisation error {} is missing",
                              chosen.vehicleConfigLevels ? kPedestrianConfig : kVehicleConfig);
        }
        // Must be set before the two calls below, which ignore a level while it is false.
        chosen.isInitialised = true;
        SetVehicleTrafficLevel(Level::MEDIUM);
        SetPedestrianTrafficLevel(Level::MEDIUM);
    }
    if (callback) callback();
}

void Traffic::SetVehicleTrafficLevel(Level level) {
    State& chosen = state();
    if (chosen.isInitialised) chosen.vehicleTrafficConfig = chosen.vehicleConfigLevels->GetTrafficConfigForLevel(level);
}

void Traffic::SetPedestrianTrafficLevel(Level level) {
    State& chosen = state();
    if (chosen.isInitialised)
        chosen.pedestrianTrafficConfig = chosen.pedestrianConfigLevels->GetTrafficConfigForLevel(level);
}

void Traffic::LoadVehicleTrafficSpawner() { buildSpawner(state().vehicleConfigLevels, state().vehicleTrafficConfig); }

void Traffic::LoadPedestrianTrafficSpawner() {
    buildSpawner(state().pedestrianConfigLevels, state().pedestrianTrafficConfig);
}

void Traffic::LoadAllTrafficSpawner() {
    const State& chosen = state();
    // A missing density stops everything only if its kind is the current traffic type. With type
    // ALL, a missing one is just left out of the sum below.
    if (!chosen.isInitialised || (!chosen.vehicleTrafficConfig && chosen.currentTrafficType == TrafficType::VEHICLES) ||
        (!chosen.pedestrianTrafficConfig && chosen.currentTrafficType == TrafficType::PEDESTRIANS))
        return;
    std::vector<SpawnEntry> entries;
    TrafficConfig total;
    // Merges both kinds into one spawner whose counts cover the mix. Vehicles at 30 pooled and 10
    // active with pedestrians at 20 and 8 give 50 and 18.
    const auto include = [&](const TrafficConfigLevels& levels, const TrafficConfig* density) {
        if (!density) return;
        entries.insert(entries.end(), levels.spawnVehicles.begin(), levels.spawnVehicles.end());
        total.poolCount += density->poolCount;
        total.activeCount += density->activeCount;
    };
    include(*chosen.vehicleConfigLevels, chosen.vehicleTrafficConfig);
    include(*chosen.pedestrianConfigLevels, chosen.pedestrianTrafficConfig);
    buildSpawner(chosen.vehicleConfigLevels->trafficSpawner, std::move(entries), total);
}

void TrafficHandler::onStart() {
    // Initialise calls back before it returns, so the captured pointer does not outlive this call.
    // If the configurations are missing, nothing is loaded.
    Traffic::Initialise([this] { LoadTrafficSpawners(Traffic::CurrentTrafficType()); });
}

Routine TrafficHandler::loadSpawners(Traffic::TrafficType type) {
    switch (type) {
    case Traffic::TrafficType::ALL: Traffic::LoadAllTrafficSpawner(); break;
    case Traffic::TrafficType::VEHICLES: Traffic::LoadVehicleTrafficSpawner(); break;
    case Traffic::TrafficType::PEDESTRIANS: Traffic::LoadPedestrianTrafficSpawner(); break;
    case Traffic::TrafficType::NONE: break;
    }
    // Gives the containers a second to appear before the search. One that turns up later is not
    // moved by this call. The wait and the search also happen for NONE.
    co_await seconds(1);
    MoveTrafficContainersThisScene();
}

void TrafficHandler::MoveTrafficContainersThisScene() {
    std::vector<Object*> containers;
    // All containers are gathered before the first is moved, so that adopting one cannot change
    // the lists being walked.
    for (Object* root : rootObjects()) findContainers(*root, containers);
    for (Object* container : containers) object().scene().adopt(*container);
}

// onAwake has already initialised the traffic. A kind without a chosen density leaves its two
// fields unfilled and deaf to edits.
void TrafficConfigPanel::onStart() {
    if (const TrafficConfig* cars = Traffic::VehicleTrafficVehicleTrafficConfig()) {
        bind(*TotalCarsInPool, cars->poolCount, &TrafficConfigPanel::SetTotalCarsInPool);
        bind(*TotalCarsActive, cars->activeCount, &TrafficConfigPanel::SetTotalCarsActive);
    }
    if (const TrafficConfig* walkers = Traffic::PedestrianTrafficConfig()) {
        bind(*TotalPedInPool, walkers->poolCount, &TrafficConfigPanel::SetTotalPedestrianInPool);
        bind(*TotalPedActive, walkers->activeCount, &TrafficConfigPanel::SetTotalPedestriansActive);
    }
}

void TrafficConfigPanel::bind(ui::TextInput& field, int value, void (TrafficConfigPanel::*set)(int)) {
    field.setText(std::to_string(value));
    field.onEndEdit.subscribe(this, [this, set](const std::string& text) {
        const std::optional<std::int64_t> number = parseInteger(text);
        // Text that is no number, or that does not fit an int, such as 3000000000, leaves the
        // count as it was.
        if (number && std::in_range<int>(*number)) (this->*set)(static_cast<int>(*number));
    });
}

void TrafficConfigPanel::SetTotalCarsInPool(int value) {
    // The density is looked up at each edit, so the value goes to the one chosen at that moment,
    // not to the one shown when the panel started.
    setCount(Traffic::VehicleTrafficVehicleTrafficConfig(), &TrafficConfig::poolCount, value);
}

void TrafficConfigPanel::SetTotalCarsActive(int value) {
    setCount(Traffic::VehicleTrafficVehicleTrafficConfig(), &TrafficConfig::activeCount, value);
}

void TrafficConfigPanel::SetTotalPedestrianInPool(int value) {
    setCount(Traffic::PedestrianTrafficConfig(), &TrafficConfig::poolCount, value);
}

void TrafficConfigPanel::SetTotalPedestriansActive(int value) {
    setCount(Traffic::PedestrianTrafficConfig(), &TrafficConfig::activeCount, value);
}

void ITSEnabler::onStart() {
    // Without a running level the traffic stays on.
    const GameManager* level = GameManager::gameManager.get();
    if (level && ZivGameConstants::gameMode == GameMode::School &&
        std::ranges::count(ITSOFF_LEVELS, level->thisLevelNumber))
        DisableITS();
}

void LessonTraffic::onStart() {
    const GameManager* level = GameManager::gameManager.get();
    // A null level leaves the chapter null too, so the test below may use level freely. Traffic
    // must be initialised by then, or the handler builds no spawner.
    const ChapterConfig* chapter = level ? ChapterConfig::find(ZivGameConstants::gameMode) : nullptr;
    if (chapter && chapter->isITS(level->thisLevelNumber))
        object().require<TrafficHandler>().LoadTrafficSpawners(Traffic::TrafficType::ALL);
}

void OpenWorldTraffic::onStart() { object().require<TrafficHandler>().LoadTrafficSpawners(Traffic::TrafficType::ALL); }

Routine MoveITSSpawner::moveToCamera() {
    while (!Camera::main()) co_await nextFrame();
    object().setParent(&Camera::main()->object());
    // Set after the parent, so that zero means the camera's own position.
    object().setLocalPosition({});
}

void DynamicRange::onUpdate() {
    constexpr float kLong = 180, kShort = 80;
    if (tst && Input::keyDown(Key::W)) tst->maxDistance = kLong;
    if (tst && Input::keyDown(Key::S)) tst->maxDistance = kShort;
}

} // namespace kb
