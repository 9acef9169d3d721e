#include "game/events/cop_bust/cop_bust_level.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/map_loading_panel.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/cop_bust/cop_bust_event.hpp"
#include "game/events/cop_bust/cop_bust_reports.hpp"
#include "game/events/cop_bust/cop_bust_screens.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/minimap/minimap_parts.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb::CopBust {

using namespace ZivGameConstants;

namespace {

/// From green at full health to red at none.
Color healthColour(float share) {
    const Color full = Color::hex(0x2EBD6B), half = Color::hex(0xFFC21A), none = Color::hex(0xE5484D);
    return share > 0.5f ? lerp(half, full, (share - 0.5f) * 2) : lerp(none, half, share * 2);
}

GameManager* level() { return GameManager::gameManager.get(); }

/// The road's layer, and what the police car's body meets besides it.
const QueryFilter kTheRoad{.layers = layerBit(TERRAIN_AND_ROAD_LAYER)};
QueryFilter othersMetBy(const Object& body) {
    LayerMask meets = 0;
    for (const Collider* shape : body.getAllInChildren<Collider>())
        meets |= Physics::layersMeeting(shape->object().layer());
    return {.layers = meets & ~layerBit(TERRAIN_AND_ROAD_LAYER), .ignore = body.get<RigidBody>()};
}

/// The box round the car in its own frame: its solid shapes and its bodywork, the parts that cast a shadow (not the
/// patch of shade under it, nor its lamps' glow).
Bounds carShape(const Object& body) {
    const Mat4 toBody = glm::inverse(body.worldMatrix());
    Bounds shape;
    for (const Collider* collider : body.getAllInChildren<Collider>()) {
        if (collider->isTrigger()) continue;
        if (const auto* box = std::get_if<Collider::Box>(&collider->geometry()))
            shape.include(
                Bounds{collider->centre() - box->size / 2.f, collider->centre() + box->size / 2.f}.transformed(
                    toBody * collider->object().worldMatrix()));
        else
            shape.include(collider->bounds().transformed(toBody));
    }
    for (const MeshRenderer* part : body.getAllInChildren<MeshRenderer>())
        if (part->castShadows && part->mesh())
            shape.include(part->mesh()->bounds().transformed(toBody * part->object().worldMatrix()));
    return shape;
}

/// Metres from the car's origin down to the lowest that its wheels reach, hanging free.
float wheelsReach(const Object& body) {
    float reach = 0;
    for (const WheelCollider* wheel : body.getAllInChildren<WheelCollider>()) {
        const float hub = body.inverseTransformPoint(wheel->object().position()).y;
        reach = std::max(reach, wheel->radius + wheel->suspensionDistance - hub);
    }
    return reach;
}

/// The road under a point, looked for from 3 m above it so that a car reared up over the road finds it.
std::optional<RaycastHit> roadUnder(Vec3 at) {
    constexpr float kAbove = 3, kBelow = 10; // metres
    return Physics::raycast({at + kAbove * kUp, -kUp}, kAbove + kBelow, kTheRoad);
}

/// Whether the car stands on its wheels on the road: its roof facing as the road does within 15 degrees, and its
/// wheels, hanging free, reaching the road. A car that has reared up against what it rammed, or climbed onto it,
/// does not.
bool standsOnTheRoad(const Object& body) {
    constexpr float kLevel = 0.966f;   // cos 15 degrees
    constexpr float kWheelsOff = 0.3f; // metres
    const auto road = roadUnder(body.position());
    if (!road) return true; // nothing to stand it on
    const float wheelsAbove = body.position().y - wheelsReach(body) - road->point.y;
    return glm::dot(body.up(), road->normal) >= kLevel && wheelsAbove <= kWheelsOff;
}

/// The police car stood on its wheels on the road where the chase ended, facing as it faced, as far back from what
/// it had reared up against or climbed onto as it must be to stand clear of it. A car on its wheels on the road, as
/// after most rams, stays as it is.
void standOnItsWheels(VehicleControl& car) {
    Object& body = car.object();
    if (standsOnTheRoad(body)) return;
    const Pose was = body.pose();
    const Vec3 nose{body.forward().x, 0, body.forward().z}, roof{-body.up().x, 0, -body.up().z};
    // Reared up on its tail, its nose points at the sky and its roof the way it was going.
    const Vec3 ahead = normalized(glm::length(nose) > glm::length(roof) ? nose : roof);
    body.setRotation(euler(0, headingOf(ahead), 0));
    const Bounds size = carShape(body);
    if (size.empty()) return body.setPose(was);
    // Its wheels, hanging free, just touch the road, and settle as their springs take the weight.
    const float reach = wheelsReach(body);
    const auto onTheRoad = [&](float back) {
        Vec3 at = was.position - back * ahead;
        if (const auto road = roadUnder(at)) at.y = road->point.y + reach;
        return at;
    };
    // Metres: the steps back, and the farthest; the air kept round it.
    constexpr float kStep = 0.5f, kFarthest = 8, kClearance = 0.05f;
    const QueryFilter others = othersMetBy(body);
    const Quat level = body.rotation();
    for (float back = 0; back <= kFarthest; back += kStep) {
        const Vec3 at = onTheRoad(back);
        const Pose box{at + level * size.centre(), level};
        if (Physics::overlapBox(box, size.size() + 2 * kClearance, others).empty()) return body.setPosition(at);
    }
    // Hemmed in all the way back: level where it stands.
    body.setPosition(onTheRoad(0));
}

} // namespace

void AIStatsHUDCanvas::UpdateAIHealthBar(float currentHealth, float maxHealth) {
    if (!healthBarFillImage) return;
    const float share = maxHealth > 0 ? clamp01(currentHealth / maxHealth) : 0;
    healthBarFillImage->fillAmount = share;
    healthBarFillImage->color = healthColour(share);
}

void AIStatsHUDCanvas::UpdateAIName(const std::string& name) {
    if (nameText) nameText->setText(name);
}

void AIStatsHUDCanvas::ToggleAIHealthBar(bool isVisible) {
    shown_ = isVisible;
    setActiveIfAny(healthBar, isVisible);
}

/// Stays over its suspect on screen, and hides while the suspect is behind the camera.
void AIStatsHUDCanvas::onLateUpdate() {
    Camera* camera = Camera::main();
    auto* element = object().get<ui::Element>();
    auto* parent = object().parent() ? object().parent()->get<ui::Element>() : nullptr;
    if (!camera || !element || !parent || !target) return;
    const Vec3 viewport = camera->worldToViewport(target->position() + kUp * yOffset);
    const bool inFront = viewport.z > 0;
    if (healthBar) healthBar->setActive(shown_ && inFront);
    if (!shown_ || !inFront) return;
    const Vec2 size = parent->size();
    // Centred over the suspect, standing on the point above it.
    element->setAnchoredPosition({viewport.x * size.x - element->size().x / 2, viewport.y * size.y});
}

void AIController::onAwake() { aiCar = object().get<AIDriver>(); }

void AIController::onDestroy() {
    if (statsHudRoot_) statsHudRoot_->destroy();
}

void AIController::Init(int health) {
    maxHealth = currentHealth = health;
    InstantiateAIStatsHUD();
}

void AIController::InstantiateAIStatsHUD() {
    if (!AIStatsHUDPrefab) return;
    Object& bar = AIStatsHUDPrefab.instantiate();
    bar.setName(AIName);
    statsHudRoot_ = bar;
    aiStatsHUD = bar.getInChildren<AIStatsHUDCanvas>();
    if (!aiStatsHUD) return;
    aiStatsHUD->target = object();
    // The bar's words are the distance read-out's, which it writes in capitals.
    aiStatsHUD->UpdateAIName(Localisation::text("CopBust.Distance"));
    aiStatsHUD->UpdateAIHealthBar(static_cast<float>(currentHealth), static_cast<float>(maxHealth));
    aiStatsHUD->ToggleAIHealthBar(true);
}

void AIController::StartCar() {
    if (aiCar) aiCar->StartDriving();
}

void AIController::StopCar() {
    if (aiCar) aiCar->StopDriving();
}

void AIController::OnReachedEnd() { onReachedAtEnd.raise(); }

void AIController::onCollisionEnter(const Collision& collision) {
    const Collider& other = collision.other;
    const Object& owner = other.attachedBody() ? other.attachedBody()->object() : other.object();
    if (other.hasTag(StreetTag) || owner.hasTag(InfoTag) || !canTakeDamage || !IsPlayerCarCollider(other.object()))
        return;
    --currentHealth;
    if (aiStatsHUD) aiStatsHUD->UpdateAIHealthBar(static_cast<float>(currentHealth), static_cast<float>(maxHealth));
    if (currentHealth < 1) {
        StopCar();
        OnAIDeath.raise();
    }
    damageCooldownRoutine.stop();
    damageCooldownRoutine = run(damageCooldown());
}

Routine AIController::damageCooldown() {
    canTakeDamage = false;
    co_await seconds(kDamageCooldown);
    canTakeDamage = true;
}

void AICarAffector::onAwake() {
    aiCarDriveSystem = object().getInParent<AIDriveSystem>();
    aiController = object().getInParent<AIController>();
}

void AICarAffector::onDisable() { restoreTopSpeed(); }

void AICarAffector::restoreTopSpeed() {
    zonesInside_ = 0;
    if (aiCarDriveSystem && aiCarDriveSystem->vehicleSettings)
        aiCarDriveSystem->vehicleSettings->topSpeed = aiCarDriveSystem->topSpeed;
}

void AICarAffector::onTriggerEnter(Collider& other) {
    if (other.object().get<AICarEndPoint>()) {
        if (aiController) {
            aiController->StopCar();
            aiController->OnReachedEnd();
        }
        return;
    }
    const auto* zone = other.object().get<AICarSpeedLimit>();
    if (!zone || !aiCarDriveSystem || !aiCarDriveSystem->vehicleSettings) return;
    ++zonesInside_;
    aiCarDriveSystem->vehicleSettings->topSpeed = std::min(aiCarDriveSystem->topSpeed, zone->SpeedLimit());
}

/// A zone is laid as a row of triggers, so the top speed comes back only once the last of them is left.
void AICarAffector::onTriggerExit(Collider& other) {
    if (!other.object().get<AICarSpeedLimit>() || --zonesInside_ > 0) return;
    restoreTopSpeed();
}

Object* AISpawner::spawn(const Template& car) {
    if (!car) {
        Log::warn("The chase has no suspect's car to spawn");
        return nullptr;
    }
    Object& copy = car.instantiate(Pose{object().position(), object().rotation()});
    _spawnedAICar = copy.get<AIController>();
    if (auto* driver = copy.get<AIDriver>()) {
        driver->route = aiRoute;
        driver->settings = aiSettings;
    }
    // The chase's top speed is the suspect's own, to which it comes back after each of the route's slower zones.
    if (auto* drive = copy.get<AIDriveSystem>()) {
        drive->topSpeed = aiVehicleSettings->topSpeed;
        drive->vehicleSettings = aiVehicleSettings;
    }
    return &copy;
}

void AISpawner::SpawnAICar(const Template& car, const std::function<void(Object&)>& onSpawned) {
    Object* copy = spawn(car);
    if (copy && onSpawned) onSpawned(*copy);
}

Routine AISpawner::SpawnAICarCoroutine(Template car) {
    spawn(car);
    co_await nextFrame();
}

void CountDownTimer::onAwake() {
    setActiveIfAny(Panel, false);
    if (CounterText) CounterText->setText("");
}

void CountDownTimer::InitCountDown(std::function<void()> onInitCountDown, std::function<void()> onCountDownFinished,
                                   std::function<void()> onCountDownStarted, std::function<void(int)> onCountDownTick) {
    onInitCountDown_ = std::move(onInitCountDown);
    onCountDownFinished_ = std::move(onCountDownFinished);
    onCountDownStarted_ = std::move(onCountDownStarted);
    onCountDownTick_ = std::move(onCountDownTick);
    running_.stop();
    running_ = run(countDown());
}

Routine CountDownTimer::countDown() {
    setActiveIfAny(Panel, true);
    const int from = std::max(Count, 3);
    if (CounterText) CounterText->setText(std::to_string(from));
    if (onInitCountDown_) onInitCountDown_();
    co_await seconds(delay);
    if (onCountDownStarted_) onCountDownStarted_();
    for (int count = from - 1; count >= 1; --count) {
        if (onCountDownTick_) onCountDownTick_(count);
        if (CounterText) CounterText->setText(std::to_string(count));
        co_await seconds(1);
    }
    if (CounterText) CounterText->setText("GO!");
    if (onCountDownFinished_) onCountDownFinished_();
    co_await seconds(1);
    setActiveIfAny(Panel, false);
}

void CopBustLevelManager::onAwake() { instance = this; }

void CopBustLevelManager::onDestroy() {
    if (instance.get() == this) instance = {};
}

void CopBustLevelManager::onStart() {
    EventLevelManager::onStart();
    run(Initialise());
}

void CopBustLevelManager::onEnable() {
    AIController::OnAIDeath.subscribe(this, &CopBustLevelManager::OnAIDeath);
    AIController::onReachedAtEnd.subscribe(this, &CopBustLevelManager::OnAIReachedAtEnd);
}

void CopBustLevelManager::onDisable() {
    AIController::OnAIDeath.unsubscribe(this);
    AIController::onReachedAtEnd.unsubscribe(this);
    if (distanceInfo) distanceInfo->Hide();
    if (audio) audio->StopCopBustAudio();
    EventLevelManager::onDisable();
}

Routine CopBustLevelManager::Initialise() {
    co_await run(SpawnAICar());
    const Ref<AIController> suspect = aiSpawner ? aiSpawner->SpawnedAICar() : Ref<AIController>{};
    if (!suspect) co_return;
    co_await run(SetCompasstarget(suspect->object()));
    MinimapController::SetMinimapOpponentTarget(&suspect->object());
    GameManager* running = level();
    if (distanceInfo && running && running->myCar)
        distanceInfo->StartMeasuringDistance(running->myCar->object(), suspect->object());
    while (LoadingScene::IsActive || SceneManager::isLoaded(LoadingScene::kSceneName) || MapLoadingPanel::isActive())
        co_await nextFrame();
    co_await nextFrame();
    if (countDownTimer)
        countDownTimer->InitCountDown([this] { OnInitCountDown(); }, [this] { OnCountDownFinished(); },
                                      [this] { OnCountDownStarted(); }, [this](int count) { OnCountDownTick(count); });
}

Routine CopBustLevelManager::SpawnAICar() {
    const CopBustEventData* record = CopBustEventRegisterManager::instance().controlData;
    if (!record || !aiSpawner) {
        Log::warn("A chase's level was loaded with no chase registered");
        co_return;
    }
    const std::string car = record->GetNextAIVehicle();
    co_await run(aiSpawner->SpawnAICarCoroutine(Template::find("CopBustSuspect/" + car)));
    if (AIController* suspect = aiSpawner->SpawnedAICar().get()) suspect->Init(record->aiHealth);
}

void CopBustLevelManager::OnInitCountDown() {
    if (audio) audio->PlayLevelStartAudio();
    TogglePlayerCarActive(false);
    ToggleAIActive(false);
    // The level's start shows the map again.
    if (MinimapUIHandler::instance) MinimapUIHandler::instance->HideMap(0);
}

void CopBustLevelManager::OnCountDownStarted() { ToggleAIActive(true); }

void CopBustLevelManager::OnCountDownTick(int count) {
    if (count == 1 && UIManager::ui) UIManager::ui->ShowAccelerationButton(true);
}

void CopBustLevelManager::OnCountDownFinished() { run(finishCountDown()); }

Routine CopBustLevelManager::finishCountDown() {
    constexpr float kSettle = 0.5f, kForTheControls = 1;
    if (GameManager* running = level()) {
        running->currentGameState = GameManager::AllGameStates::INGAME;
        levelStartTime = Clock::utcNow().time_since_epoch().count();
        TogglePlayerCarActive(true);
        if (audio) audio->StartBackgroundChatter();
        running->StartLevel();
    }
    if (UIManager::ui && !UIManager::ui->IsOnScreenUIPanelActive()) co_await seconds(kForTheControls);
    co_await seconds(kSettle);
    if (UIManager::ui) UIManager::ui->ShowAccelerationButton(false);
    TogglePlayerCarActive(true);
    setActiveIfAny(respawnObject, true);
    ToggleCompass(true);
}

void CopBustLevelManager::TogglePlayerCarActive(bool active) {
    if (GameManager* running = level(); running && running->myCar) running->myCar->activeControl = active;
}

void CopBustLevelManager::ToggleAIActive(bool active) {
    AIController* suspect = aiSpawner ? aiSpawner->SpawnedAICar().get() : nullptr;
    if (!suspect) return;
    if (active)
        suspect->StartCar();
    else
        suspect->StopCar();
}

void CopBustLevelManager::ToggleCompass(bool on) {
    if (GameManager* running = level()) setActiveIfAny(running->tempCompass, on);
}

void CopBustLevelManager::OnAIDeath() {
    if (UIManager::ui) UIManager::ui->ShowAccelerationButton(false);
    CopBustLevelEnd(CoPBustEndType::BUSTED);
}

void CopBustLevelManager::OnAIReachedAtEnd() {
    if (UIManager::ui) UIManager::ui->ShowAccelerationButton(false);
    CopBustLevelEnd(CoPBustEndType::ESCAPED);
}

/// The first end stands: a ram after a bust, or a busted suspect rolling on to its end point, changes nothing.
void CopBustLevelManager::CopBustLevelEnd(CoPBustEndType type) {
    if (std::exchange(ended_, true)) return;
    coPBustEndType = type;
    ZivFirebaseEventsManager::CopBustResultMessage(type == CoPBustEndType::BUSTED ? "busted" : "escaped");
    NextCopBustLevel = NextCopBustLevel + 1;
    if (audio) audio->StopCopBustAudio();
    if (AIController* suspect = aiSpawner ? aiSpawner->SpawnedAICar().get() : nullptr; suspect && suspect->aiStatsHUD)
        suspect->aiStatsHUD->ToggleAIHealthBar(false);
    GameManager* running = level();
    if (running && running->myCar) {
        running->myCar->StopVehicleforCopBustEnd();
        standOnItsWheels(*running->myCar);
    }
    if (running) running->currentGameState = GameManager::AllGameStates::OTHER;
    if (UIManager::ui) UIManager::ui->HideOnScreenUI();
    if (endScreen) endScreen->TriggerEndScreen(type, [] {});
}

void CopBustDisableObjects::onStart() {
    if (IsCopBustEventRunning()) object().setActive(false);
}

} // namespace kb::CopBust
