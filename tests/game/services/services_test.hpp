#pragma once

#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/firebase_helper.hpp"
#include "scenes/services/services.hpp"
#include "support/game_data_test.hpp"

namespace kb {

class ServicesTest : public GameDataTest {
protected:
    ServicesTest() {
        scenes::registerServices();
        SceneManager::define("MainScene", [](Scene&) {});
        SceneManager::define("First", [](Scene& scene) {
            scenes::addDataObjects(scene);
            scenes::addServiceObjects(scene);
        });
    }

    /// Runs the first scene until the remote values are applied, and forgets the events of start-up.
    void startServices() {
        SceneManager::load("First");
        ASSERT_TRUE(runUntil([] { return ZivGameConstants::isRemoteConfigDataReady; }));
        forgetEvents();
    }

    /// Those logged, and the one that is pending.
    void forgetEvents() {
        for (int i = 0; i < 2; ++i) links::logEventParameter("flush", "flush", 0, true);
        services.analytics().forgetEvents();
    }
};

} // namespace kb
