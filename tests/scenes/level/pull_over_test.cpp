#include "scenes/level/pull_over.hpp"

#include "engine/core/time.hpp"
#include "engine/render/renderer.hpp"
#include "game/data/light_mode.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/cop_busting/cop_busting.hpp"
#include "support/hud_test.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace kb {
namespace {

using namespace ZivGameConstants;

using PullOverScene = HudTest;

/// Every object of `root`'s tree, root included.
void eachObject(const Object& root, const std::function<void(const Object&)>& visit) {
    visit(root);
    for (const Object* child : root.children()) eachObject(*child, visit);
}

/// The lamps and beacons of the staged police cars that are lit.
int litPoliceLamps() {
    int lit = 0;
    for (const auto* lights : findAllOfType<CopBustingCopCarLightTurnOnOffManager>())
        eachObject(lights->object(), [&lit](const Object& each) {
            const bool lamp =
                each.name() == "HeadLamps" || each.name() == "LeftBeacons" || each.name() == "RightBeacons";
            if (lamp && each.activeInHierarchy()) ++lit;
        });
    return lit;
}

/// Run through the controls and the radio, the fade brings up the police scene about 3.5 s in, whose police cars are
/// lit at night only, round a copy of the player's car that nothing takes for it; the popup's buttons come at 6.2 s.
TEST_F(PullOverScene, ThePoliceSceneComesUpAfterTheFadeLitAtNightAndItsButtonsLast) {
    for (const LightMode mode : {LightMode::Day, LightMode::Night}) {
        SCOPED_TRACE(static_cast<int>(mode));
        LevelLighting::Mode = mode;
        specialEventState().isCopBustingDoneForSession = specialEventState().isCopBustingStarted = false;
        startDriving(1, [](Scene& scene, GameManager&) { scenes::addPullOver(scene); });
        const CopBustingScript& script = *CopBustingScript::Instance();
        const CopBustPopup& popup = *CopBustPopup::instance;

        level().StartCopBusting();
        const double began = Time::realTime();
        const auto sceneUp = [&script] {
            const CopBustingPrefabData* set = script.currentCopBustingPrefabDataScript.get();
            return set && set->cameraGO && set->cameraGO->activeInHierarchy();
        };
        ASSERT_TRUE(runUntil(sceneUp, 5));
        EXPECT_NEAR(Time::realTime() - began, 3.5, 0.15);
        EXPECT_FALSE(popup.bottomPanel->activeInHierarchy());
        EXPECT_EQ(litPoliceLamps() > 0, mode == LightMode::Night);

        ASSERT_TRUE(script.carGORef);
        eachObject(*script.carGORef, [](const Object& each) { EXPECT_FALSE(each.hasTag("Car")) << each.name(); });
        EXPECT_FALSE(script.carGORef->getInChildren<VehicleControl>(Search::IncludeInactive));

        ASSERT_TRUE(runUntil([&popup] { return popup.bottomPanel->activeInHierarchy(); }, 4));
        EXPECT_NEAR(Time::realTime() - began, 6.2, 0.15);
        EXPECT_EQ(CurrentTrafficRulesBrokenCount.get(), 0);
    }
    LevelLighting::Mode = LightMode::Day;
    specialEventState().isCopBustingDoneForSession = specialEventState().isCopBustingStarted = false;
    Time::setScale(1);
}

/// How far apart two boxes are seen from above: 0 when they overlap.
float gapFromAbove(const Bounds& a, const Bounds& b) {
    const float x = std::max({0.f, a.min.x - b.max.x, b.min.x - a.max.x});
    const float z = std::max({0.f, a.min.z - b.max.z, b.min.z - a.max.z});
    return std::hypot(x, z);
}

/// In every set the copy of the player's car stands on the road, and each police car pulls up close beside it or at
/// one of its ends, whatever the length of the car.
TEST_F(PullOverScene, ThePoliceCarsOfEverySetStandCloseRoundTheCopyOnTheRoad) {
    specialEventState().isCopBustingDoneForSession = specialEventState().isCopBustingStarted = false;
    startDriving(1, [](Scene& scene, GameManager&) { scenes::addPullOver(scene); });
    CopBustingScript& script = *CopBustingScript::Instance();
    level().StartCopBusting();
    ASSERT_TRUE(runUntil([&script] { return script.carGORef.get() != nullptr; }, 5));
    constexpr float kClose = 3.5f; // m: less than a police car is long
    std::set<int> seen;
    for (int tries = 0; tries < 50 && seen.size() < script.copBustingSceneData.size(); ++tries) {
        script.SetUpTheCopBustingBasic();
        if (!seen.insert(script.randomBustingSceneNumber).second) continue;
        SCOPED_TRACE(script.copBustingSceneData[static_cast<size_t>(script.randomBustingSceneNumber)].name);
        const Bounds copy = drawnBounds(*script.carGORef);
        EXPECT_NEAR(copy.min.y, script.playerCarParentTransform->position().y, 0.05);
        for (const Ref<Object>& anchor : script.currentCopBustingPrefabDataScript->policeCarTransforms) {
            const float gap = gapFromAbove(copy, drawnBounds(*anchor));
            EXPECT_LT(gap, kClose) << anchor->name();
        }
    }
    EXPECT_EQ(seen.size(), script.copBustingSceneData.size());
    specialEventState().isCopBustingDoneForSession = specialEventState().isCopBustingStarted = false;
    Time::setScale(1);
}

/// A current car that the catalogue lacks, as a damaged save might hold, leaves the police round an empty stage.
TEST_F(PullOverScene, ACarTheCatalogueLacksLeavesTheStageWithoutACopy) {
    specialEventState().isCopBustingDoneForSession = specialEventState().isCopBustingStarted = false;
    startDriving(1, [](Scene& scene, GameManager&) { scenes::addPullOver(scene); });
    const std::string driven = CurrentCar;
    CurrentCar = "../CarsPrefab/no_such_car";
    level().StartCopBusting();
    const CopBustingScript& script = *CopBustingScript::Instance();
    ASSERT_TRUE(runUntil([&script] { return script.currentCopBustingPrefabDataScript.get() != nullptr; }, 5));
    EXPECT_FALSE(script.carGORef);
    ASSERT_TRUE(runUntil([] { return CopBustPopup::instance->bottomPanel->activeInHierarchy(); }, 8));
    CurrentCar = driven;
    specialEventState().isCopBustingDoneForSession = specialEventState().isCopBustingStarted = false;
    Time::setScale(1);
}

} // namespace
} // namespace kb
