/*
 * Builds small scenes, runs frames over them and checks which events the physics reports and where
 * bodies end up. A cart, one body with two child colliders, is driven at zones and walls, while a
 * recording component on either side keeps what it is told for comparison. Other tests read
 * positions and speeds after pushes and drag, or put rays and shapes to the scene directly. The
 * expected numbers follow from the sizes and speeds set here and a fixed step of 0.02 s.
 */
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "support/engine_test.hpp"

namespace kb {
namespace {

// Names are kept in order of arrival with repeats, so a test sees order and duplicates alike;
// impact and normal hold the last hit's values only.
struct Witness : Component {
    void onTriggerEnter(Collider& other) override { entered.push_back(other.object().name()); }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider& other) override { left.push_back(other.object().name()); }
    void onCollisionEnter(const Collision& collision) override {
        hits.push_back(collision.own.object().name() + ">" + collision.other.object().name());
        impact = collision.relativeVelocity;
        normal = collision.normal;
    }
    void onCollisionStay(const Collision&) override { ++touches; }

    std::vector<std::string> entered, left, hits;
    int stays = 0;
    int touches = 0;
    Vec3 impact, normal;
};

using Names = std::vector<std::string>;

class PhysicsTest : public EngineTest {
protected:
    static Object& box(std::string name, Vec3 position, Vec3 size) {
        Object& object = Object::create(std::move(name));
        object.setPosition(position);
        object.add<BoxCollider>(size);
        return object;
    }
    /// A weightless body with a collider at each end, a level below it.
    static RigidBody& cart() {
        Object& object = Object::create("Cart");
        object.addChild("Nose", {0, 0, 1}).add<BoxCollider>();
        object.addChild("Tail", {0, 0, -1}).add<BoxCollider>();
        auto& body = object.add<RigidBody>();
        body.useGravity = false;
        return body;
    }
    static Witness& zone(Vec3 position) {
        Object& object = box("Zone", position, Vec3{6});
        object.require<Collider>().setTrigger(true);
        return object.add<Witness>();
    }
    void step(int count) {
        // Each frame lasts one fixed step, so that a test can count events by the step.
        for (int i = 0; i < count; ++i) engine.frame(Time::kFixedDeltaTime);
    }
};

TEST_F(PhysicsTest, TriggersReportEachColliderToTheZoneAndToTheBody) {
    // The zone spans z 7 to 13 and the cart travels 20 units, so both ends go in and come out,
    // Nose first.
    Witness& gate = zone({0, 0, 10});
    RigidBody& body = cart();
    auto& driver = body.object().add<Witness>();
    body.setVelocity({0, 0, 10});
    runSeconds(2);
    EXPECT_EQ(gate.entered, (Names{"Nose", "Tail"}));
    EXPECT_EQ(gate.left, (Names{"Nose", "Tail"}));
    // The body's object hears of the zone once for each child collider, hence the same name twice.
    EXPECT_EQ(driver.entered, (Names{"Zone", "Zone"}));
    EXPECT_NEAR(body.speed(), 10, 1e-3);
}

TEST_F(PhysicsTest, StayComesEveryStepForASleepingOrKinematicBody) {
    Witness& bay = zone({});
    RigidBody& body = cart();
    runSeconds(5);
    for (const bool kinematic : {false, true, false}) {
        body.setKinematic(kinematic);
        bay.stays = 0;
        step(10);
        // Two colliders over ten steps make 20 stays; a switch to or from kinematic must neither
        // drop a step nor count as a new entry.
        EXPECT_EQ(bay.stays, 20);
    }
    EXPECT_EQ(bay.entered.size(), 2u);
    EXPECT_TRUE(bay.left.empty());
}

TEST_F(PhysicsTest, ATeleportExitsButSwitchingOffDoesNot) {
    Witness& bay = zone({});
    RigidBody& body = cart();
    body.setKinematic(true);
    step(2);
    bay.object().setActive(false);
    step(2);
    bay.object().setActive(true);
    // The Tail goes before a step runs with the zone back on, so only the Nose enters again.
    // Neither the switching off nor the Tail's end counts as leaving.
    body.object().findChild("Tail")->destroyNow();
    step(2);
    EXPECT_EQ(bay.entered, (Names{"Nose", "Tail", "Nose"}));
    EXPECT_TRUE(bay.left.empty());
    body.object().setPosition({50, 0, 0});
    step(2);
    EXPECT_EQ(bay.left, Names{"Nose"});
}

TEST_F(PhysicsTest, AContactNamesBothCollidersAndTheSpeedOfImpact) {
    // The near face is at z -5.5. The Tail's box reaches 1.5 behind the body's centre, so the body
    // stops at -5.5 + 1.5 = -4.
    box("Wall", {0, 0, -7.5f}, {10, 10, 4});
    RigidBody& body = cart();
    auto& driver = body.object().add<Witness>();
    body.setVelocity({0, 0, -8});
    runSeconds(1);
    EXPECT_EQ(driver.hits, Names{"Tail>Wall"});
    // The velocity is the other collider's less the own one's, 0 - (-8) = 8, and the normal points
    // from the wall to the cart.
    EXPECT_NEAR(driver.impact.z, 8, 0.01);
    EXPECT_NEAR(driver.normal.z, 1, 0.01);
    EXPECT_GT(driver.touches, 0);
    EXPECT_NEAR(body.object().position().z, -4, 0.1);

    // As a trigger the Tail enters the wall without being stopped, and the cart runs on until the
    // Nose hits.
    body.object().findChild("Tail")->require<Collider>().setTrigger(true);
    body.setVelocity({0, 0, -8});
    runSeconds(1);
    EXPECT_EQ(driver.hits, (Names{"Tail>Wall", "Nose>Wall"}));
    EXPECT_EQ(driver.entered, Names{"Wall"});
}

TEST_F(PhysicsTest, LayersThatDontMeetPassThroughAndDontTrigger) {
    box("Wall", {0, 0, 5}, {10, 10, 1}).setLayer(3);
    Witness& gate = zone({0, 0, 10});
    gate.object().setLayer(3);
    Physics::setLayersCollide(0, 3, false);
    RigidBody& body = cart();
    body.setVelocity({0, 0, 10});
    runSeconds(2);
    EXPECT_GT(body.object().position().z, 19);
    EXPECT_TRUE(gate.entered.empty());
}

TEST_F(PhysicsTest, ABodyRestsOnAMeshAndAKinematicOnePushesIt) {
    Object::create("Ground").add<MeshCollider>(
        std::vector<Vec3>{{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}},
        std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    auto& crate = box("Crate", {5, 2, 0}, Vec3{1}).add<RigidBody>();
    auto& plough = box("Plough", {5, 1, -3}, {4, 2, 1}).add<RigidBody>();
    plough.setKinematic(true);
    runSeconds(5);
    EXPECT_NEAR(crate.object().position().y, 0.5, 0.05);
    for (int i = 1; i <= 100; ++i) {
        // 100 moves of 0.05 bring the plough from z -3 to 2 and its front face to 2.5, so the
        // crate's centre ends near 3. At 50 steps a second that is 2.5 units a second.
        plough.movePosition({5, 1, -3 + 0.05f * static_cast<float>(i)});
        step(1);
    }
    EXPECT_NEAR(plough.velocity().z, 2.5, 0.01);
    EXPECT_GT(crate.object().position().z, 2.8);
}

TEST_F(PhysicsTest, DragConstraintsAndImpulses) {
    RigidBody& body = cart();
    body.mass = 2;
    body.constraints = Freeze::Rotation;
    // 8 over a mass of 2 gives a speed of 4; pushed off centre, the body would also spin were its
    // rotation not frozen.
    body.addForceAtPosition({8, 0, 0}, {0, 0, 1}, ForceMode::Impulse);
    step(1);
    EXPECT_NEAR(body.velocity().x, 4, 1e-4);
    EXPECT_EQ(body.angularVelocity(), Vec3{});

    body.constraints = Freeze::None;
    body.drag = 250;
    body.addForceAtPosition({1, 0, 0}, body.object().transformPoint({0, 0, 1}), ForceMode::Impulse);
    step(1);
    // The impulse adds 0.5 to the 4, and drag divides the sum by 1 + 250 * 0.02 = 6. Subtracting
    // drag times step instead would reverse the motion, as 1 - 5 is negative.
    EXPECT_NEAR(body.velocity().x, 4.5 / 6, 1e-4);
    EXPECT_GT(body.angularVelocity().y, 0);

    body.constraints = Freeze::All;
    body.useGravity = true;
    body.object().setPosition({1, 2, 3});
    runSeconds(1);
    EXPECT_EQ(body.object().position(), (Vec3{1, 2, 3}));
}

TEST_F(PhysicsTest, MotionIsDrawnEvenlyBetweenSteps) {
    RigidBody& body = cart();
    body.setVelocity({0, 0, 30});
    runFrames(3);
    for (int i = 0; i < 10; ++i) {
        const float before = body.object().position().z;
        runFrames();
        // A frame of 1/30 s holds one or two steps of 0.02 s, so undrawn in-between positions
        // would show as jumps of 0.6 or 1.2 instead of an even 1.
        EXPECT_NEAR(body.object().position().z - before, 1, 1e-3);
    }
}

TEST_F(PhysicsTest, QueriesSeeObjectsWhereTheyAreNowThroughTheirFilter) {
    zone({0, 0, 5});
    Object& wall = box("Wall", {0, 0, 30}, {4, 4, 2});
    Object& ball = Object::create("Ball");
    ball.setPosition({0, 0, 20});
    ball.setLayer(4);
    ball.add<SphereCollider>(1.0f);
    // The direction is two units long on purpose: distances must still come out in world units.
    const Ray ray{{}, {0, 0, 2}};

    EXPECT_NEAR(Physics::raycast(ray)->distance, 19, 0.02);
    EXPECT_NEAR(Physics::raycast(ray, 100, {.triggers = true})->distance, 2, 1e-4);
    EXPECT_EQ(Physics::raycast(ray, 100, {.layers = layerBit(0)})->normal, -kForward);
    EXPECT_FALSE(Physics::raycast(ray, 18));

    // No step runs after these moves, so the queries must pick them up themselves. The ball, 1.5
    // aside with radius 1, now clears the ray but not a cast sphere of radius 1.
    ball.setPosition({1.5f, 0, 20});
    wall.setLocalScale({1, 1, 2});
    EXPECT_NEAR(Physics::raycast(ray)->distance, 28, 1e-4);
    EXPECT_EQ(&Physics::sphereCast(ray, 1, 50)->collider->object(), &ball);
    // This cast starts already touching the ball, which still counts, along with the wall.
    EXPECT_EQ(Physics::sphereCastAll({{0, 0, 20}, kForward}, 1, 50).size(), 2u);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 30}, 0.1f).size(), 1u);
    EXPECT_EQ(Physics::overlapBox({{0, 0, 24}}, {2, 2, 9}).size(), 2u);
    EXPECT_LT(glm::distance(wall.require<Collider>().closestPoint({1, 1, 0}), {1, 1, 28}), 0.01);
}

} // namespace
} // namespace kb
