/*
 * Checks the car as a running level supplies it: its lamps by day and night, its distance counter
 * and its siren. The tests change shared static settings such as the light mode and the siren
 * switch, then raise the event or make the call that has the car take them up.
 */
#include "engine/audio/audio_source.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/cars.hpp"
#include "scenes/level/effects.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using VehicleInLevelTest = LevelTest;

// Looks at the first lamp only, which stands for the whole list; the list must not be empty.
bool lit(const ObjectList& lamps) { return lamps.front()->activeSelf(); }

TEST_F(VehicleInLevelTest, LampsFollowThePedalTheIndicatorsAndTheNight) {
    startLevel();
    EXPECT_FALSE(lit(car().headLights) || lit(car().brakeLightsObj) || lit(car().leftBlinker));
    car().CarAccelBack(-1);
    car().StartLeftBlinker(true);
    // The right blinker, started second, must put out the left one.
    car().StartRightBlinker(true);
    runFrames(2);
    EXPECT_TRUE(lit(car().brakeLightsObj) && lit(car().rightBlinker));
    EXPECT_FALSE(lit(car().leftBlinker) || car().brakeLightsFlare->activeSelf() || car().tailLightsGlow->activeSelf());

    car().ResetCar();
    LevelLighting::Mode = LightMode::Night;
    // Assigning Mode is followed by raising the event by hand, which tells listeners of the
    // change.
    LevelLighting::onLightingChanged.raise();
    runFrames(2);
    EXPECT_TRUE(lit(car().headLights) && lit(car().brakeLightsObj));
    EXPECT_FALSE(car().brakeLightsFlare->activeSelf());
    // By night each tail lamp glows, from where the lamp is, at the car's back.
    ASSERT_TRUE(car().tailLightsGlow->activeSelf());
    const auto halos = car().tailLightsGlow->getAllInChildren<scenes::Halo>();
    // At least two halos are required, so the loop below cannot pass by having nothing to check.
    EXPECT_GE(halos.size(), 2u);
    for (const scenes::Halo* halo : halos) EXPECT_LT(halo->object().localPosition().z, 0);

    // It is still night, yet a display vehicle must keep its headlights off when the event comes
    // again.
    car().SetAsDisplayVehicle();
    LevelLighting::onLightingChanged.raise();
    EXPECT_FALSE(lit(car().headLights));
}

TEST_F(VehicleInLevelTest, TheDistanceTravelledIsANumberFromTheFirstStep) {
    startLevel();
    car().CarAccelForward(1);
    runSeconds(2);
    // If the first step added a NaN to a running total, every later sum would be NaN too, so a
    // check after two seconds still catches it.
    EXPECT_TRUE(std::isfinite(car().distanceTravelled));
    EXPECT_GT(car().distanceTravelled, 0);
}

TEST_F(VehicleInLevelTest, ASirenSoundsOnlyWhileSwitchedOnAndTheCarIsHeard) {
    // The car is unlocked and chosen before the level starts, so that the level starts with it.
    ZivGameConstants::UnlockCar("hm_911_002");
    ZivGameConstants::SetCurrentVehicle("hm_911_002");
    startLevel();
    CarSoundSettings& sounds = *CarSoundSettings::instance;
    // Off comes first, so the siren is sounding when the loop ends and the silence checked below
    // is a real change.
    for (const bool switchedOn : {false, true}) {
        ZivGameConstants::isSirenOn = switchedOn;
        sounds.EnableAudio();
        EXPECT_EQ(sounds.SpecialVehicleAudio->isPlaying(), switchedOn);
    }
    car().ToggleVehicleAudio(false);
    runSeconds(0.5);
    EXPECT_FALSE(sounds.SpecialVehicleAudio->isPlaying());
}

} // namespace
} // namespace kb
