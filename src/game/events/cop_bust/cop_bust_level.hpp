#pragma once

#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/core/event_levels.hpp"
#include "kits/vehicle_ai/ai_driver.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace kb {
class Collision;
}

namespace kb::CopBust {

/// The floating bar over a suspect: its name and its health, from green to red.
class AIStatsHUDCanvas : public Component {
public:
    /// Metres above the suspect's middle.
    float yOffset = 2.4f;
    Ref<ui::Text> nameText;
    Ref<ui::Image> healthBarFillImage;
    Ref<Object> healthBar;
    /// What the bar follows; set by the suspect.
    Ref<Object> target;

    float YOffset() const { return yOffset; }
    void UpdateAIHealthBar(float currentHealth, float maxHealth);
    void UpdateAIName(const std::string& name);
    void ToggleAIHealthBar(bool isVisible);

private:
    void onLateUpdate() override;

    bool shown_ = false;
};

/// The suspect: its health, the rams that cost it, and its driver.
class AIController : public Component {
public:
    static constexpr auto StreetTag = "Street";
    static constexpr auto InfoTag = "Info";
    static constexpr auto AIName = "SUSPECT";
    /// Game seconds after a counted ram in which another does not count.
    static constexpr float kDamageCooldown = 0.7f;

    /// Raised as a suspect is busted, and as it reaches its end point.
    static inline Event<> OnAIDeath;
    static inline Event<> onReachedAtEnd;

    /// Made into the bar, over the HUD.
    Template AIStatsHUDPrefab;
    std::string carName;
    Ref<AIStatsHUDCanvas> aiStatsHUD;
    Ref<AIDriver> aiCar;
    int maxHealth = 2;
    int currentHealth = 2;
    bool canTakeDamage = true;

    const std::string& CarName() const { return carName; }
    int MaxHealth() const { return maxHealth; }
    int CurrentHealth() const { return currentHealth; }

    void Init(int health);
    void InstantiateAIStatsHUD();
    void StartCar();
    void StopCar();
    void OnReachedEnd();

private:
    void onAwake() override;
    void onDestroy() override;
    void onCollisionEnter(const Collision& collision) override;
    Routine damageCooldown();

    RoutineHandle damageCooldownRoutine;
    Ref<Object> statsHudRoot_;
};

/// Marks the trigger at the end of a suspect's route.
class AICarEndPoint : public Component {};

/// A trigger along the route in which the suspect keeps to a lower top speed.
class AICarSpeedLimit : public Component {
public:
    /// Metres a second.
    float speedLimit = 10;
    float SpeedLimit() const { return speedLimit; }
};

/// Tells the suspect of the triggers on its route: the end, and the speed zones.
class AICarAffector : public Component {
public:
    Ref<AIDriveSystem> aiCarDriveSystem;
    Ref<AIController> aiController;

private:
    void onAwake() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void restoreTopSpeed();

    int zonesInside_ = 0;
};

/// Where the suspect starts, with its route and how it drives.
class AISpawner : public Component {
public:
    std::shared_ptr<const std::vector<Vec3>> aiRoute;
    AISettings aiSettings;
    std::shared_ptr<AIVehicleSettings> aiVehicleSettings = std::make_shared<AIVehicleSettings>();

    Ref<AIController> SpawnedAICar() const { return _spawnedAICar; }
    void SpawnAICar(const Template& car, const std::function<void(Object&)>& onSpawned = {});
    Routine SpawnAICarCoroutine(Template car);

private:
    Object* spawn(const Template& car);
    Ref<AIController> _spawnedAICar;
};

/// "3", "2", "1", "GO!": the suspect leaves at the first tick, the player at the last.
class CountDownTimer : public Component {
public:
    int Count = 3;
    Ref<ui::Text> CounterText;
    Ref<Object> Panel;
    /// Game seconds that the first number shows.
    float delay = 1.25f;

    void InitCountDown(std::function<void()> onInitCountDown, std::function<void()> onCountDownFinished,
                       std::function<void()> onCountDownStarted, std::function<void(int)> onCountDownTick);

private:
    void onAwake() override;
    Routine countDown();

    std::function<void()> onInitCountDown_, onCountDownFinished_, onCountDownStarted_;
    std::function<void(int)> onCountDownTick_;
    RoutineHandle running_;
};

class CopBustAudioHandler;
class CopBustEndScreenHandler;
class CopBustDistanceInfo;

/// Runs a chase: the suspect and the countdown, the two ends, and the level's end once.
class CopBustLevelManager : public EventLevelManager {
public:
    static inline Ref<CopBustLevelManager> instance;
    /// How the last chase ended; kept until the next one ends.
    static inline CoPBustEndType coPBustEndType = CoPBustEndType::NONE;

    Ref<Object> respawnObject;
    Ref<CountDownTimer> countDownTimer;
    Ref<AISpawner> aiSpawner;
    Ref<CopBustAudioHandler> audio;
    Ref<CopBustEndScreenHandler> endScreen;
    Ref<CopBustDistanceInfo> distanceInfo;

    /// Ends the chase once, whichever end comes first.
    void CopBustLevelEnd(CoPBustEndType type);
    bool isCopBustEnded() const { return ended_; }

private:
    void onAwake() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    Routine Initialise();
    Routine SpawnAICar();
    Routine finishCountDown();
    void OnInitCountDown();
    void OnCountDownStarted();
    void OnCountDownTick(int count);
    void OnCountDownFinished();
    void OnAIDeath();
    void OnAIReachedAtEnd();
    void TogglePlayerCarActive(bool active);
    void ToggleAIActive(bool active);
    void ToggleCompass(bool on);

    bool ended_ = false;
};

/// Keeps an object out of the way during a chase.
class CopBustDisableObjects : public Component {
    void onStart() override;
};

} // namespace kb::CopBust
