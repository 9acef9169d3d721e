/*
 * Sets up ads, analytics and crash reporting in two steps: registerServices links them to the game
 * and defines their settings, and addServiceObjects later puts the components into the first
 * scene. Each component has an object to itself.
 */
#include "scenes/services/services.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "game/services/ads/anr_tracer.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/adjust_event_handler.hpp"
#include "game/services/analytics/day_track_event_handler.hpp"
#include "game/services/analytics/firebase_helper.hpp"
#include "game/services/analytics/ziv_quillo_caching.hpp"
#include "game/services/service_links.hpp"

namespace kb::scenes {

void registerServices() {
    linkServices();
    // The key file is opened inside the lambda, when the settings are asked for, so registering
    // costs no file access.
    Resources::define<ANRTracerConfig>(ANRTracerConfig::ResourcePath, [] {
        const Json keys = Assets::json("settings/service_keys.json");
        return std::make_shared<ANRTracerConfig>(ANRTracerConfig{.apiKey = keys["crashReporterApiKey"].asText()});
    });
}

void addServiceObjects(Scene& scene) {
    scene.add("FirebaseHelper").add<FirebaseHelper>();
    scene.add("ZivAdHelper").add<ZivAdHelper>();
    scene.add("AdjustEventHandler").add<AdjustEventHandler>();
    scene.add("DayTrackEventHandler").add<DayTrackEventHandler>();
    scene.add("ZivQuillocaching").add<ZivQuillocaching>();
}

} // namespace kb::scenes
