/*
 * Checks the parts that hang on a car or its controls: the steering wheel, button layouts, lights,
 * gauges, doors, paint, sounds, and the helpers that swap or set up models. Each test builds just
 * the objects it needs, sets the components' public fields, lets simulated time run where the
 * effect is gradual, and reads back angles, sprites, materials or object trees. Objects whose
 * parts depend on each other are assembled inside a BuildScope block before any frame runs.
 * Several tests compare material pointers or look at a second slot, because a change to one car
 * must not leak into a material that others share.
 */
#include "game/vehicle/driving_test.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widgets.hpp"
#include "game/vehicle/cameras/custom_camera.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/car_door_controller.hpp"
#include "game/vehicle/car_painter.hpp"
#include "game/vehicle/driving_mode_layout.hpp"
#include "game/vehicle/light_effects.hpp"
#include "game/vehicle/player_car_integration.hpp"
#include "game/vehicle/steering.hpp"
#include "game/vehicle/vehicle_widgets.hpp"
#include "support/fingers.hpp"

namespace kb {
namespace {

using VehicleComponentTest = DrivingTest;

MeshRenderer& addMesh(Object& object) { return object.add<MeshRenderer>(cubeMesh(), Material::lit()); }

// Returns the new branch and not its parent, so that calls can be nested: the model's Blinkers are
// added under the Body that an inner call has just made.
Object& addBranch(Object& parent, const std::string& name, std::initializer_list<const char*> children) {
    Object& branch = parent.addChild(name);
    for (const char* child : children) branch.addChild(child);
    return branch;
}

TEST_F(VehicleComponentTest, TheWheelTurnsWithAFingerOrAKeyAndSpringsBack) {
    Object& hud = Object::create("Hud");
    auto& wheel = hud.add<Steering>();
    ui::screen(hud, {ui::box(kWhite)
                         .named("Wheel")
                         .size(240)
                         .at(ui::Anchor::Centre)
                         .keys({Key::Left, Key::Right})
                         .bind(wheel.UI_Element)});
    runFrames(2);
    // Zero degrees is the top of the rim and the angle grows towards the right: 0 gives an offset
    // of (0, 100) and 90 gives (100, 0).
    const auto rim = [](float degrees) {
        return middleOf("Wheel") + 100.0f * Vec2{std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad)};
    };
    Input::Feed::press(0, rim(0));
    // The finger goes round in steps of 30 degrees because a single jump to 270 would look the
    // same as 90 the other way.
    for (float degrees = 0; degrees <= 270; degrees += 30) {
        Input::Feed::move(0, rim(degrees));
        runFrames();
        // GetAngle is a fraction of a 200 degree lock. At 90 degrees it is 0.45; at 210 and beyond
        // it stays at 1 although the finger goes on.
        EXPECT_NEAR(wheel.GetAngle() * 200, std::min(degrees, 200.0f), 0.1);
    }
    Input::Feed::release(0, rim(270));
    runSeconds(0.5);
    // After half a second the wheel has come half of the way back, which is 100 degrees.
    EXPECT_NEAR(wheel.GetAngle(), 0.5, 0.05);

    Input::Feed::key(Key::Left, true);
    runSeconds(1.2);
    EXPECT_EQ(wheel.GetAngle(), -1);
    Input::Feed::key(Key::Left, false);
    // The same half second is enough for a full return from the key's -1 to exactly 0, where the
    // finger's release got only half way.
    runSeconds(0.5);
    EXPECT_EQ(wheel.GetAngle(), 0);
}

TEST_F(VehicleComponentTest, ButtonsMoveWithTheHandAndOnlySomeWithTilt) {
    using namespace DrivingModeLayout;
    using enum allDrivesLocal;
    const auto button = [](const char* name, ButtonID id) {
        return ui::box(kWhite).named(name).size(80).with<ButtonIdentifier>(
            [id](ButtonIdentifier& b) { b.buttonID = id; });
    };
    const auto at = [](float x) { return ButtonPositionData{{}, {}, {x, 100}}; };
    Object& hud = Object::create("Hud");
    ui::screen(hud, {button("Brake", ButtonID::Brake), button("Camera", ButtonID::Camera)});
    auto& layout = hud.add<DrivingModeLayoutHandler>();
    // The first position of a pair answers to true and the second to false. Brake carries the flag
    // and a second pair for tilt, so false with ACCELEROMETER puts it at 400; Camera has no such
    // pair and takes 600 from its ordinary one. Respawn has no button on this screen, and the
    // layout must get past it.
    layout.drivingModeLayoutConfig.buttons = {{ButtonID::Brake, at(100), at(200), true, at(300), at(400)},
                                              {ButtonID::Camera, at(500), at(600)},
                                              {ButtonID::Respawn}};
    layout.ApplyUILayout(true, STEERING);
    EXPECT_EQ(middleOf("Brake"), (Vec2{100, 100}));
    layout.ApplyUILayout(false, ACCELEROMETER);
    EXPECT_EQ(middleOf("Brake").x, 400);
    EXPECT_EQ(middleOf("Camera").x, 600);
}

TEST_F(VehicleComponentTest, TheHeadlightButtonAndTheGaugesFollowTheCar) {
    spawn();
    Object& hud = Object::create("Hud");
    auto& button = hud.add<HeadlightSwitcher>();
    auto& gauges = car->object().add<VehicleGUI>();
    ui::screen(hud, {ui::box(kWhite).bind(button.headlightImage)});
    gauges.GearText = hud.addChild("Gear").add<ui::Text>();
    // Makes the third sprite differ from the others, so that the comparison after the second press
    // can tell which one is shown.
    button.headlightSprites[2].uv.max = Vec2{0.5f};
    button.OnHeadlightButtonPressed();
    EXPECT_TRUE(car->headLights[0]->activeSelf());
    button.OnHeadlightButtonPressed();
    EXPECT_TRUE(car->dipperLights->activeSelf() && !car->headLights[0]->activeSelf());
    EXPECT_EQ(button.headlightImage->sprite, button.headlightSprites[2]);
    runFrames();
    EXPECT_THAT(loggedEvents("tap_screen_button"), testing::ElementsAre(testing::HasSubstr("headlight_high_beam"),
                                                                        testing::HasSubstr("headlight_low_beam")));
    EXPECT_EQ(gauges.GearText->text(), "N");
    pedals(0, 1);
    runSeconds(2);
    EXPECT_EQ(gauges.GearText->text(), "R");
}

TEST_F(VehicleComponentTest, LampsFlashAndSheetsPlayThroughToTheirLoop) {
    Object& lamp = Object::create("Lamp");
    const MeshRenderer& glow = addMesh(lamp);
    const auto& light = lamp.add<Light>();
    lamp.add<BlinkingLamp>();
    lamp.add<LightFlashing>().mGlow = lamp;
    lamp.add<AnimatedTextures>();
    runSeconds(0.7);
    EXPECT_FALSE(glow.enabled());
    runSeconds(0.4);
    EXPECT_TRUE(glow.enabled());
    // Maps the light's intensity to the glow's alpha: 0.5 gives 0.5 and 5 gives 1.
    EXPECT_NEAR(glow.materials[0]->color.a, 0.5f + (light.intensity - 0.5f) / 9, 1e-4);
    EXPECT_GT(glow.materials[0]->textureOffset.x, 1);

    const MeshRenderer& flame = addMesh(Object::create("Flame"));
    auto& sheet = flame.object().add<Tiled_Texture_Animation>();
    sheet._uvTieX = 4;
    sheet._uvTieY = 2;
    std::vector<int> cells;
    while (cells.size() < 11) {
        runFrames();
        const Vec2 offset = flame.materials[0]->textureOffset;
        // Turns the texture offset back into a cell number on a sheet of 4 by 2, counted from the
        // top left. Offset (0, 0.5) is cell 0, and (0.25, 0) gives 1 + 4 = 5. A cell that lasts
        // several frames is recorded once.
        if (const int cell = roundToInt(offset.x * 4 + (0.5 - offset.y) * 8); cells.empty() || cells.back() != cell)
            cells.push_back(cell);
    }
    // All eight cells play once, then the sheet goes back to cell 3 and not to the beginning.
    EXPECT_EQ(cells, (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 3, 4, 5}));
}

TEST_F(VehicleComponentTest, ANewModelTakesOverARigAndDrives) {
    Object& rig = Object::create("rig_car");
    Object& newModel = Object::create("Model");
    {
        const BuildScope asleep;
        addBranch(rig, "Body", {"Reverse_Lights", "Headlights", "dipper headlights", "Shadow"});
        rig.addChild("Wheels");
        rig.addChild("Spare").add<WheelCollider>();
        rig.add<BoxCollider>(Vec3{1.8f, 1, 4}, kUp);
        rig.add<RigidBody>().mass = 2000;
        car = rig.add<MyCarControl>();
        model = rig.add<Cars>();
        rig.add<PlayerCarIntegration>().newCar = newModel;
        addBranch(addBranch(newModel, "Body", {"Reverse_Lights", "Tail_Lights"}), "Blinkers",
                  {"left_a", "Left_b", "left_c", "right"});
        Object& wheels = newModel.addChild("Wheels");
        for (const char* name : {"FrontRight", "FrontLeft", "BackRight", "BackLeft"}) {
            // The name decides the place: FrontRight goes to (0.8, 0.4, 1.3) and BackLeft to
            // (-0.8, 0.4, -1.3).
            const std::string_view wheel = name;
            wheels.addChild(name,
                            {wheel.ends_with("Right") ? 0.8f : -0.8f, 0.4f, wheel.starts_with("Front") ? 1.3f : -1.3f});
        }
    }
    runSeconds(1.5);
    EXPECT_EQ(model->carName, "rig_car");
    // Three names begin with "left" if case is ignored, but only two may be taken; an exact
    // lower-case match gives left_a and left_c.
    EXPECT_EQ(car->leftBlinker.size(), 2u);
    // Headlights existed only on the old rig and Blinkers only on the new model, so the finished
    // Body must hold parts of both. The spare wheel, the integration component and the emptied
    // model must be gone.
    EXPECT_TRUE(rig.findChild("Body/Headlights") && rig.findChild("Body/Blinkers"));
    EXPECT_FALSE(rig.findChild("Spare") || rig.get<PlayerCarIntegration>() || findObject("Model"));
    EXPECT_TRUE(reachSpeed(10));
}

struct RedPainter : CarPainter {
    CarPaintMode paintMode() const override { return mode; }
    bool isDecalMaterial(const std::string& name) const override { return name == "Decal"; }
    bool isPoliceDecalMaterial(const std::string&) const override { return false; }
    // Keeps the first material and paints the second red, so it needs a list with at least one
    // entry. Red has no green in it, which is what the test looks at.
    MaterialList applyBodyColor(const MaterialList& materials) const override {
        return {materials[0], Material::lit({1, 0, 0})};
    }
    TexturePtr reflectionMap(bool) const override { return {}; }
    CarPaintMode mode = CarPaintMode::COLOR;
};

TEST_F(VehicleComponentTest, MaterialSwitchesKeepADecalAndReapplyTheColour) {
    const MaterialPtr decal = Material::lit(), road = Material::lit();
    decal->name = "Decal";
    for (const CarPaintMode mode : {CarPaintMode::DECAL, CarPaintMode::COLOR}) {
        Object& root = Object::create("Painted");
        auto& body = root.add<MeshRenderer>(cubeMesh(), MaterialList{decal, Material::lit()});
        {
            const BuildScope asleep;
            root.add<RedPainter>().mode = mode;
            model = root.add<Cars>();
            model->body = body;
            // Both slots are told to change to the road material. In DECAL mode slot 0 keeps its
            // decal and slot 1 shows the plain road material, with green at 1. In COLOR mode slot
            // 0 changes, and slot 1 is painted red again after the switch, with green at 0.
            model->materialsSwitch = {{.gameplayMaterial = road, .materialIndex = 0},
                                      {.gameplayMaterial = road, .materialIndex = 1}};
        }
        runSeconds(0.3);
        EXPECT_EQ(body.materials[0], mode == CarPaintMode::DECAL ? decal : road);
        EXPECT_EQ(body.materials[1]->color.g, mode == CarPaintMode::DECAL ? 1 : 0);

        MaterialSwitch{body, 0}.ChangeColor(kBlack);
        EXPECT_EQ(body.materials[0]->color, kBlack);
        // Slot 0 held the decal in one pass and the road material in the other. Had ChangeColor
        // altered the material in place, one of the two would now be black and they would differ.
        EXPECT_EQ(decal->color, road->color);
    }
}

TEST_F(VehicleComponentTest, SceneHelpersSetUpTheirCars) {
    spawn();
    Object& slots = Object::create("Slots");
    {
        const BuildScope asleep;
        slots.add<AllCarsContainer>().allCars = {slots.addChild("A", {5, 1, 2}), slots.addChild("B"),
                                                 slots.addChild("C")};
        slots.add<CarChanger>().cars = {slots.child(0)};
        // Starts switched off, so the check below shows that a helper has turned it on.
        slots.child(0).setActive(false);
        slots.add<CarSetup>().carName = "hm_bus_002";
    }
    const auto& demo = car->object().add<SetWheelCarForDemo>();
    const Ref<CarsPrefabContainer> first = Object::create("List").add<CarsPrefabContainer>();
    const Ref<CarsPrefabContainer> second = Object::create("List").add<CarsPrefabContainer>();
    runSeconds(1.1);
    // C was added without a position and ends at A's, raised by 0.13.
    EXPECT_EQ(slots.child(2).position(), (Vec3{5, 1.13f, 2}));
    EXPECT_TRUE(slots.child(0).activeSelf());
    EXPECT_EQ(ZivGameConstants::CurrentCar.get(), "hm_bus_002");
    EXPECT_TRUE(demo.wheels[3].collider->isGrounded());
    // Of two containers only the first may remain; the Ref to the second tests false once its
    // object is gone.
    EXPECT_TRUE(first && !second);
}

TEST_F(VehicleComponentTest, ACarOrACameraWithoutItsPartsSaysWhatItLacksAndGoesOn) {
    Object& bare = Object::create("bare_car");
    {
        const BuildScope asleep;
        bare.add<BoxCollider>(Vec3{1.8f, 1, 4}, kUp);
        car = bare.add<MyCarControl>();
        model = bare.add<Cars>();
    }
    // From here on each command reaches a car that has a collider but no wheels, lights, doors or
    // sounds. None may stop the run, and repeating them must not repeat the report.
    pedals(1, 0);
    car->CarSteer(1);
    runSeconds(1);
    pedals(0, 1);
    car->ToggleVehicleAudio(true);
    car->TirggerDoorOpen();
    car->StartLeftBlinker(true);
    car->ToggleUpperDipper();
    model->StartBlinker();
    model->Honk();
    model->AddMyCarCamera();
    auto& custom = Object::create("bare_view").add<CustomCamera>();
    Object::create("bare_gauges").add<VehicleGUI>();
    runSeconds(1);
    custom.OnDrag({.position = {100, 0}});
    custom.Save();
    custom.Clear();
    for (const CarViews view : {CarViews::INTERIOR, CarViews::BONET, CarViews::DEFAULT}) {
        // A bare car may not have produced a rig, so the instance is tested before each use.
        if (MyCarCamera::instance) MyCarCamera::instance->ChangeCamera(view, true);
        runSeconds(1);
    }
    const std::vector<Fault> faults = Faults::take();
    // Exactly three reports, in the order in which their objects were made. The assertion stops
    // the test before the indexing below if there are fewer.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_THAT(faults[0].message, testing::HasSubstr("bare_car needs four wheels"));
    EXPECT_THAT(faults[1].message, testing::HasSubstr("bare_view needs a custom and a default camera"));
    EXPECT_THAT(faults[2].message, testing::HasSubstr("bare_gauges shows the gauges of a car"));
}

TEST_F(VehicleComponentTest, DoorsSwingOneOrBothAtATime) {
    Object& body = Object::create("Body");
    auto& doors = body.add<CarDoorController>();
    for (CarDoorController::Door* door : {&doors.leftDoor, &doors.rightDoor}) {
        door->doorTransform = body.addChild("Hinge");
        door->openRotation = {0, 60, 0};
    }
    // Compares the hinge's actual rotation, not the flag, and allows 1 degree, so a door still on
    // its way to 60 does not count as open.
    const auto opened = [&](const CarDoorController::Door& door) {
        return angleBetween(door.doorTransform->localRotation(), euler(door.openRotation)) < 1;
    };
    doors.OpenRightDoor();
    runSeconds(1);
    EXPECT_TRUE(opened(doors.rightDoor));
    EXPECT_FALSE(opened(doors.leftDoor));
    doors.CloseRightDoor();
    runSeconds(1);
    EXPECT_FALSE(opened(doors.rightDoor));
    doors.ToggleBothDoors();
    runSeconds(1);
    EXPECT_TRUE(opened(doors.leftDoor) && opened(doors.rightDoor));
    // Opening a door that is already open must leave it open, so the toggle that follows closes
    // both. No time passes before the check, which therefore reads the flags and not the hinges.
    doors.OpenLeftDoor();
    doors.ToggleBothDoors();
    EXPECT_FALSE(doors.leftDoor.isOpen || doors.rightDoor.isOpen);
}

TEST_F(VehicleComponentTest, ACollisionOfTheModelHushesTheEngineAndPlaysTheCrash) {
    spawn();
    // Both engines start out audible, so a volume of 0 afterwards can only come from the
    // collision. The effect is immediate: no frame runs in between.
    car->carSounds.LowEngine->volume = car->carSounds.HighEngine->volume = 0.8f;
    model->CollideSoundPlay();
    EXPECT_EQ(car->carSounds.LowEngine->volume, 0);
    EXPECT_EQ(car->carSounds.HighEngine->volume, 0);
    EXPECT_TRUE(car->carSounds.CrashSound->isPlaying());
}

TEST_F(VehicleComponentTest, ATextureSwitchShiftsOneSlotAndLeavesTheSharedMaterialAlone) {
    const MaterialPtr shared = Material::lit();
    Object& root = Object::create("Painted");
    // Both slots point to the same material, so the switch has to give slot 1 one of its own, or
    // slot 0 would change with it.
    auto& body = root.add<MeshRenderer>(cubeMesh(), MaterialList{shared, shared});
    const TexturePtr& picture = softSpotTexture();
    MaterialSwitch{body, 1}.ChangeTexture({.texture = picture, .offset = {0.5f, 0}});
    EXPECT_EQ(body.materials[1]->texture, picture);
    EXPECT_EQ(body.materials[1]->textureScale, Vec2(1));
    EXPECT_EQ(body.materials[1]->textureOffset, Vec2(0.5f, 0));
    EXPECT_EQ(body.materials[0], shared);
    EXPECT_NE(shared->texture, picture);
}

TEST_F(VehicleComponentTest, AReviveSwitchesTheFlaresOff) {
    Object& car = Object::create("Car");
    auto& flares = car.add<DisableFlaresInRevive>();
    // The empty third entry stands for a flare that was never assigned; the call has to get past
    // it.
    flares.flares = {car.addChild("Left"), car.addChild("Right"), {}};
    flares.DisableFlars();
    EXPECT_FALSE(car.child(0).activeSelf() || car.child(1).activeSelf());
}

} // namespace
} // namespace kb
