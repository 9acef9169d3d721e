/*
 * Runs a level's passengers from their creation through boarding, riding and getting out. Calls
 * from outside set flags and animator bools; the animation states report back, and the last report
 * finishes the step by closing the door or releasing the camera. Timed steps are coroutines, while
 * the per-frame update reads the same flags to turn the characters and to reveal them at the door.
 * The group's root is placed relative to the car while attached to it, and in the world once it
 * has been left at a stop.
 */
#include "game/level/characters/in_game_character_settings.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/render/renderer.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/characters/character_links.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/level_flow.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/cars.hpp"

#include <numeric>

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr float kStartDelay = 0.5f;
constexpr float kBusDoorSeconds = 1;
constexpr float kCarDoorSeconds = 0.2f;
constexpr float kExitSeconds = 2;
constexpr float kLineSpacing = 0.5f;
constexpr float kDroppedTurnSpeed = 360;

// Null both when there is no player's car and when the car lacks the component, so callers test
// just once.
template <class T> T* onPlayerCar() {
    const auto& car = VehicleCharacterSettings::instance;
    return car ? car->object().get<T>() : nullptr;
}

std::string playerCarName() {
    const Cars* car = onPlayerCar<Cars>();
    return car ? toLower(car->carName) : std::string();
}

int seatsInPlayerCar() {
    // A school trip's group is as large as its stop says.
    if (runningKind().own().schoolParty() && specialEventState().schoolGroupSize > 0)
        return specialEventState().schoolGroupSize;
    const auto& catalogue = CarDynamicData::carDynamicData;
    // Without a catalogue the vehicle counts as a bus.
    const VehicleTypes type = catalogue ? catalogue->GetCarProperties(playerCarName())._CarType : VehicleTypes::BUS;
    return contains(toLower(nameOf(type)), "bus") ? DefaultBusCapacity : DefaultCarCapacity;
}

/// Turns about the vertical only.
void face(Object& character, Vec3 target) {
    const Vec3 direction = normalized(flattened(target - character.position()));
    // A character right above or below the target has no level direction to turn to, so it keeps
    // its rotation.
    if (direction != Vec3{}) character.setRotation(lookRotation(direction));
}

void leaveCharacterCamera() {
    if (MyCarCamera::instance) MyCarCamera::instance->IsCharacterCam = false;
}

} // namespace

void CharacterToggleMesh::Toggle(bool on) {
    isShown_ = on;
    // Inactive objects have to be included, or meshes hidden by an earlier call would not be found
    // again.
    for (Renderer* mesh : object().getAllInChildren<Renderer>(Search::IncludeInactive)) mesh->object().setActive(on);
}

std::vector<int> Randomize(int count, int min, int max) {
    if (max - min < count) return {};
    std::vector<int> numbers(max - min);
    std::iota(numbers.begin(), numbers.end(), min);
    // The whole range is shuffled and then cut, so no number can repeat. For 2 numbers from [0,
    // 4), a shuffle to 2, 0, 3, 1 gives 2 and 0.
    rng().shuffle(numbers);
    numbers.resize(count);
    return numbers;
}

int InGameCharacterSettings::indexOf(const Animator& character) const {
    const auto found = std::ranges::find(Characters, &character, &Ref<Animator>::get);
    return found == Characters.end() ? 0 : static_cast<int>(found - Characters.begin());
}

Vec3 InGameCharacterSettings::GetCharacterPosition() const {
    return (Characters.empty() ? object() : Characters.front()->object()).position();
}

void InGameCharacterSettings::EnableAnimators(bool flag) {
    for (const auto& character : Characters) character->setEnabled(flag);
}

void InGameCharacterSettings::ToggleMesh(bool show) {
    for (const auto& character : Characters) character->object().require<CharacterToggleMesh>().Toggle(show);
    CharacterLinks::noteTimeToStartGame();
}

void InGameCharacterSettings::ResetAnimators() {
    for (const auto& character : Characters)
        if (character->object().activeSelf()) character->rebind();
    // The tallies go back to zero with the animators, so reports from an interrupted boarding or
    // exit don't count towards the next one.
    gotIn_ = gettingOut_ = 0;
}

void InGameCharacterSettings::SetAnimationState(std::string_view state) {
    setOnActiveCharacters(state);
    if (!runningKind().own().schoolParty()) return;
    // Each student turns in a coroutine of its own, alongside the animation that has just been
    // set.
    for (const auto& character : Characters) run(turnToLeave(character->object()));
}

void InGameCharacterSettings::SetStartEntryPositons() {
    const auto& car = VehicleCharacterSettings::instance;
    if (!car) return;
    // This is a position in the car's space, so it holds only while the root is still the car's
    // child.
    groupRoot().setLocalPosition(car->InitialPos());
    switch (runningKind().own().ridersFacing()) {
    case LevelKind::Facing::Each:
        for (Object* child : object().children()) face(*child, car->object().position());
        break;
    case LevelKind::Facing::Group: face(object(), car->object().position()); break;
    case LevelKind::Facing::None: break;
    }
}

void InGameCharacterSettings::setEntryPositionFromParking(Vec3 point) {
    _entryPositionFromParking = point;
    isWaitingAtPark = true;
    // The root has to leave the car before it gets its pose; as a child it would drive off with
    // the car. `groupRoot` still finds it afterwards, because the group itself stays attached to
    // the root.
    groupRoot().setParent(nullptr);
    groupRoot().setPose({point});
    object().setActive(true);
    // Boarding hid each character as it got in, so those who wait here have to be shown again.
    ToggleMesh(true);
    ResetAnimators();
}

void InGameCharacterSettings::returnToInitialPositions() {
    for (const auto& character : Characters)
        character->object().setLocalPosition(character->object().require<CharacterToggleMesh>().initPos);
}

// The first character stands at the door and the rest follow at 0.5 steps along z, so the third is
// at 1. They are placed while the root is at the door, because facing works with world positions.
void InGameCharacterSettings::SetParkingEndPositions() {
    if (!VehicleCharacterSettings::instance) return;
    const Vec3 door = VehicleCharacterSettings::instance->DoorPos();
    const auto stop = CharacterManager::instance ? CharacterManager::instance->currentSettingsFromParking : nullptr;
    object().setLocalPosition({});
    groupRoot().setLocalPosition(door);
    for (std::size_t i = 0; i < Characters.size(); ++i) {
        Object& character = Characters[i]->object();
        const float along = kLineSpacing * static_cast<float>(i);
        character.setLocalPosition({0, 0, along});
        // Mirroring the stop's point through the character makes it look away from the stop. With
        // the character at z = 2 and the point at z = 5, the target is 2 * 2 - 5 = -1.
        if (stop) face(character, 2.0f * character.position() - (stop->EntryExitPos() + Vec3{along, 0, along}));
    }
    // A stop on the other side from the starting one uses the opposite door, found by flipping x:
    // 0.9 becomes -0.9.
    if (stop && stop->Entry_Exit_side != CharacterManager::startSide())
        groupRoot().setLocalPosition({-door.x, door.y, door.z});
}

Routine InGameCharacterSettings::VehicleEnter(float delay) {
    isWaitingAtPark = true;
    co_await seconds(delay);
    // Cleared before the animation begins, or `onUpdate` would go on turning every character to
    // the door while it gets in.
    isWaitingAtPark = false;
    isGettingIn = true;
    // An empty group has no animator to report that it is in, so boarding is finished directly.
    if (Characters.empty()) co_return GettingIn();
    if (auto* vehicle = onPlayerCar<VehicleControl>()) vehicle->TirggerDoorOpen();
    setOnActiveCharacters(CharacterParameter::kEnter);
    links::seatsChanged();
}

Routine InGameCharacterSettings::VehicleExit(bool doarOpenAdioPlay) {
    if (auto* vehicle = onPlayerCar<VehicleControl>(); vehicle && doarOpenAdioPlay) vehicle->TirggerDoorOpen();
    // While this is set, `IsGettingOut` is already true but `onUpdate` reveals nobody yet, as the
    // door is still opening.
    isDoarCLosedSoundplaying = true;
    const float doorSeconds =
        IsNewSoundChangesEnabledForCurrentCar(playerCarName()) ? kBusDoorSeconds : kCarDoorSeconds;
    co_await seconds(doorSeconds);
    isDoarCLosedSoundplaying = false;
    isGettingOut = true;
    // Goes true again 2 seconds after the bool is set, whatever the animations are doing. Counted
    // from the start of the exit that is 3 seconds with the longer door time and 2.2 with the
    // shorter.
    exitCompleted = false;
    setOnActiveCharacters(CharacterParameter::kGetOut);
    if (Characters.empty()) GettingOut();
    co_await seconds(kExitSeconds);
    exitCompleted = true;
    links::seatsChanged();

    // With nobody to reach the standing state, the group itself ends the level once it is won.
    if (!Characters.empty()) co_return;
    while (!Level_win_lose) co_await nextFrame();
    if (VehicleCharacterSettings::instance) VehicleCharacterSettings::instance->CheckAfterAnim();
}

void InGameCharacterSettings::noteGotIn() {
    // Of four characters the first three reports return here, and the fourth clears the tally and
    // goes on. The tally is compared with the whole list, inactive characters included.
    if (++gotIn_ < Characters.size()) return;
    gotIn_ = 0;
    GettingIn();
}

void InGameCharacterSettings::noteGettingOut() {
    // Counts like `noteGotIn`, but on entering the state, so the camera is released when the last
    // one starts to get out.
    if (++gettingOut_ < Characters.size()) return;
    gettingOut_ = 0;
    GettingOut();
}

void InGameCharacterSettings::GettingIn() {
    isWaitingAtPark = false;
    // Drops any turn that the root was given, so that the group lines up with its parent again.
    groupRoot().setLocalRotation({});
    if (auto* vehicle = onPlayerCar<VehicleControl>()) vehicle->TirggerDoorClose();
    links::resumeTripClock();
    if (!isPlayingBonusLevel) StartCarCamera();
    leaveCharacterCamera();
    // The same figures play those who wait at the next pick-up, so they go there only now.
    invoke("NextStop", kStartDelay, CharacterLinks::checkCurrentParkingSpot);
}

void InGameCharacterSettings::GettingOut() { leaveCharacterCamera(); }

void InGameCharacterSettings::StartCharacterCamera() {
    if (VehicleCharacterSettings::instance) VehicleCharacterSettings::instance->watchTheDoor();
}

void InGameCharacterSettings::StartCarCamera() {
    // The flag is cleared in a bonus level too; only the arrow is left out there.
    specialEventState().charcterAlreadyInstantiated = false;
    if (!isPlayingBonusLevel && VehicleCharacterSettings::instance) VehicleCharacterSettings::instance->ShowArrow();
}

void InGameCharacterSettings::LevelEnd(float delay) {
    invoke("CallGameOver", delay, [this] { CallGameOver(); });
}

void InGameCharacterSettings::CallGameOver() { showLevelResults(); }

// Hides the group and clears its offset from the root. Half a second later `startAnimating`
// switches the animators back on and, if the group is set to start by the car and is still
// attached to it, moves the root to the starting place.
void InGameCharacterSettings::ResetCharacter() {
    run(startAnimating());
    object().setLocalPosition({});
    object().setLocalEulerAngles({0, -90, 0});
    ToggleMesh(false);
    ResetAnimators();
}

void InGameCharacterSettings::ResetCharacterDelayed(float duration) {
    invoke("ResetCharacter", duration, [this] { ResetCharacter(); });
}

Routine InGameCharacterSettings::DisableObjects() {
    // Those dropped at school stay in sight until the bus has left.
    while (links::holdsDroppedGroups()) co_await nextFrame();
    for (const auto& character : Characters) {
        character->object().setActive(false);
        // The wait follows each one, so the first disappears at once and the fourth after 3
        // seconds.
        co_await seconds(1);
    }
}

void InGameCharacterSettings::CheckDirectionlLights() {
    bool isFirst = true;
    const std::function<void(Object&)> visit = [&](Object& node) {
        if (!node.activeSelf()) return;
        // The name is tested first, so only a light uses up `isFirst`. The first one found keeps
        // its state and every later one is switched off. Inactive branches are skipped, so a light
        // that is already off never counts as the first.
        if (node.name() == "Directional Light" && !std::exchange(isFirst, false)) node.setActive(false);
        for (Object* child : node.children()) visit(*child);
    };
    for (Object* root : rootObjects()) visit(*root);
}

void InGameCharacterSettings::onUpdate() {
    // The three flags are independent and can overlap; with none of them set, the update ends on
    // the next line.
    const bool isLeaving = isGettingOut && !isDoarCLosedSoundplaying && !isPlayingBonusLevel;
    if (!VehicleCharacterSettings::instance || !(isWaitingAtPark || isLeaving || isDropped)) return;
    const Vec3 door = VehicleCharacterSettings::instance->DoorWorldPos();
    if (isWaitingAtPark)
        for (const auto& character : Characters) face(character->object(), door);
    if (isLeaving) revealAtDoor(door);
    // Steps by two, so characters 0, 2, 4 and so on turn while the others keep their rotation. At
    // 60 frames a second the turn is at most 6 degrees a frame.
    for (std::size_t i = 0; isDropped && i < Characters.size(); i += 2) {
        Object& character = Characters[i]->object();
        const Vec3 direction = normalized(door - character.position());
        if (direction == Vec3{}) continue;
        character.setRotation(
            rotateTowards(character.rotation(), lookRotation(direction), kDroppedTurnSpeed * Time::deltaTime()));
    }
}

Routine InGameCharacterSettings::placeCharacters() {
    exitCompleted = false;
    while (!onPlayerCar<Cars>()) co_await nextFrame();

    // A fixed count wins over both the seats and the random extra.
    const int count =
        fixedCount > 0 ? fixedCount : seatsInPlayerCar() + (isRandomNoCharacters ? rng().range(0, randomCount + 1) : 0);
    // If more passengers are wanted than there are candidates, nothing is chosen and no one is
    // created.
    const std::vector<int> chosen = Randomize(count, 0, static_cast<int>(RandomCharacters.size()));
    if (chosen.size() > SpawnPoints.size()) Log::warn("{} has too few spawn points", object().path());
    for (std::size_t k = 0; k < std::min(chosen.size(), SpawnPoints.size()); ++k)
        RandomCharacters[chosen[k]].instantiate(Pose{SpawnPoints[k]->position()}, &object());
    // The new passengers were created as children of this object, which is how they are found
    // here. Animators already below it join the list as well.
    for (Animator* character : object().getAllInChildren<Animator>()) Characters.emplace_back(character);

    // Passengers shrink half as much as their car has been enlarged.
    const float carScale = VehicleCharacterSettings::instance->object().localScale().x;
    // A car scaled to 1.2 gives 1 - 0.2 / 2 = 0.9. The car can be used without a test, because the
    // loop at the top ends only once it exists.
    groupRoot().setLocalScale(Vec3{1 - (carScale - 1) / 2});
}

Routine InGameCharacterSettings::startAnimating() {
    EnableAnimators(false);
    co_await seconds(kStartDelay);
    EnableAnimators(true);
    // A quick player may already have sent the group to wait at a stop.
    if (IsSetInitialPostionFromStart && groupRoot().parent()) SetStartEntryPositons();
}

Routine InGameCharacterSettings::turnToLeave(Ref<Object> character) {
    co_await seconds(kStartDelay);
    Ref<Object> target =
        VehicleCharacterSettings::instance ? VehicleCharacterSettings::instance->characterExitTarget : nullptr;
    // The walking endpoint, where there is one, takes precedence over the car's own exit target.
    if (CharacterManager::instance && CharacterManager::instance->characterWalkingEndpoint)
        target = CharacterManager::instance->characterWalkingEndpoint;
    levelWithWalkingEndpoint();

    // Each character draws its own speed, so a group doesn't turn in step. At 200 degrees a second
    // a half turn takes 0.9 seconds.
    const auto degreesPerSecond = static_cast<float>(rng().range(100, 300));
    // Both references are tested again every frame, since either object may go away while the
    // coroutine waits.
    while (target && character) {
        const Vec3 way = flattened(target->position() - character->position());
        // About 3 cm from the target the direction means nothing any more, so the turn ends there.
        if (glm::dot(way, way) < 0.001f) break;
        character->setRotation(
            rotateTowards(character->rotation(), lookRotation(way), degreesPerSecond * Time::deltaTime()));
        if (angleBetween(character->rotation(), lookRotation(way)) < 1) break;
        co_await nextFrame();
    }
}

void InGameCharacterSettings::setOnActiveCharacters(std::string_view flag) {
    for (const auto& character : Characters)
        if (character->object().activeSelf()) character->setBool(flag, true);
}

// Only ever shows characters, each when it comes within reach of the door, measured on the level.
// The reach is 1 as a rule; a school party gets 2, or 2.5 once it has as many members as
// `DefaultBusCapacity`.
void InGameCharacterSettings::revealAtDoor(Vec3 door) {
    float reach = 1;
    if (runningKind().own().schoolParty()) {
        reach = std::ssize(Characters) < DefaultBusCapacity ? 2 : 2.5f;
        levelWithWalkingEndpoint();
    }
    for (const auto& character : Characters) {
        auto& meshes = character->object().require<CharacterToggleMesh>();
        if (!meshes.isShown() && glm::length(flattened(character->object().position() - door)) <= reach)
            meshes.Toggle(true);
    }
}

// Changes the height alone and moves the whole group, so the students walk at the level of their
// endpoint. Without an endpoint the group stays as it is.
void InGameCharacterSettings::levelWithWalkingEndpoint() {
    if (!CharacterManager::instance || !CharacterManager::instance->characterWalkingEndpoint) return;
    Vec3 position = object().position();
    position.y = CharacterManager::instance->characterWalkingEndpoint->position().y;
    object().setPosition(position);
}

} // namespace kb
