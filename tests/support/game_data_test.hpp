#pragma once

#include "engine/core/scene.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_keys.hpp"
#include "game/events/level_kinds.hpp"
#include "scenes/data/data.hpp"
#include "support/platform_test.hpp"

#include <gmock/gmock.h>

namespace kb {

/// A fresh profile with the chapters, the catalogue, the kinds of level and the other data resources defined.
class GameDataTest : public PlatformTest {
protected:
    GameDataTest() {
        scenes::registerData();
        registerLevelKinds();
        // There is no start-up controller here, so remote values may be applied as soon as they are fetched.
        links::startedUp.open();
    }

    /// Starts the first scene's data objects; the catalogue is then loaded. Remote tuning waits for
    /// `links::analyticsReady`.
    void startData() {
        scenes::addDataObjects(SceneManager::active());
        runFrames();
    }

    /// Saves what winning the chapter's first `count` levels would.
    static void completeLevels(GameMode chapter, int count) {
        for (int level = 1; level <= count; ++level) {
            keys::levelStars(chapter, level) = 3;
            keys::levelUnlocked(chapter, level + 1) = true;
        }
    }
};

} // namespace kb
