/*
 * Drives a simulated car and checks where each camera ends up, frame by frame, against walls,
 * kerbside shapes, drags, saved settings and profile values. Every test starts from a car spawned
 * by the fixture; the tests of the newer cameras also add a rig and wait for it to settle in its
 * default view. Control goes from a pedal, button, drag or view request, through a stretch of
 * simulated time, to a check on the camera's place, a material or a stored value. Time matters
 * throughout: a view request made during a blend is dropped, and fades, cooldowns and saved views
 * act only after a delay. Two helper types describe obstacles and measure how far the lens is from
 * them.
 */
#include "game/vehicle/driving_test.hpp"

#include "engine/core/resources.hpp"
#include "engine/input/input.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/widgets.hpp"
#include "game/data/game_constants.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/props/breakable_object.hpp"
#include "game/vehicle/cameras/camera_obstacles.hpp"
#include "game/vehicle/cameras/camera_switcher.hpp"
#include "game/vehicle/cameras/car_cameras.hpp"
#include "game/vehicle/cameras/custom_camera.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/cameras/orbit_cameras.hpp"
#include "game/vehicle/car_profile.hpp"
#include "kits/camera_rig/composite_cameras.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "support/fingers.hpp"
#include "support/scoped.hpp"

namespace kb {
namespace {

using enum CarViews;

class CameraTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        spawn();
    }
    /// The camera in the car's space.
    Vec3 eye() const { return car->object().inverseTransformPoint(camera->object().position()); }
};

// Adds a camera rig on top of the spawned car. The base SetUp must run first, because addRig works
// on the model that spawn provides.
class CameraRigTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        addRig();
    }
    // Builds the rig and leaves it at rest in DEFAULT. The instance is read only after 0.2 s of
    // simulation. Tests call this again after a new spawn, or alone to see what a new rig reads
    // back from storage; either way `rig` then refers to the current instance.
    void addRig() {
        model->AddMyCarCamera();
        runSeconds(0.2);
        rig = MyCarCamera::instance;
        show(DEFAULT);
    }
    // Requests a view and waits 0.6 s so that the blend is over when it returns. Without that wait
    // a second call straight after would be dropped, and positions would be read midway between
    // two views.
    void show(CarViews view) {
        rig->ChangeCamera(view);
        runSeconds(0.6);
    }
    Ref<MyCarCamera> rig;
};

TEST_F(CameraRigTest, TheChaseViewIsSmoothAndKeepsTheCarInFrame) {
    pedals(1, 0);
    Vec3 place = camera->object().position();
    Vec3 step;
    for (int frame = 0; frame < 450; ++frame) {
        // Steering alternates every 90 frames: straight from 0, 0.15 from 90, straight from 180,
        // and so on. The changes fall while the car accelerates, so the view has to absorb both at
        // once.
        if (frame % 90 == 0) car->CarSteer(frame % 180 == 0 ? 0 : 0.15f);
        runFrames();
        // Swaps in the new displacement and keeps the old one, so the check compares two
        // successive steps rather than two positions. A camera moving a steady 0.5 per frame gives
        // a difference of 0; one that jumps an extra 0.1 in a single frame gives 0.1 and fails the
        // 0.03 limit.
        const Vec3 lastStep = std::exchange(step, camera->object().position() - place);
        place += step;
        ASSERT_LT(glm::distance(step, lastStep), 0.03) << frame;
        ASSERT_TRUE(
            (Rect{{0.3f, 0.1f}, {0.7f, 0.6f}}.contains(Vec2{camera->worldToViewport(car->object().position())})));
    }
}

// Both obstacles stand on the line behind the car, and only their width tells them apart: 0.3 for
// the post, 20 for the wall.
TEST_F(CameraRigTest, AWallPushesTheCameraInButAPostDoesNot) {
    const Vec3 free = eye();
    slab("Post", {0, 5, -8}, {0.3f, 10, 0.3f});
    runSeconds(0.2);
    EXPECT_NEAR(eye().z, free.z, 0.01);
    Object& wall = slab("Wall", {0, 10, -9}, {20, 20, 2});
    runFrames();
    // The wall is 2 deep and centred at z -9, so its near face is at -8. Staying above -7.7 leaves
    // 0.3 between the lens and that face, after a single frame.
    EXPECT_GT(eye().z, -7.7);
    wall.destroyNow();
    // The way back out is slow, unlike the push in, hence three seconds and a wider tolerance.
    runSeconds(3);
    EXPECT_NEAR(eye().z, free.z, 0.05);
}

/// A shop front along the kerb beside the car, with an awning that only the cameras meet. The car is 2.5 m wide.
struct ShopFront {
    static constexpr float kFace = 4, kAwningReach = 1.5f, kAwningLow = 2.5f, kAwningHigh = 3.4f;
    static constexpr float kClearance = 0.3f; // the near clip, which must not reach into either

    explicit ShopFront(float side) : side(side) {
        // The front is 2 wide and centred 1 beyond the face, so it fills x from 4 to 6 on the
        // chosen side, and y from 0 to 12. The awning below fills x from 2.5 to 4 and y from 2.5
        // to 3.4.
        front.setPosition({side * (kFace + 1), 6, 20});
        front.add<BoxCollider>(Vec3{2, 12, 80});
        awning.setPosition({side * (kFace - kAwningReach / 2), (kAwningLow + kAwningHigh) / 2, 20});
        blockSightOnly(awning, awning.add<BoxCollider>(Vec3{kAwningReach, kAwningHigh - kAwningLow, 80}));
    }
    ~ShopFront() {
        front.destroyNow();
        awning.destroyNow();
    }
    // The destructor destroys both objects, so a copy would destroy them a second time.
    ShopFront(const ShopFront&) = delete;
    ShopFront& operator=(const ShopFront&) = delete;

    /// How far `eye` is from going into the front, or under the awning.
    float margin(Vec3 eye) const {
        const float fromFace = kFace - side * eye.x;
        // The largest of the three gaps counts, since being clear along one axis is enough. For
        // side 1 and an eye at x 3, y 2, the face is 1 away and the gaps are -0.5, 0.5 and -1.4,
        // so the awning is 0.5 away and the margin is 0.5. Depth is left out because both boxes
        // run from z -20 to 60.
        const float fromAwning = std::max({fromFace - kAwningReach, kAwningLow - eye.y, eye.y - kAwningHigh});
        return std::min(fromFace, fromAwning);
    }
    float side;
    // These initialisers run before the constructor's body, which already places the objects and
    // gives them colliders.
    Object& front = Object::create("Front");
    Object& awning = Object::create("Awning");
};

// The views that look from beside the car, as the passengers' view does at a stop, with the kerb on their side. The
// passengers' view and the opening view come in short of the shop; a shot of a sequence looks from the clear side.
TEST_F(CameraRigTest, ViewsBesideTheCarKeepOutOfAShopFrontAndItsAwningWithoutJumping) {
    for (const auto& [view, takesOtherSide] : {std::pair{TOP, false}, {SIDE, false}, {DYNAMIC, true}}) {
        SCOPED_TRACE(static_cast<int>(view));
        spawn();
        addRig();
        show(view);
        // The undisturbed place is measured before the shop exists. Its sign then decides on which
        // side the shop is built, and the assertion makes sure that the shop really is in the way.
        const Vec3 free = camera->object().position();
        ASSERT_GT(std::abs(free.x), ShopFront::kFace + 0.5f) << "the view should reach past the shop front";
        show(DEFAULT);
        const ShopFront shop(glm::sign(free.x));
        runSeconds(0.5);

        // Calls the rig directly instead of show, which would let 0.6 s of the blend pass
        // unchecked.
        rig->ChangeCamera(view);
        Vec3 place = camera->object().position(), step{0};
        for (int frame = 0; frame < 140; ++frame) { // short of the next shot of a sequence
            if (frame == 30) pedals(0.4f, 0);
            runFrames();
            const Vec3 now = camera->object().position();
            ASSERT_GT(shop.margin(now), ShopFront::kClearance) << frame;
            const Vec3 lastStep = std::exchange(step, now - place);
            place = now;
            if (frame > 30) { // after the blend
                ASSERT_LT(glm::distance(step, lastStep), 0.05) << frame;
            }
        }
        EXPECT_GT(forwardSpeed(), 1);
        // A negative product means that the camera finished on the side away from the shop. Only
        // DYNAMIC is expected to do that.
        EXPECT_EQ(shop.side * place.x < 0, takesOtherSide);
    }
}

/// Something that stands where a view would put the camera: a box or an upright capsule, fixed or a moving body, solid
/// or met only by cameras.
struct Shape {
    enum class Kind { Solid, SightOnly, Prop, Body } kind;
    Vec3 centre;
    Vec3 size;
    bool round = false;

    /// How far `eye` is outside it: negative inside.
    float margin(Vec3 eye) const {
        if (round) {
            // The capsule's straight axis runs `reach` up and down from the centre. For a size of
            // 0.6 by 1.8 centred at 0.9, the radius is 0.3 and the axis spans 0.3 to 1.5, so an
            // eye straight above at height 2 is 0.5 from the axis and 0.2 outside. The height must
            // be at least the width, or the clamp's bounds cross.
            const float radius = size.x / 2, reach = size.y / 2 - radius;
            const Vec3 nearest{centre.x, std::clamp(eye.y, centre.y - reach, centre.y + reach), centre.z};
            return glm::distance(eye, nearest) - radius;
        }
        // Signed distance to a box. `out` is how far the eye is past the nearer face on each axis.
        // For a cube of side 2 at the origin, an eye at x 4 gives (3, -1, -1) and a distance of 3.
        // At x 0.5 it gives (-0.5, -1, -1): the length term is 0 and the largest component makes
        // the result -0.5.
        const Vec3 out = glm::max(centre - size / 2.f - eye, eye - centre - size / 2.f);
        return glm::length(glm::max(out, Vec3(0))) + std::min(std::max({out.x, out.y, out.z}), 0.0f);
    }

    // Creates the object with its collider and hands it to the caller, who must destroy it. A
    // Solid needs nothing beyond the collider; the other kinds add to it below.
    Object& build() const {
        Object& object = Object::create("InTheWay");
        object.setPosition(centre);
        // The two branches yield different collider types, so one is cast to the shared base to
        // give the conditional a common type.
        Collider& collider = round ? static_cast<Collider&>(object.add<CapsuleCollider>(size.x / 2, size.y))
                                   : object.add<BoxCollider>(size);
        if (kind == Kind::SightOnly) blockSightOnly(object, collider);
        if (kind == Kind::Prop) {
            object.setLayer(BreakableObject::BREAKABLE_LAYER);
            collider.setTrigger(true);
        }
        if (kind == Kind::Body) object.add<RigidBody>().setKinematic(true);
        return object;
    }
};

/// What may stand at the kerb where a camera would be, built round that point `at` on a road at height 0.
struct InTheWay {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    std::vector<Shape> (*round)(Vec3 at);
};

using enum Shape::Kind;
const InTheWay kInTheWay[] = {
    {"a roadside tree",
     [](Vec3 at) {
         // The crown is 4 high and centred on the camera's point, and the trunk fills the space
         // below it. At height 3 the crown starts at 1 and the trunk is 1 high; the minimum of 0.5
         // keeps the trunk's size positive when the point is at 2 or lower.
         const float crownFoot = std::max(at.y - 2, 0.5f);
         return std::vector<Shape>{{SightOnly, at, {5, 4, 5}},
                                   {Solid, {at.x, crownFoot / 2, at.z}, {0.56f, crownFoot, 0.56f}}};
     }},
    {"a bus shelter",
     [](Vec3 at) {
         // The back wall reaches up to the roof but no higher than 2.7. It is centred 0.8 behind
         // the point and is 0.3 thick, so its near face is 0.65 away.
         const float wall = std::min(at.y, 2.7f);
         return std::vector<Shape>{{SightOnly, at, {5, 0.3f, 1.8f}},
                                   {Solid, {at.x, wall / 2, at.z + 0.8f}, {4.6f, wall, 0.3f}}};
     }},
    {"a sign",
     [](Vec3 at) {
         return std::vector<Shape>{{SightOnly, at, {1.35f, 1.35f, 0.1f}},
                                   {Prop, {at.x, at.y / 2, at.z}, {0.25f, at.y, 0.25f}}};
     }},
    {"a person",
     [](Vec3 at) {
         // Centred at half its height, so it stands on the road whatever the height of the point,
         // and offset by 0.2 so that the camera's point is not on its axis.
         return std::vector<Shape>{{Body, {at.x, 0.9f, at.z + 0.2f}, {0.6f, 1.8f, 0.6f}, true}};
     }},
    {"a lorry",
     [](Vec3 at) {
         return std::vector<Shape>{{Body, {at.x, 1.9f, at.z}, {2.5f, 3.8f, 10}}};
     }},
};

// The opening views, the passengers' view that the intro and the end look from on either side, and the sequences of the
// camera button: each keeps its lens clear of whatever stands where it would be, for every shot of a sequence.
TEST_F(CameraRigTest, EveryOpeningAndEndShotKeepsOutOfWhatStandsWhereItWouldBe) {
    struct View {
        CarViews view;
        bool mirrored = false;
        int shots = 1;
    };
    // Six entries with 1, 1, 1, 1, 3 and 3 shots make ten shots, and each meets five obstacles:
    // fifty runs in all, each with a new car and rig.
    constexpr float kClearance = 0.3f, kShotSeconds = 5;
    for (const View& view :
         {View{SIDE}, View{DEFAULT}, View{TOP}, View{TOP, true}, View{DYNAMIC, false, 3}, View{CINEMATIC, false, 3}}) {
        const auto showView = [&] {
            spawn();
            addRig();
            rig->ChangeCamera(view.view, true, view.mirrored);
        };
        showView();
        std::vector<Vec3> wanted;
        for (int shot = 0; shot < view.shots; ++shot) {
            // Samples the open road at 1 s, 6 s and 11 s, which is once in each shot of a
            // sequence.
            runSeconds(shot == 0 ? 1 : kShotSeconds);
            wanted.push_back(camera->object().position());
        }
        for (const InTheWay& obstacle : kInTheWay) {
            for (int shot = 0; shot < view.shots; ++shot) {
                SCOPED_TRACE(fmt::format("view {} {}, shot {}, {}", static_cast<int>(view.view), view.mirrored, shot,
                                         obstacle.what));
                spawn();
                addRig();
                std::vector<Object*> built;
                const std::vector<Shape> shapes = obstacle.round(wanted[shot]);
                for (const Shape& shape : shapes) built.push_back(&shape.build());
                // The shapes stand for half a second before the view is requested, so the view has
                // to start with them already there.
                runSeconds(0.5);
                rig->ChangeCamera(view.view, true, view.mirrored);
                float closest = kInfinity;
                // Runs up to the moment when this shot's place was sampled: 1 s for the first, 11
                // s for the third. Earlier shots and the changes between them therefore count
                // towards the closest approach as well.
                for (int frame = 0; frame < roundToInt((1 + shot * kShotSeconds) / kFrameSeconds); ++frame) {
                    runFrames();
                    for (const Shape& shape : shapes)
                        closest = std::min(closest, shape.margin(camera->object().position()));
                }
                EXPECT_GT(closest, kClearance);
                for (Object* object : built) object->destroyNow();
            }
        }
    }
}

TEST_F(CameraRigTest, TheButtonWalksTheViewsAndTheCabinShowsOnlyFromInside) {
    auto& button = Object::create("Button").add<CameraSwitcher>();
    // Eight presses lead from DEFAULT back to DEFAULT, so the list fixes the order of the whole
    // cycle. The wait after each press outlasts the blend; a quicker press would be lost.
    for (const CarViews view : {REAR, CUSTOM_CAMERA, BONET, INTERIOR, TOPDOWN, DYNAMIC, CINEMATIC, DEFAULT}) {
        button.OnCameraButtonPressed();
        runSeconds(0.6);
        EXPECT_EQ(rig->CurrentCarView(), view);
        EXPECT_EQ(model->interior->activeSelf(), view == INTERIOR);
        EXPECT_EQ(model->body->enabled(), view != INTERIOR);
    }
    EXPECT_EQ(ZivGameConstants::LastCameraSelected, "free_cam");
    EXPECT_THAT(loggedEvents("tap_screen_button"), testing::Contains(testing::HasSubstr("bonet_cam")));
}

TEST_F(CameraRigTest, RequestsAreDroppedInABlendAndUnlistedViewsFallBack) {
    rig->ChangeCamera(TOPDOWN);
    // Two frames leave the blend to TOPDOWN unfinished, so the request for BONET that follows is
    // ignored and not queued.
    runFrames(2);
    show(BONET);
    EXPECT_EQ(rig->CurrentCarView(), TOPDOWN);
    show(ATTACHED);
    EXPECT_EQ(rig->CurrentCarView(), DEFAULT);
    // BIRD is not among the views that the button walks through, yet it can be requested directly.
    // ATTACHED and the bare number 12 both end in DEFAULT instead.
    show(BIRD);
    EXPECT_EQ(rig->CurrentCarView(), BIRD);
    show(static_cast<CarViews>(12));
    EXPECT_EQ(rig->CurrentCarView(), DEFAULT);

    for (const bool mirror : {false, true}) {
        // With the second argument true the camera moves but the recorded view does not, which is
        // why DEFAULT is still reported after the loop.
        rig->ChangeCamera(TOP, true, mirror);
        runSeconds(0.6);
        EXPECT_EQ(eye().x < 0, mirror);
    }
    EXPECT_EQ(rig->CurrentCarView(), DEFAULT);
    show(BONET);
    rig->object().destroyNow();
    EXPECT_EQ(SavedAt<int>{"CAMERA_SET_INGAME(Clone)_lastcarview"}.get(), 6);
}

TEST_F(CameraRigTest, BackingUpTurnsTheViewRoundButStoppingDoesNot) {
    ASSERT_TRUE(reachSpeed(5));
    pedals(0, 1);
    ASSERT_TRUE(runUntil([&] { return forwardSpeed() < -0.2f; }));
    pedals(0, 0);
    // Three seconds is longer than the 2.5 s that turn the view below, so it is the released pedal
    // that keeps DEFAULT here, not a lack of time.
    runSeconds(3);
    EXPECT_EQ(rig->CurrentCarView(), DEFAULT);
    pedals(0, 1);
    runSeconds(2.5);
    EXPECT_EQ(rig->CurrentCarView(), REAR);
    EXPECT_GT(eye().z, 0);
    ASSERT_TRUE(reachSpeed(4));
    EXPECT_EQ(rig->CurrentCarView(), DEFAULT);

    // A level that ends while the view is about to turn leaves nothing waiting on the rig.
    pedals(0, 1);
    // Stops as soon as the car counts as reversing, before the view has turned. Running on for
    // three seconds after the rig is gone outlasts the delay, so a leftover callback would show up
    // as a fault.
    ASSERT_TRUE(runUntil([&] { return car->direction() == -1; }));
    rig->object().destroyNow();
    runSeconds(3);
    EXPECT_EQ(Faults::count(), 0u);
}

TEST_F(CameraRigTest, TheCustomViewIsDraggedSavedForTheCarAndCleared) {
    Ref<CustomCameraInputHandler> editor;
    ui::screen(Object::create("Editor"), {ui::group("Area").fill().with<CustomCameraInputHandler>().bind(editor)});
    show(CUSTOM_CAMERA);
    EXPECT_EQ(ZivGameConstants::CustomCameraHelpShown.get(), 1);
    // A drag of 300 to the right becomes an offset of about 3, or 0.01 per unit dragged. The key
    // it is saved under starts with the car's name, so each car keeps its own view.
    dragFrom(middleOf("Area"), {300, 0}, 30);
    editor->OnCustomCameraSaveSettings();
    EXPECT_EQ(ZivGameConstants::Custom_Cam_Angle.get(), "right_side");
    EXPECT_NEAR(SavedAt<float>{"hm_bus_001__X_CustomCam"}.get(), 3, 0.25);

    // A new rig shows that the offset is read back from storage and not merely still held by the
    // old one.
    addRig();
    show(CUSTOM_CAMERA);
    EXPECT_NEAR(eye().x, 3, 0.25);
    editor->OnCustomCameraClearSettings();
    runFrames(2);
    EXPECT_NEAR(eye().x, 0, 0.01);
}

TEST_F(CameraRigTest, OrbitingFollowsADragCoolsDownAndIsBlockedByOtherViews) {
    auto& orbit = Object::create("Orbit").add<OrbitalMode>();
    orbit.Activate();
    orbit.EnableInput();
    runSeconds(0.6);
    dragFrom({400, 300}, {300, 0}, 10);
    EXPECT_LT(eye().x, -8);
    orbit.Deactivate();
    // Activating straight after Deactivate has no effect: 3.1 s later the camera is behind the car
    // again. By then the cooldown is over and the next Activate takes hold.
    orbit.Activate();
    runSeconds(3.1);
    EXPECT_NEAR(eye().x, 0, 0.01);
    orbit.Activate();
    EXPECT_EQ(orbit.status(), OrbitalMode::Status::Active);
    show(INTERIOR);
    EXPECT_EQ(orbit.status(), OrbitalMode::Status::Blocked);
    EXPECT_LT(glm::distance(camera->object().position(), model->interiorPoint->position()), 0.001);
    show(DEFAULT);
    // Leaving the blocking view gives Idle, not Active, so the orbit does not resume by itself.
    EXPECT_EQ(orbit.status(), OrbitalMode::Status::Idle);
}

TEST_F(CameraRigTest, ClearSightFadesWhatIsInTheWayAndBringsItBack) {
    Template::load("XRayVision").instantiate(&camera->object());
    Object& sign = slab("Sign", camera->object().transformPoint({0, 0, 4}), Vec3{1});
    sign.setLayer(3);
    // A street prop can be knocked over, so the car passes through its collider.
    sign.require<Collider>().setTrigger(true);
    const MaterialPtr paint = Material::lit();
    const auto& mesh = sign.add<MeshRenderer>(cubeMesh(), paint);
    // Nothing has faded 2.8 s after the start, but 0.7 s later the alpha is 0.3. Tests that want
    // to see a fade promptly first let this opening delay pass.
    runSeconds(2.8);
    EXPECT_EQ(mesh.materials[0], paint);
    runSeconds(0.7);
    EXPECT_NEAR(mesh.materials[0]->color.a, 0.3, 0.05);
    sign.setPosition({100, 0, 0});
    runSeconds(0.9);
    // Compares pointers, so the very material that was there before must come back; a copy with
    // its alpha set to 1 would not do.
    EXPECT_EQ(mesh.materials[0], paint);
    EXPECT_FALSE(sign.get<AutoTransparent>());
}

// A street lamp between the camera and the car fades whole, pole, arm and lens, whether it is the pole or only the arm
// over the road that comes into the view: wherever it stands between them, and not beyond the car.
TEST_F(CameraRigTest, ClearSightFadesAStreetLampBetweenTheCameraAndTheCarByItsPoleOrItsArm) {
    Template::load("XRayVision").instantiate(&camera->object());
    Resources::define<BreakableObjectConfig>(BreakableObjectConfig::kDefaultName,
                                             [] { return std::make_shared<BreakableObjectConfig>(); });
    runSeconds(3.5);
    // Metres from the camera, on the ground under its line of sight to the car.
    const Vec3 eyeAt = flattened(camera->object().position()), carAt = flattened(car->object().position());
    const float toCar = glm::distance(eyeAt, carAt);
    const auto along = [&](float metres) { return glm::mix(eyeAt, carAt, metres / toCar); };
    Bounds body;
    for (const Collider* shape : car->object().getAllInChildren<Collider>()) body.include(shape->bounds());
    // Distance from the camera to the rear of the car. If the car's centre were 10 away and the
    // car 8 long, the tail would be at 6, the second pole at 5, the arm at 3 and the last pole at
    // 18, which is 4 past the front.
    const float tail = toCar - body.size().z / 2;
    // The arm reaches 2.3 m from its pole, at 7.2 m up; across the line of sight it stands over it.
    const Vec3 across = normalized(glm::cross(kUp, carAt - eyeAt));
    struct Case {
        const char* what;
        RoadPose pose;
        bool fades;
    };
    for (const Case& test :
         {Case{"a pole near the camera", {along(3)}, true}, Case{"a pole at the car's tail", {along(tail - 1)}, true},
          Case{"an arm over the line", RoadPose::facing(along(tail / 2) - 2.3f * across, across), true},
          Case{"a pole beyond the car", {along(toCar + body.size().z)}, false}}) {
        SCOPED_TRACE(test.what);
        Object& lamp = scenes::addLampPost(Object::create("Street"), test.pose);
        runSeconds(0.5);
        EXPECT_NEAR(lamp.require<MeshRenderer>().materials[0]->color.a, test.fades ? 0.3 : 1, 0.05);
        lamp.parent()->destroyNow();
        runSeconds(1);
    }
}

// People and traffic are bodies of several parts, and fade whole; a glow stays as it is, and those who ride along are
// what the camera is watching.
TEST_F(CameraRigTest, ClearSightFadesPeopleAndTrafficInFrontButNotThoseWhoRideAlong) {
    Template::load("XRayVision").instantiate(&camera->object());
    // The body and the layer sit on the root while the collider sits on a child, so whatever meets
    // the collider has to find its way up to the root and down to all the parts.
    const auto body = [&](const char* name, int layer, Object* under, float ahead) -> Object& {
        Object& root = under ? under->addChild(name) : Object::create(name);
        root.setPosition(camera->object().transformPoint({0, 0, ahead}));
        root.setLayer(layer);
        root.add<RigidBody>().setKinematic(true);
        root.addChild("Shape").add<BoxCollider>(Vec3{0.6f, 1.8f, 0.6f});
        return root;
    };
    const auto part = [](Object& owner, const MaterialPtr& paint) -> MeshRenderer& {
        return owner.addChild("Part").add<MeshRenderer>(cubeMesh(), paint);
    };
    // The walker's parts and the rider's share one paint. Fading that material itself would make
    // the rider fade too, so the rider's check also shows that the fade stays with its own
    // renderers.
    const MaterialPtr paint = Material::lit(), glow = Material::additive(kWhite);
    Object& walker = body("Walker", ZivGameConstants::PEOPLE_LAYER, nullptr, 3);
    Object& traffic = body("Traffic", ZivGameConstants::AI_LAYER, nullptr, 4);
    Object& rider = body("Rider", ZivGameConstants::PEOPLE_LAYER, &car->object(), 3.5f);
    const std::pair<const MeshRenderer*, bool> parts[] = {{&part(walker, paint), true},
                                                          {&part(walker, paint), true},
                                                          {&part(traffic, paint), true},
                                                          {&part(traffic, glow), false},
                                                          {&part(rider, paint), false}};
    runSeconds(3.5);
    for (const auto& [renderer, fades] : parts) {
        SCOPED_TRACE(renderer->object().parent()->name());
        EXPECT_NEAR(renderer->materials[0]->color.a, fades ? 0.3 : 1, 0.05);
    }
}

TEST_F(CameraTest, TheOlderCameraFollowsAndCyclesItsPositions) {
    auto& follow = camera->object().add<CarCameras>();
    Object& marker = Object::create("Marker");
    marker.add<CamFollw>();
    runFrames();
    using enum Cars::allCamPos;
    for (const auto position : {interior, bonet, top, normal}) {
        follow.BackCam();
        runFrames();
        EXPECT_EQ(model->currentCamPosmain, position);
        // The camera hangs under the car in every position but normal, where it stays free and
        // follows.
        EXPECT_EQ(camera->object().isUnder(car->object()), position != normal);
    }
    EXPECT_EQ(loggedEvents("tap_screen_button").size(), 4u);
    runSeconds(10);
    EXPECT_NEAR(eye().z, -follow.carTypeData._distance, 0.1);
    EXPECT_EQ(flattened(marker.position()), flattened(camera->object().position()));

    follow.BackCam();
    // The character view counts as normal for the moment; CamReady brings back interior, the
    // position held before it.
    follow.CharacterCam();
    EXPECT_EQ(model->currentCamPosmain, normal);
    follow.CamReady();
    EXPECT_EQ(model->currentCamPosmain, interior);
    follow.NormalCam();
    runSeconds(4);
    EXPECT_GT(eye().z, 5);

    auto& carrier = Object::create("Carrier").add<Tag>();
    carrier.cam = follow;
    carrier.run(carrier.LerpToVehicle(slab("Other", {30, 0, 0}, Vec3{1})));
    EXPECT_TRUE(runUntil([&] { return follow.target->name() == "Other"; }, 5));
}

TEST_F(CameraTest, ObstaclesDuckTheOlderCameraUntilTheLastHasLeft) {
    auto& follow = camera->object().add<CarCameras>();
    // Stops the camera's own movement, so changes in its distance and height come from the volume.
    follow.stopCameraUpdate = true;
    Object& volume = slab("Volume", {50, 20, 0}, Vec3{4});
    volume.require<Collider>().setTrigger(true);
    volume.add<CameraDuck>();
    runSeconds(1);
    std::vector<Object*> obstacles{&slab("Obstacle", {49, 20, 0}, Vec3{1}), &slab("Obstacle", {51, 20, 0}, Vec3{1})};
    for (Object* obstacle : obstacles) obstacle->add<RigidBody>().setKinematic(true);
    // The volume spans x 48 to 52 and y 18 to 22, and both obstacles begin inside. Each pass
    // checks the ducked values and then lifts one obstacle out, so the second pass sees them hold
    // with a single obstacle left.
    for (Object* obstacle : obstacles) {
        runSeconds(1);
        EXPECT_EQ(follow.distance, 6);
        EXPECT_NEAR(follow.height, 2.5, 0.5);
        obstacle->translate({0, 10, 0});
    }
    runSeconds(1);
    EXPECT_FLOAT_EQ(follow.distance, 13.33f);

    volume.add<Chaser>();
    obstacles[0]->translate({0, -10, 0});
    runFrames(2);
    EXPECT_FALSE(follow.stopCameraUpdate);
}

TEST_F(CameraTest, DragsTurnTheOrbitAndFreeLookCameras) {
    auto& orbit = camera->object().add<Orbit>();
    orbit.distance = 12;
    Object& showcase = Object::create("Showcase");
    auto& freeLook = showcase.add<FreeLookCamera>();
    showcase.add<FreeLookAxisDriver>();
    showcase.add<TouchCameraController>().thresholdX = 0.5f;
    auto& turntable = Object::create("Turntable").add<MouseOrbitImproved>();
    turntable.target = car->object();
    car->object().getOrAdd<VehicleCharacterSettings>();
    runFrames(2);

    dragFrom({400, 300}, {12, 0}, 4); // within the dead zone
    EXPECT_EQ(freeLook.xAxis.value, 0);
    EXPECT_NEAR(glm::length(eye()), 12, 0.01);
    EXPECT_LT(eye().x, -1);
    EXPECT_GT(turntable.object().eulerAngles().y, 1);
    dragFrom({400, 300}, {40, 0}, 4);
    runSeconds(0.5);
    // The value follows the 40 of the second drag alone, with the sign reversed; the 12 of the
    // first left nothing behind.
    EXPECT_NEAR(freeLook.xAxis.value, -40, 1);
}

TEST_F(CameraTest, TheOlderCamerasSetViewsLookBackAndCircleTheCar) {
    auto& follow = camera->object().add<CarCameras>();
    runFrames();
    using enum Cars::allCamPos;
    model->currentCamPosmain = top;
    follow.SideCam();
    EXPECT_EQ(model->currentCamPosmain, normal);
    EXPECT_TRUE(follow.saveFrontCamPos && follow.isForcedBackCam && !follow.isBackCam);
    follow.SideCam();
    EXPECT_TRUE(follow.isBackCam && !follow.isForcedBackCam) << "the second press looks ahead again";
    EXPECT_EQ(follow.yawAngle, 0);

    follow.isCharacterCam = follow.isBackCam = true;
    follow.InitialCam();
    EXPECT_FALSE(follow.isCharacterCam || follow.isBackCam);
    EXPECT_EQ(follow.yawAngle, follow.carTypeData._yawAngle_side_initial);

    follow.CharacterCam();
    follow.StartFreeCam();
    runSeconds(1.5);
    // Checks at 1.5 s and 2.5 s bracket the two-second delay from both sides.
    EXPECT_TRUE(follow.isCharacterCam);
    runSeconds(1);
    EXPECT_FALSE(follow.isCharacterCam) << "two seconds later the camera is ready";

    follow.InteriorCam();
    EXPECT_EQ(camera->object().parent(), &car->object());
    EXPECT_EQ(follow.mycamera, CarCameras::Cameras::Interior);
    EXPECT_NEAR(glm::distance(camera->object().localPosition(), Vec3(-0.299f, 0.5655f, -0.199f)), 0, 1e-4);

    camera->object().setParent(nullptr);
    follow.stopCameraUpdate = true;
    runSeconds(6);
    follow.RotateCamAround();
    follow.RotateCamAround(); // the next step looks at the car from where it jumped
    const Vec3 jumped = camera->object().position() - car->object().position();
    EXPECT_TRUE(std::abs(jumped.x) <= 7 && jumped.y >= 1.5f && jumped.y <= 5 && std::abs(jumped.z) <= 7)
        << jumped.x << " " << jumped.y << " " << jumped.z;
    // A dot product above 0.99 puts the car within about 8 degrees of the centre of view.
    EXPECT_GT(glm::dot(camera->object().forward(), glm::normalize(-jumped)), 0.99f) << "it looks at the car";
}

TEST_F(CameraRigTest, TheSavedViewComesBackASecondAfterTheStartAndADynamicShotCanBeLeftFree) {
    show(BONET);
    // Going back to DEFAULT does not replace the saved BONET, which is what the start brings back
    // later.
    show(DEFAULT);
    rig->run(rig->StartActiveCamera());
    runSeconds(0.5);
    EXPECT_EQ(rig->CurrentCarView(), DEFAULT);
    runSeconds(1.5);
    EXPECT_EQ(rig->CurrentCarView(), BONET) << "the last view saved";

    const MyCarCamera::CameraView* dynamic = nullptr;
    for (const MyCarCamera::CameraView& entry : rig->MyGameCameras)
        if (entry.CarView == DYNAMIC) dynamic = &entry;
    // More than one shot is needed because the call below frees the shot at index 1; the others
    // must keep following.
    ASSERT_TRUE(dynamic && dynamic->GameCameraBase && dynamic->GameCameraBase->shots.size() > 1);
    rig->SetOffSetType(1);
    const auto& shots = dynamic->GameCameraBase->shots;
    for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(shots[i]->follow.has_value(), i != 1) << i;
}

TEST_F(CameraRigTest, AProfilesCameraValuesGoIntoTheRigsFirstView) {
    using namespace Orv::CarProfileSystem;
    CarProfileHandler& profiles = *model->carProfileHandler;
    std::vector<CarProfileType> heard;
    // The handler writes to `heard` by reference, so the list is declared first and outlives the
    // subscription.
    const ScopedSubscription listen(CarProfileHandler::OnProfileChanged,
                                    [&](CarProfileType type) { heard.push_back(type); });
    profiles.ToggleProfile();
    profiles.ToggleProfile();
    EXPECT_EQ(heard, (std::vector{CarProfileType::RACE, CarProfileType::ARCADE}));

    VirtualCamera& first = *rig->MyGameCameras.front().GameCamera;
    // A value put in on purpose, so that the comparison passes only if the profile really writes
    // to the camera. The mass of 1 below does the same for the physics. Two toggles have brought
    // the profile back to ARCADE.
    first.fieldOfView = 90;
    profiles.ApplyCameraProfile();
    EXPECT_EQ(CarCameraData::of(first), profiles.LoadCarProfileData(CarProfileType::ARCADE).cameraData);

    car->myRigidbody->mass = 1;
    profiles.ApplyProfile();
    EXPECT_EQ(car->myRigidbody->mass, profiles.LoadCarProfileData(CarProfileType::ARCADE).physicsData.mass);

    CarProfileConfig config;
    CarProfileData race = CarProfileData::Create(CarProfileType::RACE);
    race.physicsData.mass = 1500;
    config.SetCarProfile(CarProfileType::RACE, race);
    EXPECT_EQ(config.GetCarProfile(CarProfileType::RACE), race);
    EXPECT_EQ(config.GetCarProfile(CarProfileType::ARCADE), CarProfileData::Create(CarProfileType::ARCADE));
}

TEST_F(CameraTest, TheTurntableGoesBackToWhereItStarted) {
    Object& stand = Object::create("Turntable");
    stand.setLocalPosition({3, 2, 1});
    auto& turntable = stand.add<MouseOrbitImproved>();
    turntable.target = car->object();
    // Lets the component start while the stand is still at (3, 2, 1), which is the place ResetPos
    // must return to after the move.
    runFrames(2);
    turntable.object().setLocalPosition({40, 40, 40});
    turntable.ResetPos();
    EXPECT_NEAR(glm::distance(turntable.object().localPosition(), Vec3(3, 2, 1)), 0, 1e-3);
}

} // namespace
} // namespace kb
