/*
 * Checks town traffic by running the engine and looking at where its road users stand after each
 * few steps. Tests of crowded streets go through startDensest(), which loads a region and lets its
 * spawner fill it; the others build one situation by hand on the fixture's own network, with
 * addCar() for the traffic and a kinematic bus or bystander that obeys the test alone. Both kinds
 * share firstTouch(), which reads the global list of enabled road users, so leftovers of an
 * earlier case in the same test would count too. Time advances through runFrames(), runSeconds(),
 * runUntil() or moveBus(), and checks see the world between those steps.
 */
#include "art/vehicles/simple_vehicle.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/level/traffic/traffic_config.hpp"
#include "kits/traffic/lane_signal.hpp"
#include "kits/traffic/traffic_car.hpp"
#include "kits/traffic/traffic_car_model.hpp"
#include "kits/traffic/traffic_walker.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "scenes/level/traffic/traffic.hpp"
#include "scenes/level/traffic/traffic_models.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <map>
#include <set>

namespace kb {
namespace {

using Kind = RoadUser::Kind;

/// The traffic on the map's roads, without the scenery.
class TownTraffic : public EngineTest {
protected:
    // Width, height and length in metres. A bus therefore reaches 5.5 m ahead of and behind its
    // position, which the distances in the tests below depend on.
    static constexpr Vec3 kBusSize{2.5f, 3, 11};

    TownTraffic() { scenes::registerTraffic(); }

    // The order matters: the region's scene is loaded first, the camera is kept across loads
    // because more is loaded afterwards, and the levels are set before the spawners are loaded.
    // The spawner gets its region before the last two frames run. The junction must be on the map,
    // since the lookup is dereferenced unchecked.
    TrafficSpawner& startDensest(const std::string& junction) {
        const Junction& middle = *map.findJunction(junction);
        SceneManager::load("Traffic_Lights_" + map.regions[middle.region]);
        addCamera(middle.position + kUp * 5.f, middle.position + kForward * 50.f);
        SceneManager::keepAcrossLoads(Camera::main()->object());
        runFrames();
        findObject("Pedestrians")->destroyNow();
        Traffic::Initialise();
        Traffic::SetVehicleTrafficLevel(Traffic::Level::HIGH);
        Traffic::SetPedestrianTrafficLevel(Traffic::Level::HIGH);
        Traffic::LoadAllTrafficSpawner();
        auto& spawner = *findOfType<TrafficSpawner>();
        spawner.region = middle.region;
        runFrames(2);
        return spawner;
    }

    // Puts a car of the first town model on the lane, `along` metres from its start. It is
    // switched off while enter() places it, so that it is not active at the prefab's own pose, and
    // switching it on is left to enter(). A refused entry is recorded as a failure, but the car is
    // still returned.
    TrafficCar& addCar(int lane, float along) {
        Object& car = scenes::townCars().front().prefab.instantiate();
        car.setActive(false);
        EXPECT_TRUE(car.require<TrafficCar>().enter(network, lane, along));
        return car.require<TrafficCar>();
    }

    /// Stands in for the player: it goes exactly where the test says.
    void addBus(const RoadPose& pose) {
        // Kinematic, so that neither gravity nor a collision shifts it from the pose that the test
        // gave.
        Object& object = Object::create("Bus");
        object.setPose(pose.pose());
        object.add<RigidBody>().setKinematic(true);
        // A second call makes `bus` refer to the new one and leaves the old one standing, so tests
        // that add one per case destroy it at the end of the case.
        bus = object.add<RoadUser>(Kind::Player, kBusSize);
    }

    // One call is one fixed step: the body is given its target and the engine then runs a single
    // frame. Callers must advance the pose by speed times Time::kFixedDeltaTime to get the speed
    // they mean.
    void moveBus(const RoadPose& pose) {
        bus->object().require<RigidBody>().movePosition(pose.position);
        bus->object().require<RigidBody>().moveRotation(pose.rotation());
        engine.frame(Time::kFixedDeltaTime);
    }

    /// The first two road users that overlap, unless both are on foot.
    static std::string firstTouch() {
        // Footprints are gathered once, at the same indices as the users, and then each pair is
        // compared once, because `b` stays below `a`. Walkers may overlap each other, but not a
        // vehicle or the player.
        const std::vector<RoadUser*>& all = RoadUser::allEnabled();
        std::vector<Footprint> ground;
        for (const RoadUser* user : all) ground.push_back(user->footprint());
        for (size_t a = 0; a < all.size(); ++a) {
            for (size_t b = 0; b < a; ++b) {
                if ((all[a]->kind != Kind::Walker || all[b]->kind != Kind::Walker) && ground[a].overlaps(ground[b]))
                    return describe(all[a]->object()) + " and " + describe(all[b]->object());
            }
        }
        // An empty string means that nothing touches, which the callers compare with.
        return {};
    }

    static std::string describe(const Object& object) {
        return fmt::format("{} at ({:.0f}, {:.0f}) after {:.0f} s", object.name(), object.position().x,
                           object.position().z, Time::time());
    }

    // Ends at the first touch or once the condition holds, whichever comes first. The second look
    // at firstTouch() tells the two apart: without it a collision would end the wait and pass as
    // success. Running out of time gives false as well.
    bool runUntilWithoutTouching(const std::function<bool()>& condition, double seconds) {
        return runUntil([&] { return !firstTouch().empty() || condition(); }, seconds) && firstTouch().empty();
    }

    // Distance from the car's position to the nearest of three centre lines: the lane before its
    // connector, the connector itself and the lane after it. Taking the least keeps the figure
    // meaningful while the car passes from one to the next at a junction.
    float fromRoad(const TrafficCar& car) const {
        const Connector& way = map.connectors[car.course().connector];
        const Vec3 at = car.object().position();
        return std::min({map.lanes[way.from].path.project(at).distance, way.path.project(at).distance,
                         map.lanes[way.to].path.project(at).distance});
    }

    /// Where a lane crosses one of the map's zebras, and its stripes.
    std::pair<float, Footprint> zebraOn(int lane, const std::string& name) const {
        // The stripes' forward is the crossing's own, their half width is that of the road and
        // their half length is half of kZebraWidth. So right() of the result points across the
        // road, from kerb to kerb, and walkers move along it.
        const Crossing& crossing = *map.findCrossing(name);
        const Footprint stripes{crossing.pose.position, crossing.pose.forward(), map.roads[crossing.road].halfWidth(),
                                kZebraWidth / 2};
        return {map.lanes[lane].path.project(crossing.pose.position).along, stripes};
    }

    // Kinematic like the bus, so it stays put until the test moves or destroys it. The name serves
    // the failure messages.
    static Object& addStandingUser(Kind kind, const RoadPose& pose, Vec3 size) {
        Object& object = Object::create(kind == Kind::Walker ? "Walker" : "Broken-down car");
        object.setPose(pose.pose());
        object.add<RigidBody>().setKinematic(true);
        object.add<RoadUser>(kind, size);
        return object;
    }

    // Members are initialised in the order of declaration: `map` has to come first, since the
    // network and `works` are made from it, and `worksRoad` needs `works`.
    const RoadMap& map = RoadMap::named();
    const std::shared_ptr<TrafficNetwork> network = std::make_shared<TrafficNetwork>(map, 0);
    const int works = map.laneBetween("depot_turn", "works_4");
    const Polyline& worksRoad = map.lanes[works].path;
    Ref<RoadUser> bus;
};

// The parameter is the name of the junction whose region is filled and where the camera stands.
class DensestTraffic : public TownTraffic, public testing::WithParamInterface<const char*> {};

TEST_P(DensestTraffic, KeepsToTheRoadAndTheLightsAndKeepsMovingForTenMinutes) {
    const TrafficSpawner& spawner = startDensest(GetParam());
    // Inactive ones are included because the lists are taken once: cars and walkers that are
    // switched on later in the ten minutes must be in them already.
    const auto cars = findAllOfType<TrafficCar>(Search::IncludeInactive);
    const auto walkers = findAllOfType<TrafficWalker>(Search::IncludeInactive);
    std::map<const TrafficCar*, float> toLine;
    int linesCrossed = 0, framesOnZebras = 0;
    while (Time::time() < 600) {
        runFrames(2);
        ASSERT_EQ(firstTouch(), "");
        for (const TrafficCar* car : cars) {
            // Stores the new distance to the stop line and yields the one from the previous round.
            // A car that is off the road is stored as -1, so that its return beyond a line is not
            // taken for a crossing.
            const float before = std::exchange(toLine[car], car->activeAndEnabled() ? car->toStopLine() : -1);
            if (!car->activeAndEnabled()) continue;
            ASSERT_LT(fromRoad(*car), 0.5f) << describe(car->object());
            ASSERT_LT(car->secondsStanding(), 60) << describe(car->object());
            // A line is crossed when the distance goes from zero or more to below zero. For
            // example, 0.4 and then -0.3 counts, and the light must not be red at that moment,
            // while -0.3 and then -0.8 is passed over.
            if (before < 0 || toLine[car] >= 0) continue;
            ++linesCrossed;
            ASSERT_NE(LaneSignal::aspectOf(car->course().lane), SignalAspect::Red) << describe(car->object());
        }
        // The bool adds 0 or 1, so this counts the rounds in which somebody was on a zebra,
        // however many they were.
        framesOnZebras +=
            std::ranges::any_of(walkers, [](auto* w) { return w->activeAndEnabled() && w->isCrossing(); });
    }
    EXPECT_GT(linesCrossed, 300);
    // Works both ways: walkers must be seen crossing where the junction has zebras, and must not
    // be where it has none.
    EXPECT_EQ(framesOnZebras > 0, map.findJunction(GetParam())->hasZebras);
    // More than eight tenths of the wanted number must still be out at the end, so that traffic
    // cannot pass by thinning out. The integer division rounds down: 33 gives 26.
    EXPECT_GT(std::ssize(RoadUser::allEnabled()), spawner.activeCount * 8 / 10);
}

INSTANTIATE_TEST_SUITE_P(Round, DensestTraffic, testing::Values("high_3", "green_circle", "grand_2"));

// A car spawned at a red light stands before it sets off: the kept shadow of what stands still should not be drawn
// anew for it, nor for a walker who waits at a zebra, while the lights and the signs stay in it.
TEST_F(TownTraffic, WhatTheTrafficSpawnsCastsWithWhatMovesAndTheStreetWithWhatStandsStill) {
    startDensest("high_3");
    std::set<const Renderer*> spawned;
    for (const TrafficAgent* agent : findAllOfType<TrafficAgent>(Search::IncludeInactive))
        for (const Renderer* renderer : agent->object().getAllInChildren<Renderer>(Search::IncludeInactive))
            spawned.insert(renderer);
    // This and the count of street renderers below keep the loops from passing on an empty or
    // nearly empty scene.
    EXPECT_GT(spawned.size(), 100u);
    for (const Renderer* renderer : spawned) EXPECT_TRUE(renderer->mayMove()) << describe(renderer->object());
    int street = 0;
    for (const Renderer* renderer : Renderer::allEnabled()) {
        // What remains after leaving out the agents' renderers is the street itself, such as the
        // lights and signs.
        if (spawned.contains(renderer)) continue;
        ++street;
        EXPECT_FALSE(renderer->mayMove()) << describe(renderer->object());
    }
    EXPECT_GT(street, 10);
}

TEST_F(TownTraffic, NothingTouchesABusThatToursTheTownAndNothingAppearsInViewOfIt) {
    startDensest("high_2");
    const Route tour = *map.route({"high_west", "high_3", "green_circle", "elm_5", "elm_2", "high_2", "mill_2",
                                   "mill_3", "high_3", "elm_3", "elm_4", "high_4", "mill_4"});
    const auto poseAt = [&](float along) { // the rear axle follows the lane, so that the nose swings wide
        const Vec3 axle = tour.path.pointAt(along);
        // The heading is that of the chord from 2 m behind the axle to 2 m ahead of it, and the
        // bus's centre lies 2 m in front of the axle.
        return RoadPose::facing(axle, tour.path.pointAt(along + 2) - tour.path.pointAt(along - 2)).moved(0, 2);
    };
    addBus(poseAt(0));
    Object& camera = Camera::main()->object();
    // As a child of the bus the camera follows it without further code, 6 m up and 12 m behind its
    // centre.
    camera.setParent(&bus->object());
    camera.setLocalPosition({0, 6, -12});
    camera.setLocalRotation({});
    runFrames(2);

    // Taken once the bus and the first traffic are there, so those are not judged as newcomers.
    // The bus has no TrafficAgent, and being known keeps it from the require<TrafficAgent>()
    // below.
    std::vector<RoadUser*> known = RoadUser::allEnabled();
    float along = 0, speed = 0;
    while (along < tour.path.length()) {
        // It heeds no signs, and only brakes for a car that is right in its way.
        const bool isBlocked = std::ranges::any_of(RoadUser::allEnabled(), [&](const RoadUser* user) {
            // Tries the bus's front half at a few places along its way, 0.15 m wider on each side
            // than the bus. Using the front half alone keeps a car beside or behind its tail from
            // stopping it. The furthest try reaches 7 m beyond the nose.
            const auto meets = [&](float ahead) {
                const RoadPose pose = poseAt(along + ahead);
                return Footprint{pose.position, pose.forward(), 1.4f, 5.5f}.frontHalf().overlaps(user->footprint());
            };
            return user->kind == Kind::Vehicle && std::ranges::any_of(std::array{1.f, 3.f, 5.f, 7.f}, meets);
        });
        // It gathers speed at 2 m/s² up to 7 m/s and brakes at 6 m/s². From full speed it stops in
        // 7² / (2 × 6), about 4.1 m, which is within the 7 m it looks ahead.
        speed = moveTowards(speed, isBlocked ? 0 : 7, (isBlocked ? 6 : 2) * Time::kFixedDeltaTime);
        along += speed * Time::kFixedDeltaTime;
        moveBus(poseAt(along));
        ASSERT_EQ(firstTouch(), "");
        // The loop ends by distance covered, so a bus that is blocked for good would otherwise
        // keep it running without end.
        ASSERT_LT(Time::time(), 600) << "held up at " << describe(bus->object());
        for (RoadUser* user : RoadUser::allEnabled()) {
            if (std::ranges::count(known, user)) continue;
            const Vec3 at = user->object().position();
            // Each agent has its own range: appearing in the picture is allowed beyond it, and
            // appearing nearer is allowed out of the camera's view, tested with a 2 m box around
            // the position.
            const bool isNear =
                glm::distance(at, camera.position()) < user->object().require<TrafficAgent>().visibleRange;
            ASSERT_FALSE(isNear && Camera::main()->sees({at - 1.f, at + 1.f})) << describe(user->object());
        }
        // Replaced at each step rather than added to, so a road user that is taken away and comes
        // back is judged again.
        known = RoadUser::allEnabled();
    }
}

TEST_F(TownTraffic, AQueueWaitsShortOfAZebraUntilThereIsRoomBeyondIt) {
    const int lane = map.laneBetween("elm_2", "elm_1");
    const auto [zebra, stripes] = zebraOn(lane, "school_zebra");
    // It stands just beyond the stripes, with too little room behind it for a car.
    Object& brokenDown = addStandingUser(Kind::Vehicle, map.lanes[lane].path.poseAt(zebra + 6), {1.9f, 1.5f, 4.5f});
    // The leader starts 30 m short of the stripes and the second car 30 m behind it. The
    // broken-down car's tail is at zebra + 3.75, so a leader that closed up to it would stand on
    // the stripes.
    const std::array queue{&addCar(lane, zebra - 30), &addCar(lane, zebra - 60)};
    const auto isOnStripes = [&](const TrafficCar* car) {
        return car->object().require<RoadUser>().footprint().overlaps(stripes);
    };
    // Looks once a second rather than only at the end, so that a car that rolls onto the stripes
    // and stays there for a while is noticed.
    for (int second = 0; second < 20; ++second) {
        runSeconds(1);
        ASSERT_FALSE(std::ranges::any_of(queue, isOnStripes)) << describe(queue[0]->object());
    }
    EXPECT_EQ(queue[0]->speed(), 0);
    EXPECT_EQ(queue[1]->speed(), 0);

    // With the obstacle gone there is room beyond the zebra, and both cars must set off by
    // themselves and get 10 m past it.
    brokenDown.destroyNow();
    const auto isPast = [&](const TrafficCar* car) {
        return map.lanes[lane].path.project(car->object().position()).along > zebra + 10;
    };
    EXPECT_TRUE(runUntilWithoutTouching([&] { return std::ranges::all_of(queue, isPast); }, 20));
}

TEST_F(TownTraffic, AWalkerAtAZebraLetsByACarThatCouldNotStopAndTheNextStopsForThem) {
    const int lane = map.laneBetween("elm_2", "elm_1");
    const auto [zebra, stripes] = zebraOn(lane, "school_zebra");
    const auto along = [&](const TrafficCar& car) {
        return map.lanes[lane].path.project(car.object().position()).along;
    };
    const TrafficCar &late = addCar(lane, zebra - 50), &next = addCar(lane, zebra - 85);
    // Brings the first car to within 8 m of the zebra before the walker exists, so that it learns
    // of them too late to stop. The second is still some way behind and has room to brake.
    ASSERT_TRUE(runUntil([&] { return along(late) > zebra - 8; }, 20));

    // Like the lessons' walker, they ask for the way across from the kerb, and step out once nothing could hit them.
    const Vec3 kerb = stripes.centre + stripes.right() * (stripes.halfWidth + 0.8f);
    Object& walker = addStandingUser(Kind::Walker, RoadPose::facing(kerb, -stripes.right()), {0.6f, 1.7f, 0.6f});
    // The reservation is what announces the walker: they stand off the road, so their footprint
    // alone does not cover the stripes.
    walker.require<RoadUser>().reserved = stripes;
    bool hasSetOff = false, lateHasStopped = false, nextHasStopped = false;
    // From 0.8 m outside one kerb to 0.8 m outside the other. On a road 7 m wide that is 8.6 m,
    // walked at 1.5 m/s in under 6 s.
    while (groundDistance(walker.position(), kerb) < 2 * stripes.halfWidth + 1.6f) {
        ASSERT_LT(Time::time(), 60) << describe(walker);
        // Latched: once the way was clear they keep walking and do not ask again halfway across.
        hasSetOff = hasSetOff || mayStepOnto(stripes);
        if (hasSetOff) {
            ASSERT_TRUE(along(late) > zebra || late.speed() == 0) << "stepped out in front of it";
            walker.require<RigidBody>().movePosition(walker.position() -
                                                     stripes.right() * 1.5f * Time::kFixedDeltaTime);
        }
        engine.frame(Time::kFixedDeltaTime);
        ASSERT_EQ(firstTouch(), "");
        ASSERT_FALSE(next.object().require<RoadUser>().footprint().overlaps(stripes)) << describe(next.object());
        // Standing counts for the first car only while it is short of the zebra, since stopping
        // further on would say nothing about the walker.
        lateHasStopped = lateHasStopped || (along(late) < zebra && late.speed() == 0);
        nextHasStopped = nextHasStopped || next.speed() == 0;
    }
    EXPECT_FALSE(lateHasStopped);
    EXPECT_TRUE(nextHasStopped);
}

TEST_F(TownTraffic, ACarWaitsOutAPickUpAndThenPassesABusAtTheKerb) {
    addBus(map.kerbside(works, 70));
    const TrafficCar& car = addCar(works, 20);
    const auto along = [&] { return worksRoad.project(car.object().position()).along; };
    runSeconds(14);
    EXPECT_EQ(car.speed(), 0);
    // The bus's tail is at 70 - 5.5 = 64.5, so the car's centre must have stopped before 56.5.
    EXPECT_LT(along(), 70 - kBusSize.z / 2 - 8);
    ASSERT_TRUE(runUntilWithoutTouching([&] { return along() > 100; }, 20));
    // Having passed, it must be back on its lane's centre line and not still out to the side.
    EXPECT_LT(fromRoad(car), 0.1f);
}

TEST_F(TownTraffic, ACarDrivesOnPastSomeoneWhoStopsCloseBesideIt) {
    // They wait for the car to clear their way, so a car that waited for them in turn would stand there for good.
    struct Case {
        const char* who;
        float clearance; // m between their side and the car's
    };
    for (const auto [who, clearance] : {Case{"a walker at the kerb", 0.7f}, Case{"a bus pulling out", 0.4f}}) {
        SCOPED_TRACE(who);
        const TrafficCar& car = addCar(works, 20);
        const auto along = [&] { return worksRoad.project(car.object().position()).along; };
        ASSERT_TRUE(runUntil([&] { return along() > 50; }, 20));
        // Taken while the car is moving, so that the other appears right beside its nose with the
        // clearance asked for.
        const Footprint body = car.object().require<RoadUser>().footprint();
        const bool isWalker = std::string_view(who).starts_with("a walker");
        const Vec3 size = isWalker ? Vec3{0.6f, 1.7f, 0.6f} : kBusSize;
        // Sideways, the centre is the car's half width, the clearance and the other's half width
        // away: for the bus 0.4 + 1.25 = 1.65 m from the car's side. Its centre is 1 m ahead of
        // the nose, so it reaches from 4.5 m behind the nose to 6.5 m ahead.
        const Vec3 at = body.nose() + body.forward * (isWalker ? 0.5f : 1.f) +
                        body.right() * (body.halfWidth + clearance + size.x / 2);
        Object* other = nullptr;
        if (isWalker) {
            other = &Object::create("Walker");
            other->setPosition(at);
            other->add<RoadUser>(Kind::Walker, size);
        } else {
            addBus(RoadPose::facing(at, body.forward));
            other = &bus->object();
        }
        EXPECT_TRUE(runUntilWithoutTouching([&] { return along() > 90; }, 20)) << describe(car.object());

        // One who stands in its way is still waited for.
        other->setPosition(car.object().require<RoadUser>().footprint().nose() + body.forward * (3 + size.z / 2));
        // The near side of the other is now 3 m in front of the car's nose, since half its length
        // was added to the distance. The car has five seconds to come to a full stop.
        runSeconds(5);
        EXPECT_EQ(car.speed(), 0);
        EXPECT_EQ(firstTouch(), "");
        // Both must go before the next case, which puts its car at the same place on the same
        // lane.
        for (Object* object : {&car.object(), other}) object->destroyNow();
    }
}

TEST_F(TownTraffic, AQueueBacksAwayFromABusThatReversesOrComesHeadOn) {
    for (const float facing : {0.f, 180.f}) {
        // Unturned, the bus faces along the lane and so moves tail first towards the queue; turned
        // by 180 degrees it comes nose first.
        const auto poseAt = [&](float along) { return worksRoad.poseAt(along).turned(facing); };
        addBus(poseAt(95));
        const TrafficCar &first = addCar(works, 60), &second = addCar(works, 30);
        runSeconds(10);
        // The bus covers 25 m at 1.5 m/s, about 17 s. Its near end finishes at 70 - 5.5 = 64.5,
        // and the queue has to make way for it without being touched.
        for (float along = 95; along > 70; along -= 1.5f * Time::kFixedDeltaTime) {
            moveBus(poseAt(along));
            ASSERT_EQ(firstTouch(), "");
        }
        // Both cars must still be on the road, so disappearing does not count as backing away.
        EXPECT_TRUE(first.activeAndEnabled() && second.activeAndEnabled());
        for (Object* object : {&first.object(), &second.object(), &bus->object()}) object->destroyNow();
    }
}

TEST_F(TownTraffic, ACarThatBacksAwayFromABusStopsShortOfAZebraThatSomeoneIsCrossing) {
    const int lane = map.laneBetween("elm_1", "elm_2");
    const auto [zebra, stripes] = zebraOn(lane, "school_zebra");
    const Polyline& road = map.lanes[lane].path;
    addBus(road.poseAt(zebra + 35));
    // The car starts just beyond the zebra, with the bus's near end at zebra + 29.5, and has eight
    // seconds to close up before anyone crosses.
    const TrafficCar& car = addCar(lane, zebra + 6);
    runSeconds(8);
    // They are in the other lane, out of the car's way, and have the whole zebra.
    Object& walker =
        addStandingUser(Kind::Walker, RoadPose::facing(2.f * stripes.centre - road.pointAt(zebra), stripes.right()),
                        {0.6f, 1.7f, 0.6f});
    // Reserves the full width of the road, so the car must keep off its own half of the stripes
    // too, although the walker stands in the other.
    walker.require<RoadUser>().reserved = stripes;
    // At the end the near end of the bus is at zebra + 8.5, which leaves the car little room
    // between it and the stripes.
    for (float along = zebra + 35; along > zebra + 14; along -= 1.5f * Time::kFixedDeltaTime) {
        moveBus(road.poseAt(along));
        ASSERT_EQ(firstTouch(), "");
        // A car that has been taken off the road passes here, unlike in the queue test above; one
        // that is still there must not reach the stripes.
        ASSERT_FALSE(car.activeAndEnabled() && car.object().require<RoadUser>().footprint().overlaps(stripes))
            << describe(car.object());
    }
}

TEST_F(TownTraffic, ACarGoesRoundRoadworksOnceTheOtherLaneIsClear) {
    const TrafficCar& car = addCar(works, 20);
    // The oncoming car is in the lane needed for going round, so the first car cannot simply
    // swerve out.
    addCar(map.laneBetween("works_4", "depot_turn"), 10);
    Object& props = Object::create("Roadworks");
    for (const float along : {65.f, 72.f, 80.f}) scenes::addCone(props, worksRoad.pointAt(along));
    // Progress is measured by projecting onto the car's own lane, so it counts on while the car is
    // in the other one. The 40 s leave time for the wait.
    EXPECT_TRUE(runUntilWithoutTouching([&] { return worksRoad.project(car.object().position()).along > 100; }, 40));
}

TEST_F(TownTraffic, ACarWaitsAtALevelCrossingWhileItIsClosed) {
    const Crossing& crossing = *map.findCrossing("west_level_crossing");
    Object& booms = scenes::addLevelCrossingBooms(Object::create("Props"), crossing.pose, kLaneWidth);
    const int lane = map.laneBetween("mill_2", "depot_turn");
    const float track = map.lanes[lane].path.project(crossing.pose.position).along;
    // Starts 45 m before the track, or 6 m into the lane where it is too short for that: with the
    // track at 40, max(-5, 6) gives 6.
    const TrafficCar& car = addCar(lane, std::max(track - 45, 6.f));
    const auto along = [&] { return map.lanes[lane].path.project(car.object().position()).along; };
    // Closed before the first frame runs, so the car meets a closed crossing from the start.
    booms.require<Animator>().setBool(scenes::kCrossingClosedFlag, true);
    runSeconds(20);
    EXPECT_LT(along(), track - 8);
    booms.require<Animator>().setBool(scenes::kCrossingClosedFlag, false);
    EXPECT_TRUE(runUntil([&] { return along() > track; }, 10));
}

// Traffic's police cars and taxis can be told by their words from afar, seen through a long lens: taken away, they
// leave a picture of the car unlike.
TEST_F(TownTraffic, PoliceCarsAndTaxisShowTheirWordsFromAfar) {
    constexpr int kLeastChanged = 12;
    Object& world = addSunlitGround({640, 360});
    Camera& camera = addCamera({}, {0, 1, 0});
    // A narrow view of 20 degrees enlarges the distant car enough for its words to cover some
    // pixels.
    camera.fieldOfView = 20;
    const struct {
        const char* kind;
        // Degrees round the car, measured from +z towards +x, and metres from the point 1 m above
        // its origin.
        float yaw, distance;
    } kViews[] = {{"police", 80, 20}, {"police", 110, 45}, {"taxi", 25, 20}, {"taxi", 160, 30}};
    const std::vector<SpawnEntry> cars = scenes::townCars();
    std::vector<Image> pictures;
    for (const auto& [kind, yaw, distance] : kViews) {
        SCOPED_TRACE(fmt::format("{} from {} m", kind, distance));
        const auto entry =
            std::ranges::find(cars, std::string(kind), [](const SpawnEntry& car) { return car.prefab.name(); });
        ASSERT_NE(entry, cars.end());
        Object& car = entry->prefab.instantiate(&world);
        // It stands still, on no lane.
        car.require<TrafficCarModel>().setEnabled(false);
        // With both components off, the car is the same in the two pictures, and what differs
        // between them comes from the lettering.
        car.require<TrafficCar>().setEnabled(false);
        // The 0.15 lifts the camera about 8.5 degrees above the level of its target: at 20 m it is
        // close to 4 m above the ground.
        camera.object().setPosition(Vec3(0, 1, 0) + distance * glm::normalize(Vec3(std::sin(glm::radians(yaw)), 0.15f,
                                                                                   std::cos(glm::radians(yaw)))));
        camera.object().setRotation(lookRotation(Vec3(0, 1, 0) - camera.object().position()));
        runFrames();
        Image lettered = takePicture();
        auto& body = car.findDescendant("Body")->require<MeshRenderer>();
        // Emptying the slot takes the words away and leaves the other materials in their places.
        body.materials.at(std::size_t(art::SimpleSlot::Lettering)) = nullptr;
        runFrames();
        const Image plain = takePicture();
        int changed = 0;
        for (std::size_t i = 0; i < plain.pixels().size(); ++i) {
            const Pixel a = lettered.pixels()[i], b = plain.pixels()[i];
            // Compares the sums of the three channels, so small differences are left out: 40 more
            // on each makes 120 and does not count, while 41 makes 123 and does.
            changed += std::abs(int(a.r + a.g + a.b) - int(b.r + b.g + b.b)) > 120;
        }
        EXPECT_GE(changed, kLeastChanged);
        // Moved only after the comparison, which still reads its pixels. A failed count does not
        // end the test, so the picture reaches the sheet all the same.
        pictures.push_back(std::move(lettered));
        car.destroyNow();
    }
    saveSheet("traffic_lettering", pictures, 2);
}

} // namespace
} // namespace kb
