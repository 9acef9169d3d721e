#pragma once

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "scenes/level/level_manager.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

namespace kb {

/// A School level on a bare plain, with the real car and an empty HUD. The car starts at the origin, facing +z.
class LevelTest : public GameDataTest {
protected:
    using State = GameManager::AllGameStates;
    using Content = std::function<void(Scene&, GameManager&)>;

    LevelTest() {
        scenes::registerAll();
        for (const char* scene : {"HUD", "InterimScreen", "ChapterSelect"}) SceneManager::define(scene, [](Scene&) {});
        startData();
        ZivGameConstants::gameMode = GameMode::School;
    }

    static GameManager& level() { return *GameManager::gameManager; }
    static VehicleControl& car() { return *level().myCar; }

    /// Loads a level with `spots` spots that sense nothing, 40 m apart, and whatever `content` adds.
    void loadLevel(int number = 1, int spots = 1, const Content& content = {}) {
        SceneManager::define("Plain", [=](Scene& scene) {
            Object& ground = scene.add("Ground", -kUp / 2.0f);
            ground.setTag(ContactTag::kStreet);
            ground.add<BoxCollider>(Vec3{1000, 1, 1000});
            GameManager& manager = scenes::addGameManager(scene, number, {});
            for (int i = 1; i <= spots; ++i)
                manager.allParkings.emplace_back(scene.add("Spot", 40.0f * i * kForward).add<MainParker>());
            if (content) content(scene, manager);
        });
        SceneManager::load("Plain");
        runFrames(2);
    }

    /// The same, and then gives the player the car once it has settled on its wheels.
    void startLevel(int number = 1, int spots = 1, const Content& content = {}) {
        loadLevel(number, spots, content);
        runSeconds(2);
        level().StartLevel();
        level().currentGameState = State::INGAME;
    }
};

} // namespace kb
