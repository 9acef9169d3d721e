#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/cop_bust/cop_bust_event.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "kits/localisation/localisation.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using CopBust::AIController;
using CopBust::CoPBustEndType;
using CopBust::CopBustLevelManager;

using CopBustChases = LevelTest;

/// Loads a chase over the open world's map at dusk as its loader does, with its run registered.
void loadChase(const CopBustEventData& chase) {
    ResetSpecialEventSubType();
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::COPBUST));
    CopBustRun::start(chase.eventId);
    specialEventState().CarToLoad = chase.playerCarName;
    auto manager = std::make_shared<CopBustEventManager>(chase, std::make_shared<EventResultOf<CopBustEventResult>>());
    CopBustEventRegisterManager::instance().RegisterEvent(manager);
    gameMode = GameMode::FREE_DRIVE;
    MapLoader::LoadMap(chase.map, CopBustEventLoader::lightMode);
    SceneManager::loadAdditive(chase.sceneName);
}

TEST_F(CopBustChases, FiveChasesWithTheirWordsAndSuspects) {
    const CopBustEventDataCollection& chases = CopBustEventDataCollection::shipped();
    ASSERT_EQ(chases.LevelsData().size(), 5u);
    int health = 0;
    for (const CopBustEventData& chase : chases.LevelsData()) {
        SCOPED_TRACE(chase.eventId);
        EXPECT_EQ(chase.PlayerCarName(), "hm_911_002");
        EXPECT_TRUE(Localisation::has(chase.IntroKey()));
        EXPECT_FALSE(chase.description.empty());
        EXPECT_GE(chase.AIHealth(), health);
        health = chase.AIHealth();
        EXPECT_NO_THROW(SceneManager::buildAside(chase.sceneName));
        for (const std::string& car : chase.aiVehicles) EXPECT_TRUE(Template::find("CopBustSuspect/" + car)) << car;
    }
}

/// Nobody chases the suspect: the police car stays where the countdown left it, and each suspect in turn drives its
/// route through the traffic to its end point, within its top speed, and escapes there.
TEST_F(CopBustChases, EverySuspectLeftAloneDrivesItsRouteAndEscapes) {
    for (const CopBustEventData& chase : CopBustEventDataCollection::shipped().LevelsData()) {
        for (size_t turn = 0; turn < chase.aiVehicles.size(); ++turn) {
            SCOPED_TRACE(chase.sceneName + " " + std::to_string(turn));
            loadChase(chase);
            ASSERT_TRUE(runUntil(
                [] {
                    return CopBustLevelManager::instance && !CopBustLevelManager::instance->isCopBustEnded() &&
                           GameManager::gameManager && GameManager::gameManager->myCar;
                },
                5));
            runSeconds(1);
            const Vec3 policeAt = GameManager::gameManager->myCar->object().position();
            const std::vector<Vec3>& route = *CopBustLevelManager::instance->aiSpawner->aiRoute;
            float routeLength = glm::distance(CopBustLevelManager::instance->aiSpawner->object().position(), route[0]);
            for (size_t i = 1; i < route.size(); ++i) routeLength += glm::distance(route[i - 1], route[i]);
            float fastest = 0;
            float topSpeed = 0;
            float driven = 0;
            std::optional<Vec3> was;
            const bool ended = runUntil(
                [&] {
                    if (auto* suspect = findOfType<AIController>()) {
                        fastest = std::max(fastest, suspect->object().get<RigidBody>()->speed());
                        topSpeed = std::max(topSpeed, suspect->object().get<AIDriveSystem>()->topSpeed);
                        const Vec3 at = suspect->object().position();
                        if (was) driven += glm::distance(*was, at);
                        was = at;
                    }
                    return CopBustLevelManager::instance && CopBustLevelManager::instance->isCopBustEnded();
                },
                300);
            ASSERT_TRUE(ended) << "the suspect is at " << findOfType<AIController>()->object().position().x << ", "
                               << findOfType<AIController>()->object().position().z;
            EXPECT_EQ(CopBustLevelManager::coPBustEndType, CoPBustEndType::ESCAPED);
            // It escapes at the end of its route, not at a point of it that it passes on the way.
            EXPECT_GT(driven, 0.9f * routeLength);
            // It drives up to its own chase's top speed, and no faster.
            const float chaseTopSpeed =
                Assets::json("events/cop_bust/" + chase.sceneName + ".json")["top_speed"].asFloat();
            EXPECT_EQ(topSpeed, chaseTopSpeed);
            EXPECT_LT(fastest, topSpeed + 1);
            EXPECT_GT(fastest, topSpeed - 1);
            EXPECT_LT(glm::distance(GameManager::gameManager->myCar->object().position(), policeAt), 1);
            EXPECT_EQ(CopBustEventResult::CalculateStars(), 1);
            EXPECT_EQ(CopBustEventResult::CalculateTotalReward(3), 150);
            runSeconds(3);
        }
    }
}

/// The suspect starts with the chase's health, and its bar stands its height above it on the screen.
TEST_F(CopBustChases, TheSuspectTakesTheChasesHealthUnderItsBar) {
    const CopBustEventData& chase = CopBustEventDataCollection::shipped().LevelsData()[1];
    loadChase(chase);
    ASSERT_TRUE(runUntil([] { return findOfType<AIController>() && findOfType<AIController>()->aiStatsHUD; }, 20));
    const AIController& suspect = *findOfType<AIController>();
    EXPECT_EQ(suspect.MaxHealth(), chase.AIHealth());
    EXPECT_EQ(suspect.CurrentHealth(), suspect.MaxHealth());
    runFrames(2);
    const CopBust::AIStatsHUDCanvas& bar = *suspect.aiStatsHUD;
    ASSERT_GT(bar.YOffset(), 0);
    const Camera& camera = *Camera::main();
    const Vec3 centre = camera.worldToViewport(suspect.object().position());
    const Vec3 above = camera.worldToViewport(suspect.object().position() + kUp * bar.YOffset());
    ASSERT_GT(above.z, 0) << "the suspect is in front of the police car";
    const float height = bar.object().parent()->get<ui::Element>()->size().y;
    EXPECT_NEAR(bar.object().get<ui::Element>()->anchoredPosition().y, above.y * height, 1);
    EXPECT_GT(above.y, centre.y);
}

/// The countdown reads 3, 2, 1, "GO!": the suspect is let go 1.25 s after the 3 shows, while the police car is
/// still held, and the player's car only at "GO!", 2 s later.
TEST_F(CopBustChases, TheCountdownLetsTheSuspectGoFirstAndThePlayerAtGo) {
    loadChase(CopBustEventDataCollection::shipped().LevelsData().front());
    const auto counter = [] {
        const CopBustLevelManager* chase = CopBustLevelManager::instance.get();
        return chase && chase->countDownTimer && chase->countDownTimer->CounterText
                   ? chase->countDownTimer->CounterText->text()
                   : std::string();
    };
    ASSERT_TRUE(runUntil([&] { return counter() == "3"; }, 20));
    const double shown = Time::time();
    const auto suspectDriving = [] {
        const AIController* suspect = findOfType<AIController>();
        return suspect && suspect->aiCar && !suspect->aiCar->canStop;
    };
    const auto playerDriving = [] { return GameManager::gameManager->myCar->activeControl; };
    EXPECT_FALSE(suspectDriving());
    EXPECT_FALSE(playerDriving());

    std::vector<std::string> read{"3"};
    double suspectOff = -1, playerOff = -1;
    ASSERT_TRUE(runUntil(
        [&] {
            if (read.back() != counter() && !counter().empty()) read.push_back(counter());
            if (suspectOff < 0 && suspectDriving()) suspectOff = Time::time() - shown;
            if (playerOff < 0 && playerDriving()) playerOff = Time::time() - shown;
            return playerOff >= 0;
        },
        6));
    EXPECT_NEAR(suspectOff, 1.25, 0.05);
    EXPECT_NEAR(playerOff, 3.25, 0.05);
    EXPECT_EQ(read, (std::vector<std::string>{"3", "2", "1", "GO!"}));
}

/// A bust stands a police car that has reared up against what it rammed, or climbed onto it, on its wheels on the
/// road behind that, clear of it and facing the way it was going; a car that rammed it on its wheels stays where it is.
TEST_F(CopBustChases, TheBustStandsThePoliceCarOnItsWheelsClearOfWhatItLeantOn) {
    struct Leaning {
        const char* how;
        Vec3 obstacle; // metres: its size; it stands on the road
        float obstacleAhead;
        float carAhead; // where the car's origin is, from its place on the road at the start
        float carRaised;
        float pitch; // degrees, the nose up
        bool movesBack;
    };
    const Leaning cases[] = {
        {"reared up on its tail against a pickup's tail, 2 m up", {2, 2, 2}, 5, 2, 2, -70, true},
        {"climbed onto the suspect's roof", {1.8f, 1.4f, 4.4f}, 5, 5, 1.45f, -4, true},
        {"tipped nose up onto the suspect's boot", {1.8f, 1.2f, 4.4f}, 6, 2.5f, 0.6f, -20, true},
        {"on its wheels, its nose against the suspect's tail", {1.8f, 1.4f, 4.4f}, 6.9f, 2, 0, 0, false},
    };
    for (const Leaning& leaning : cases) {
        SCOPED_TRACE(leaning.how);
        loadChase(CopBustEventDataCollection::shipped().LevelsData().front());
        ASSERT_TRUE(runUntil(
            [] {
                return GameManager::gameManager && GameManager::gameManager->myCar &&
                       GameManager::gameManager->myCar->activeControl;
            },
            20));
        runSeconds(1.5f); // settled on its wheels
        Object& car = GameManager::gameManager->myCar->object();
        const Vec3 road = car.position();
        const Vec3 ahead = car.forward();
        const float heading = headingOf(ahead);
        Object& obstacle = SceneManager::active().add("Obstacle", road + leaning.obstacleAhead * ahead +
                                                                      Vec3{0, leaning.obstacle.y / 2, 0});
        obstacle.setRotation(car.rotation());
        obstacle.add<BoxCollider>(leaning.obstacle);
        car.setRotation(euler(leaning.pitch, heading, 0));
        car.setPosition(road + leaning.carAhead * ahead + Vec3{0, leaning.carRaised, 0});
        runFrames(1);
        const Vec3 rammedAt = car.position();
        CopBustLevelManager::instance->CopBustLevelEnd(CoPBustEndType::BUSTED);
        runSeconds(2);
        EXPECT_GT(car.up().y, 0.98f);
        EXPECT_LT(std::abs(car.position().y - road.y), 0.2f) << "on the road, as it stood at the start";
        EXPECT_NEAR(deltaAngle(headingOf(car.forward()), heading), 0, 5);
        // Seen from the obstacle, the car's bodywork lies wholly behind its tail: neither touching it nor above it.
        Bounds seen;
        for (const Renderer* part : car.getAllInChildren<Renderer>())
            if (part->castShadows) seen.include(drawnBounds(part->object(), &obstacle));
        ASSERT_FALSE(seen.empty());
        if (leaning.movesBack)
            EXPECT_LT(seen.max.z, -leaning.obstacle.z / 2) << "the car reaches " << seen.max.z;
        else
            EXPECT_LT(glm::distance(car.position(), rammedAt), 0.15f);
        Time::setScale(1);
    }
}

/// The chase after the last is the first, from the menu; it is registered and its level loaded over the map.
TEST_F(CopBustChases, TheNextChaseAfterTheLastIsTheFirst) {
    CopBustScreens::LoadNextCopBustEvent(5);
    ASSERT_TRUE(CopBustRun::current());
    EXPECT_EQ(CopBustRun::current()->eventId, 1);
    EXPECT_EQ(CopBustRun::current()->startSource, "menu");
    ASSERT_TRUE(CopBustEventRegisterManager::instance().controlData);
    EXPECT_EQ(CopBustEventRegisterManager::instance().controlData->eventId, 1);
    EXPECT_TRUE(IsCopBustEventRunning());
    EXPECT_EQ(specialEventState().CarToLoad, "hm_911_002");
    EXPECT_TRUE(
        runUntil([] { return SceneManager::isLoaded("CopBust_Level_1") && CopBustLevelManager::instance; }, 10));
}

/// A chase lasts from its intro's offer to the player's leaving it: turned down unplayed it ends at once; a replay
/// starts a fresh one, which the level going away under it leaves alone; and the level that it was played in going
/// away, as it does for free drive, ends it.
TEST_F(CopBustChases, AChaseLastsFromItsIntroToTheLevelItWasPlayedIn) {
    CopBustRun::ensure().introSource = "marker";
    CopBustScreens::RejectCopBustEvent(1);
    EXPECT_FALSE(CopBustRun::current()) << "turned down before it loaded";

    CopBustRun::ensure().introSource = "marker";
    CopBustScreens::LoadCopBustEvent(2);
    const auto chaseUp = [] { return SceneManager::isLoaded("CopBust_Level_2") && CopBustLevelManager::instance; };
    ASSERT_TRUE(runUntil(chaseUp, 10));
    const int first = CopBustRun::current()->number;
    EXPECT_EQ(CopBustRun::current()->introSource, "marker");

    ASSERT_TRUE(CopBustEventLoader::LoadEvent(2, "interim_screen"));
    runSeconds(1);
    ASSERT_TRUE(runUntil(chaseUp, 10));
    ASSERT_TRUE(CopBustRun::current()) << "the replay's run outlives the level it left";
    EXPECT_GT(CopBustRun::current()->number, first);
    EXPECT_EQ(CopBustRun::current()->eventId, 2);
    EXPECT_EQ(CopBustRun::current()->introSource, "marker");

    // Free drive's map takes the place of the chase's.
    ASSERT_TRUE(GameManager::gameManager);
    GameManager::gameManager->object().destroy();
    runFrames(2);
    EXPECT_FALSE(CopBustRun::current()) << "gone with the chase's level";
    EXPECT_EQ(chaseUnderWay(), 0);
}

} // namespace
} // namespace kb
