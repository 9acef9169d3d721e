/*
 * Ties the game's scenes together: registerAll defines by name what can be built, and
 * buildFirstScene fills the launch scene with the objects of each part of the game. Registration
 * only stores builders, so registerAll must have finished before the first scene is loaded. After
 * that, each part's add function can load the templates, resources and sounds it needs by name.
 */
#include "scenes/scenes.hpp"

#include "art/sound/sounds.hpp"
#include "engine/core/scene.hpp"
#include "game/data/saved.hpp"
#include "game/events/level_kinds.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/content/content.hpp"
#include "scenes/data/data.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/events/bus_parking/bus_parking.hpp"
#include "scenes/events/combo/combo_event.hpp"
#include "scenes/events/cop_bust/cop_bust.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/driving_rules/driving_rules.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/events/seasonal/seasonal_event.hpp"
#include "scenes/events/stunt/christmas.hpp"
#include "scenes/events/stunt/stunt.hpp"
#include "scenes/events/trips/trips.hpp"
#include "scenes/game_over/game_over_scene.hpp"
#include "scenes/garage/garage.hpp"
#include "scenes/garage/showroom.hpp"
#include "scenes/home/home.hpp"
#include "scenes/hud/hud.hpp"
#include "scenes/hud/options.hpp"
#include "scenes/level/characters/characters.hpp"
#include "scenes/level/city/city.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/level/level_manager.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/results/results.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/services/services.hpp"
#include "scenes/shell/audio_objects.hpp"
#include "scenes/shell/shell.hpp"
#include "scenes/shell/start_up_scene.hpp"
#include "scenes/shell/toolkit.hpp"
#include "scenes/vehicle/cameras/camera_rig.hpp"
#include "scenes/vehicle/fleet.hpp"

namespace kb::scenes {
namespace {

// The saved choice of language. The object itself is constant, since reading and assigning go
// through to the stored value under this key.
constexpr Saved<std::string> kTextsLanguage{"Language"};

// Runs when the launch scene is loaded, not when it is defined. Each call adds one part's objects
// to the same scene, so a new part with objects that must last for the whole run gets its line
// here, as well as one in registerAll for its definitions.
void buildFirstScene(Scene& scene) {
    addStartUpBackdrop(scene);
    addDataObjects(scene);
    addServiceObjects(scene);
    addAudioObjects(scene);
    addShellObjects(scene);
    addContentObjects(scene);
    addLevelServices(scene);
    addToolkitObjects(scene);
    addOfferServices(scene);
    addHomeServices(scene);
    addGarageObjects(scene);
    addRewardObjects(scene);
    addComboEventObjects(scene);
    addSeasonalEventObjects(scene);
    addDeveloperObjects(scene);
}

} // namespace

void registerAll() {
    // Localisation receives its storage as two functions and so needs to know nothing of saved
    // data. It is started before anything else, ahead of every definition that may deal in texts.
    Localisation::start({.load = [] { return kTextsLanguage.get(); },
                         .save = [](const std::string& language) { kTextsLanguage = language; }});
    // Only stores the function, so it may come before the registrations that the scene relies on.
    SceneManager::define(kFirstScene, buildFirstScene);
    // The audio objects of the first scene ask for clips by name, so the sounds have to be known
    // before that scene is built.
    art::registerSounds();
    registerData();
    registerLevelKinds();
    // Comes before the separate kinds of event, which add to what is shared.
    registerEvents();
    // Each kind of event adds its levels, screens and parts of the shared ones.
    registerBusParkingScenes();
    registerDrivingRulesScenes();
    registerCopBustScenes();
    registerTripScenes();
    registerStuntScenes();
    registerChristmasScenes();
    registerSafariScenes();
    registerComboEventScenes();
    registerSeasonalEventScenes();
    registerCameraRig();
    registerGarage();
    registerFleet();
    registerCharacters();
    registerServices();
    registerCity();
    registerShell();
    registerHome();
    registerLevelManager();
    registerLessons();
    registerContent();
    registerToolkit();
    registerOffers();
    registerResults();
    registerGameOver();
    registerRewards();
    registerOptionScreens();
    registerHud();
    registerOpenWorld();
    registerShowroom();
    registerDevtools();
}

} // namespace kb::scenes
