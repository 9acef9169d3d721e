/*
 * Stages the scene behind the results: the town, the player's vehicle, four animated passengers
 * and a camera that swings gently into place. `addCelebration` works out one pose, from the last
 * lesson or from the chapter's place, and hangs the vehicle, people, camera and particles on a
 * "Stage" object there. Their positions are therefore all in the stage's frame and move with it.
 * The two particle systems are set up but not started; the caller gets references to them and
 * plays them.
 */
#include "scenes/results/celebration.hpp"

#include "art/icons/icons.hpp"
#include "art/people/cast.hpp"
#include "art/people/movements.hpp"
#include "art/people/person.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/theme.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/city/city.hpp"

namespace kb::scenes {
namespace {

using namespace ZivGameConstants;
namespace theme = ui::theme;

// In the frame of the vehicle, which has the pavement on its right.
constexpr Vec3 kEye{-3.2f, 1.6f, 12.4f};
// The camera looks at this point and turns about it. The eye is 9.4 further along z and 0.7 lower,
// so the view tilts slightly upwards.
constexpr Vec3 kFocus{-1.6f, 2.3f, 3};
constexpr float kKerb = 0.14f;
// The order counts: a place's index is the number given to `Setting::passenger`, and the person at
// index 2 waves while the others cheer. The height of the kerb keeps their feet on the pavement.
constexpr Vec3 kStandingPlaces[] = {{1.9f, kKerb, 4.7f}, {2.0f, kKerb, 5.7f}, {2.8f, kKerb, 5.8f}, {2.0f, kKerb, 3.2f}};

struct Setting {
    GameMode chapter;
    // It has to name a place on the road map that has a kerbside, because the result of the lookup
    // is used directly.
    std::string_view place;
    art::Look (*passenger)(int number);
};

// The first row also serves any chapter that has no row of its own, so it should stay a sensible
// default.
constexpr Setting kSettings[] = {
    {GameMode::School, "school_gate", art::cast::pupil},
    {GameMode::Teacher, "library", art::cast::teacher},
    {GameMode::Field, "park_gate", art::cast::pupil},
    {GameMode::VIP, "market", art::cast::vip},
};

/// Glides the camera in and sways it, and widens its view on a screen too narrow for the group.
class Approach : public Component {
    // The angle depends only on the time since the level loaded, so no state is kept between
    // frames. The glide starts 9 degrees to one side and dies away exponentially, leaving about
    // 0.45 degrees after 3 s; the sway of 1.5 degrees either way then goes on, once every 14 s.
    void onUpdate() override {
        constexpr float kGlideDegrees = 9, kSwayDegrees = 1.5f, kSwaySeconds = 14;
        constexpr float kFieldOfView = 44, kWideAspect = 16.0f / 9;
        const float age = Time::sinceLevelLoad();
        object().setLocalEulerAngles(
            {0, -kGlideDegrees * std::exp(-age) + kSwayDegrees * std::sin(age * 2 * kPi / kSwaySeconds), 0});
        const Vec2 screen(Screen::size());
        // At 16:9 or wider the factor is 1 and the view stays at 44 degrees. At 4:3 it is 1.33,
        // which gives about 58.7.
        object().getInChildren<Camera>()->fieldOfView =
            kFieldOfView * std::max(1.0f, kWideAspect * screen.y / screen.x);
    }
};

void addCamera(Object& stage) {
    Object& pivot = stage.addChild("CameraPivot", kFocus);
    pivot.add<Approach>();
    // The eye's position is relative to the pivot, which stands at the focus, so turning the pivot
    // carries the camera round the group while it keeps facing them.
    Object& eye = pivot.addChild("Camera", kEye - kFocus, lookRotation(kFocus - kEye));
    eye.setTag(kMainCameraTag);
    eye.add<Camera>().farClip = 1200;
}

void addVehicle(Object& stage, LightMode light) {
    const std::string folder = "CarsShowpiece/";
    // A car without a showpiece template is replaced by the default bus.
    const Template own = Template::find(folder + CurrentCar);
    Object& vehicle = (own ? own : Template::load(folder + defaultBus)).instantiate(&stage);
    // As it stood at the end of a lesson by night.
    if (Object* lamps = vehicle.findChild("Lamps/HeadLamps"); lamps && light == LightMode::Night)
        lamps->setActive(true);
}

void addPassengers(Object& stage, const Setting& setting) {
    for (int number = 0; const Vec3& place : kStandingPlaces) {
        // Flattening the direction to the camera keeps each person upright, where the full
        // direction would tilt them.
        Object& mark = stage.addChild("Mark", place, lookRotation(flattened(kEye - place)));
        Object& person = mark.addChild("Passenger");
        art::buildPerson(person, setting.passenger(number), art::Detail::Near);
        // The number rises only in the last statement of the loop, so look, gesture and speed all
        // use the same one. The speeds come out as 1, 1.09, 1.18 and 1.27.
        const AnimationClip gesture = number == 2 ? art::movements::wave() : art::movements::cheer();
        // Nobody keeps time with their neighbour.
        person.add<Animator>(singleClipController(gesture)).speed = 1 + 0.09f * static_cast<float>(number++);
    }
}

ParticleSystem& addConfetti(Object& stage) {
    auto& confetti = stage.addChild("Confetti", {0, 5.5f, 7}).add<ParticleSystem>();
    confetti.material = Material::transparent(kWhite);
    confetti.playOnEnable = confetti.looping = false;
    // One play gives the burst of 140 and then 36 a second for 5 s, about 320 pieces; the last are
    // gone within 4.5 s of the end.
    confetti.duration = 5;
    confetti.burst = 140;
    confetti.emissionRate = 36;
    confetti.emitterSize = {11, 1.5f, 4};
    confetti.spread = 180;
    confetti.speed = {0.5f, 4};
    confetti.lifetime = {3.5f, 4.5f};
    confetti.size = {0.06f, 0.11f};
    confetti.spin = {-320, 320};
    confetti.acceleration = {0.3f, -2.4f, 0};
    confetti.drag = 1.6f;
    confetti.endTint = kWhite;
    confetti.colors = {theme::kYellow, theme::kGreen, theme::kRed, theme::kSky, kWhite, Color::hex(0xFF7AC8)};
    return confetti;
}

ParticleSystem& addCoinFountain(Object& stage) {
    auto& coins = stage.addChild("CoinFountain", {0, 1, 6}).add<ParticleSystem>();
    coins.material = Material::transparent(kWhite, art::coinIcon());
    coins.playOnEnable = coins.looping = false;
    coins.emissionRate = 50;
    coins.spread = 28;
    coins.speed = {5.5f, 8};
    // A coin thrown straight up at 8 is back at its starting height after 2 * 8 / 9.8, about 1.6
    // s, so coins vanish at around the time they have fallen back.
    coins.lifetime = {1.4f, 1.7f};
    coins.size = {0.3f, 0.42f};
    coins.spin = {-200, 200};
    coins.acceleration = {0, -9.8f, 0};
    coins.endTint = kWhite;
    return coins;
}

} // namespace

Celebration addCelebration(Scene& scene) {
    const auto found = std::ranges::find(kSettings, gameMode.get(), &Setting::chapter);
    const Setting& setting = found != std::end(kSettings) ? *found : kSettings[0];
    // Where the lesson ended, and in its light; the chapter's own place when no lesson has been played.
    const LevelRecord& lesson = GameManager::lastLevel();
    addTownBackdrop(scene, MapLoader::currentConfig(), lesson.light);
    // Only the heading of the vehicle's last pose is kept. Its pitch and roll are dropped, since
    // the whole stage would lean with them.
    const Pose stand = lesson.vehiclePose ? Pose{lesson.vehiclePose->position,
                                                 angleAxis(headingOf(lesson.vehiclePose->rotation * kForward), kUp)}
                                          : RoadMap::named().findPlace(setting.place)->kerbside.pose();
    Object& stage = scene.add("Stage", stand.position, stand.rotation);
    addVehicle(stage, lesson.light);
    addPassengers(stage, setting);
    addCamera(stage);
    // Both members have the same type, so the order here must follow that of the fields in
    // `Celebration`; the compiler would not notice a swap.
    return {addConfetti(stage), addCoinFountain(stage)};
}

} // namespace kb::scenes
