#include "scenes/vehicle/fleet.hpp"

#include "art/paint/kept_pictures.hpp"
#include "art/showroom/showroom.hpp"
#include "art/vehicles/vehicle_model.hpp"
#include "engine/core/application.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/view.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/vehicle/car_door_controller.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "scenes/garage/garage_doors.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

#include <optional>
#include <set>
#include <tuple>

namespace kb {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

struct NearAndFar {
    Image near, far;
};

class FleetTest : public GameDataTest {
protected:
    FleetTest() {
        scenes::registerAll();
        startData();
    }

    /// A vehicle on sunlit ground, its front wheels steered, seen through a long lens from just either side of the
    /// distance at which its stand-in takes over, both framed alike.
    NearAndFar nearAndFar(const std::string& id, float yaw, float lens);
};

void expectOneTaggedCollider(Object& car) {
    const auto colliders = car.getAllInChildren<Collider>(Search::IncludeInactive);
    ASSERT_EQ(colliders.size(), 1u);
    const Object& hull = colliders[0]->object();
    EXPECT_TRUE(hull.hasTag("Car") && car.hasTag("Car"));
    EXPECT_EQ(hull.layer(), 8);
    EXPECT_EQ(hull.parent()->parent(), &car);
}

void expectLampsAtTheirEnds(const VehicleControl& car) {
    const auto boundsOf = [](const ObjectList& lamps) { return lamps.at(0)->require<MeshRenderer>().mesh()->bounds(); };
    EXPECT_GT(boundsOf(car.headLights).min.z, 0);
    EXPECT_LT(boundsOf(car.brakeLightsObj).max.z, 0);
    EXPECT_LT(boundsOf(car.reverseLights).max.z, 0);
    const Bounds left = boundsOf(car.leftBlinker), right = boundsOf(car.rightBlinker);
    EXPECT_TRUE(left.max.x < 0 && left.min.z < 0 && left.max.z > 0);
    EXPECT_TRUE(right.min.x > 0 && right.min.z < 0 && right.max.z > 0);
}

void expectSoundMeshes(const Object& car) {
    std::size_t shown = 0;
    for (const MeshRenderer* part : car.getAllInChildren<MeshRenderer>(Search::IncludeInactive)) {
        SCOPED_TRACE(part->object().name());
        EXPECT_GT(part->mesh()->triangleCount(), 0u);
        EXPECT_TRUE(std::ranges::all_of(part->mesh()->vertices, [](const Vertex& vertex) {
            return glm::length(vertex.position + vertex.normal) < 10;
        }));
        // Up close: the stand-in shows only from afar, in place of the rest.
        if (part->object().activeInHierarchy() && part->visibleRange().contains(0))
            shown += part->mesh()->triangleCount();
    }
    EXPECT_LT(shown, 9500u);
}

TEST_F(FleetTest, EveryCatalogueCarHasACompleteTemplateThatAgreesWithItsRecord) {
    const CarList& catalogue = CarDynamicData::carDynamicData->SortedDynamicCars;
    ASSERT_EQ(catalogue.size(), Resources::names<Template>("CarsPrefab/").size());
    for (const _DynamicCarProperties& record : catalogue) {
        const std::string& id = record._CarName;
        SCOPED_TRACE(id);
        Object& car = Template::load("CarsPrefab/" + id).instantiate();
        const auto& control = car.require<VehicleControl>();
        const auto& model = car.require<Cars>();

        EXPECT_EQ(model.carName, id);
        EXPECT_EQ(control.carSetting.LimitForwardSpeed, float(record._Speed()));
        EXPECT_EQ(model.body->materials[art::vehicles::kPaintSlot]->color.toHex(), record._ColorPallette.at(0).toHex());
        const bool emergency = ZivGameConstants::is_911_Vechile(id);
        EXPECT_EQ(bool(model.policeLights), emergency);
        EXPECT_EQ(bool(car.getInChildren<CarSoundSettings>()->SpecialVehicleAudio), emergency);
        EXPECT_GT(car.findChild("Seats")->childCount(), 0);
        EXPECT_TRUE(model.localBounds().contains(model.interiorPoint->localPosition()));
        // What casts its shadow stands on the showroom's turntable within the rim, and no taller than the floor round
        // it takes the shadow of.
        Bounds box;
        for (const Renderer* part : car.getAllInChildren<Renderer>())
            if (part->castShadows && part->activeAndEnabled()) box.include(part->bounds());
        ASSERT_FALSE(box.empty());
        const Vec2 corner = glm::max(glm::abs(Vec2(box.min.x, box.min.z)), glm::abs(Vec2(box.max.x, box.max.z)));
        EXPECT_LT(glm::length(corner), art::showroom::kStageRadius);
        EXPECT_LT(box.max.y, art::showroom::kTallestOnStage);
        expectOneTaggedCollider(car);
        expectLampsAtTheirEnds(control);
        expectSoundMeshes(car);
        EXPECT_TRUE(Resources::has<Texture>(ZivGameConstants::GetCarSprite(id)));
        car.destroyNow();
    }
}

TEST_F(FleetTest, CopiesOfAVehicleShareItsMeshesUntilTheLastCopyTakesThemAway) {
    const Template bus = Template::load("CarsPrefab/hm_bus_001");
    Object& first = bus.instantiate();
    Object& second = bus.instantiate();
    const std::weak_ptr<const Mesh> body = first.require<Cars>().body->mesh();
    EXPECT_EQ(body.lock(), second.require<Cars>().body->mesh()) << "one set of meshes for both";
    first.destroyNow();
    runFrames();
    EXPECT_FALSE(body.expired()) << "the second copy still shows them";
    second.destroyNow();
    runFrames();
    EXPECT_TRUE(body.expired()) << "nothing holds them once no copy is left";

    Object& again = bus.instantiate();
    EXPECT_GT(again.require<Cars>().body->mesh()->triangleCount(), 0u) << "the next copy makes them afresh";
    again.destroyNow();
}

// Meshes asked for ahead are made on the fleet's thread and held while asked for; a copy made meanwhile shares them,
// and a faulty description made ahead still names its file and field as the copy is made.
TEST_F(FleetTest, MeshesAskedForAheadAreHeldWhileAskedForAndSharedWithTheCopiesMadeThen) {
    std::shared_ptr<const void> held = scenes::vehiclesAhead(std::vector<std::string>{"hm_bus_004", "no_such_car"});
    Object& copy = Template::load("CarsPrefab/hm_bus_004").instantiate();
    const std::weak_ptr<const Mesh> body = copy.require<Cars>().body->mesh();
    EXPECT_GT(body.lock()->triangleCount(), 0u);
    copy.destroyNow();
    runFrames();
    EXPECT_FALSE(body.expired()) << "held while asked for, with no copy about";
    std::shared_ptr<const void> again = scenes::vehiclesAhead(std::vector<std::string>{"hm_bus_004"});
    held.reset();
    EXPECT_FALSE(body.expired()) << "asked for again before the first holder went";
    Object& second = Template::load("CarsPrefab/hm_bus_004").instantiate();
    EXPECT_EQ(second.require<Cars>().body->mesh(), body.lock());
    second.destroyNow();
    runFrames();
    again.reset();
    EXPECT_TRUE(body.expired());

    scenes::defineVehicle("odd", Json::parse(R"({"paint": "#FFFFFF", "plate": "A", "engine": "car", "shape": "boat",
                                                 "top_speed": 60})",
                                             "odd.json"));
    held = scenes::vehiclesAhead(std::vector<std::string>{"odd"});
    EXPECT_THAT([] { dynamic_cast<RenderTexture&>(*Resources::load<Texture>("CarsImage/odd_Image")).read(); },
                ThrowsMessage<DocumentError>(HasSubstr("odd.json: shape")));
}

// Beyond 30 m a car is its stand-in alone, a mesh of a few triangles for the many of the body, doors, wheels and
// driver, with its front wheels hung on the near ones so that they steer. The stand-in, shut, casts the car's shadow
// from any distance, and a door that stands open casts its own beside it.
TEST_F(FleetTest, ACarShowsItsStandInFromAfarAndCastsItsShadowFromIt) {
    Object& car = Template::load("CarsPrefab/hm_911_002").instantiate();
    runFrames();
    const MeshRenderer& body = *car.require<Cars>().body;
    const Object* standIn = car.findChild("StandIn");
    ASSERT_TRUE(standIn);
    const MeshRenderer& far = standIn->require<MeshRenderer>();
    ASSERT_TRUE(body.shadowMesh());
    EXPECT_EQ(far.shadowMesh(), body.shadowMesh());
    std::size_t near = 0, farTriangles = far.mesh()->triangleCount();
    std::vector<const MeshRenderer*> farWheels;
    for (const char* name : {"Body", "LeftDoor", "RightDoor", "Wheels", "Driver"}) {
        for (const MeshRenderer* part : car.findChild(name)->getAllInChildren<MeshRenderer>()) {
            SCOPED_TRACE(part->object().path());
            const bool isFar = part->object().name() == "StandInWheel";
            if (isFar) {
                farWheels.push_back(part);
                farTriangles += part->mesh()->triangleCount();
            } else {
                near += part->mesh()->triangleCount();
            }
            EXPECT_EQ(part->visibleRange().contains(10), !isFar);
            EXPECT_EQ(part->visibleRange().contains(60), isFar);
            EXPECT_EQ(part->castShadows, part == &body);
        }
    }
    ASSERT_EQ(farWheels.size(), 2u);
    EXPECT_LT(farTriangles * 3, near);

    Object& eye = Object::create("Eye");
    eye.setPosition({0, 2, -10});
    eye.add<Camera>();
    runFrames();
    EXPECT_TRUE(body.isVisible());
    EXPECT_FALSE(far.isVisible());
    eye.setPosition({0, 2, -60});
    runFrames();
    EXPECT_FALSE(body.isVisible());
    EXPECT_TRUE(far.isVisible() && farWheels[0]->isVisible());
    for (const char* front : {"FrontRight", "FrontLeft"}) car.findDescendant(front)->setLocalEulerAngles({0, 25, 0});
    for (const MeshRenderer* wheel : farWheels)
        EXPECT_NEAR(angleBetween(wheel->object().rotation(), car.rotation()), 25, 0.1);

    const MeshRenderer& left = car.findChild("LeftDoor")->require<MeshRenderer>();
    const MeshRenderer& right = car.findChild("RightDoor")->require<MeshRenderer>();
    auto& doors = car.require<CarDoorController>();
    doors.OpenLeftDoor();
    runFrames(3);
    EXPECT_TRUE(left.castShadows);
    EXPECT_FALSE(right.castShadows);
    doors.CloseLeftDoor();
    runFrames(90);
    EXPECT_FALSE(left.castShadows);
    car.destroyNow();
    eye.destroyNow();
}

// The body shows its driving version from as far as the driving camera follows it, reckoned through that camera's
// lens: a narrower lens, as the garage's, sees the vehicle larger and so the full body from the same place, as does
// any camera nearer, and a photograph, whose view has no perspective. A bus's driving version carries its cabin on
// its windows, whose glass is then opaque; the full body's lets the cabin be seen.
TEST_F(FleetTest, TheBodyShowsItsDrivingVersionWhereTheDrivingCameraFollows) {
    Object& bus = Template::load("CarsPrefab/hm_bus_001").instantiate();
    runFrames();
    const MeshRenderer& body = *bus.require<Cars>().body;
    std::optional<Blend> glass;
    const auto drawn = [&](float behind, float lens) {
        const Vec3 eye{0, behind / 2, -behind};
        DrawQueue queue;
        const_cast<MeshRenderer&>(body).submit(
            View::looking(eye, glm::normalize(-eye), kUp, perspectiveProjection(lens, 16.f / 9, 0.3f, 1000)), queue);
        std::set<const Mesh*> meshes;
        glass.reset();
        for (const DrawItem& item : queue) {
            meshes.insert(item.mesh.get());
            if (item.slot == art::vehicles::kGlassSlot) glass = item.material->blend;
        }
        EXPECT_EQ(meshes.size(), 1u);
        return meshes.empty() ? nullptr : *meshes.begin();
    };
    const Mesh* following = drawn(13, 55);
    ASSERT_TRUE(following);
    EXPECT_NE(following, body.mesh().get());
    EXPECT_LT(following->triangleCount(), body.mesh()->triangleCount());
    EXPECT_EQ(glass, Blend::Opaque);
    EXPECT_EQ(drawn(13, 40), body.mesh().get()) << "the garage's lens";
    EXPECT_EQ(glass, Blend::Transparent);
    EXPECT_EQ(drawn(6, 55), body.mesh().get()) << "close by";
    EXPECT_EQ(glass, Blend::Transparent);
    EXPECT_EQ(drawn(25, 55), following);
    EXPECT_EQ(glass, Blend::Opaque);
    // Nor is the driver drawn behind that glass.
    auto& driver = bus.findDescendant("Driver")->require<MeshRenderer>();
    for (const auto& [behind, lens, seen] : {std::tuple{13.f, 55.f, false}, {6.f, 55.f, true}, {13.f, 40.f, true}}) {
        const Vec3 eye{0, behind / 2, -behind};
        DrawQueue queue;
        driver.submit(View::looking(eye, glm::normalize(-eye), kUp, perspectiveProjection(lens, 16.f / 9, 0.3f, 1000)),
                      queue);
        EXPECT_EQ(!queue.empty(), seen) << behind << " m through " << lens;
    }
    DrawQueue studio;
    const_cast<MeshRenderer&>(body).submit({}, studio);
    ASSERT_FALSE(studio.empty());
    EXPECT_EQ(studio.front().mesh, body.mesh());
    bus.destroyNow();
}

NearAndFar FleetTest::nearAndFar(const std::string& id, float yaw, float lens) {
    constexpr float kNear = 29, kFar = 31;
    Object& world = addSunlitGround({480, 300});
    Object& vehicle = Template::load("CarsShowpiece/" + id).instantiate(&world);
    for (const char* front : {"FrontRight", "FrontLeft"})
        vehicle.findDescendant(front)->setLocalEulerAngles({0, 25, 0});
    const Vec3 target{0, 1, 0},
        away = glm::normalize(Vec3(std::sin(glm::radians(yaw)), 0.12f, std::cos(glm::radians(yaw))));
    Camera& camera = addCamera(target + away * kNear, target);
    NearAndFar pictures;
    camera.fieldOfView = lens;
    runFrames();
    pictures.near = takePicture();
    camera.object().setPosition(target + away * kFar);
    camera.fieldOfView = 2 * glm::degrees(std::atan(std::tan(glm::radians(lens / 2)) * kNear / kFar));
    runFrames();
    pictures.far = takePicture();
    world.destroyNow();
    camera.object().destroyNow();
    return pictures;
}

// From afar a vehicle keeps its writing, its plates and its steered front wheels, and its windows and doors show
// what the near glass lets through: what the stand-in leaves out is too small to see at the distance at which it
// takes over.
TEST_F(FleetTest, AVehicleLooksMuchTheSameJustEitherSideOfItsStandInsDistance) {
    // Of 144,000 pixels: the cabin seen through the glass, which the stand-in only tints, makes most of the difference.
    constexpr int kMostApart = 9000;
    // Cell by cell: glass that hid the cabin from afar made a bus's picture 4.5 to 5 apart.
    constexpr double kMostUnlike = 4.25;
    const struct {
        const char* id;
        float yaw, lens;
    } kViews[] = {{"hm_911_002", 25, 6},
                  {"hm_911_002", 200, 6},
                  {"vk_bus_003", -35, 11},
                  {"hm_bus_001", 120, 11},
                  {"big_bus", 30, 11}};
    std::vector<Image> pictures;
    for (const auto& [id, yaw, lens] : kViews) {
        SCOPED_TRACE(id);
        NearAndFar shots = nearAndFar(id, yaw, lens);
        int apart = 0;
        for (std::size_t i = 0; i < shots.near.pixels().size(); ++i) {
            const Pixel a = shots.near.pixels()[i], b = shots.far.pixels()[i];
            apart += std::abs(int(a.r + a.g + a.b) - int(b.r + b.g + b.b)) > 150;
        }
        EXPECT_LT(apart, kMostApart);
        EXPECT_LT(difference(thumbnail(shots.near), thumbnail(shots.far)), kMostUnlike);
        pictures.push_back(std::move(shots.near));
        pictures.push_back(std::move(shots.far));
    }
    saveSheet("stand_ins", pictures, 2);
}

TEST_F(FleetTest, ThePictureShowsTheVehicleOnAClearGroundAndLeavesNothingInTheScene) {
    const std::size_t objects = Object::liveCount();
    const Image picture = scenes::paintPortrait("hm_bus_001");

    runFrames();
    EXPECT_EQ(Object::liveCount(), objects);
    EXPECT_EQ(picture.at(0, 0).a, 0);
    const auto yellow =
        std::ranges::count_if(picture.pixels(), [](Pixel pixel) { return pixel.r > 150 && pixel.b < 90; });
    EXPECT_GT(yellow, picture.width() * picture.height() / 10);
}

TEST_F(FleetTest, APortraitHoldsNoMeshesUntilItIsPaintedAndBorrowsThoseOfACopyOnShow) {
    const auto meshesOfAShowpiece = [](const std::string& id) {
        Object& car = Template::load("CarsShowpiece/" + id).instantiate();
        const std::weak_ptr<const Mesh> body = car.getInChildren<MeshRenderer>()->mesh();
        return std::pair<Object&, std::weak_ptr<const Mesh>>{car, body};
    };
    const TexturePtr unseen = Resources::load<Texture>("CarsImage/hm_bus_008_Image");
    auto [first, firstBody] = meshesOfAShowpiece("hm_bus_008");
    first.destroyNow();
    runFrames();
    EXPECT_TRUE(firstBody.expired()) << "the unpainted portrait held the bus's meshes";

    auto [shown, shownBody] = meshesOfAShowpiece("hm_bus_004");
    const Image painted = dynamic_cast<RenderTexture&>(*Resources::load<Texture>("CarsImage/hm_bus_004_Image")).read();
    EXPECT_GT(std::ranges::count_if(painted.pixels(), [](Pixel pixel) { return pixel.a > 200; }),
              painted.width() * painted.height() / 10);
    EXPECT_FALSE(shownBody.expired());
    shown.destroyNow();
    runFrames();
    EXPECT_TRUE(shownBody.expired()) << "the painted portrait kept the meshes it borrowed";
}

// A premium ride's intro, the fun levels' tile in free drive's event list, the pause screen and a lesson's intro
// over the vehicles that every player starts with, and the pause screen's garage door with one of its cars, show a
// car's portrait first in the middle of a drive, where painting it would take its scene, shadow map and the driver's
// compiler's code on top of the drive: the build keeps those portraits, the same to the byte as the game paints them
// now, and the game reads them with nothing to paint where they are first shown. A car that none of them shows is
// painted as before.
TEST_F(FleetTest, TheCarsPortraitsShownOverADriveAreReadAsTheBuildPaintedThem) {
    std::set<std::string> cars{ZivGameConstants::StuntLevelWinCarName};
    cars.insert({ZivGameConstants::defaultBus, ZivGameConstants::defaultCar, ZivGameConstants::safariVehicle});
    for (const char* car : scenes::doorCars()) cars.insert(car);
    for (const PremiumTripSpecialEventData& event : premiumRides().LevelsData())
        for (const PremiumTripSpecialEventData::Level& level : event.premiumTripSpecialEventLevelDatas)
            if (level.carToLoadImage.empty()) cars.insert(level.carToLoad);
    ASSERT_GT(cars.size(), 1u);
    for (const std::string& car : cars) {
        SCOPED_TRACE(car);
        const TexturePtr portrait = Resources::load<Texture>("CarsImage/" + car + "_Image");
        EXPECT_FALSE(std::dynamic_pointer_cast<RenderTexture>(portrait)) << "painted where it is first shown";
        EXPECT_EQ(portrait->width(), 512);
        EXPECT_EQ(portrait->height(), 320);
        const std::optional<std::string> kept =
            readFile(art::keptPicturesFolder() + "/" + scenes::keptPortraitName(car) + ".pixels");
        ASSERT_TRUE(kept) << "not kept";
        EXPECT_TRUE(*kept == art::encodeKept(scenes::paintPortrait(car))) << "kept otherwise than painted now";
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<RenderTexture>(Resources::load<Texture>("CarsImage/hm_bus_008_Image")));
}

TEST_F(FleetTest, AFaultyDescriptionNamesItsFileAndField) {
    const auto build = [](std::string fields) {
        scenes::defineVehicle(
            "odd", Json::parse(R"({"paint": "#FFFFFF", "plate": "A", "engine": "car", )" + fields + "}", "odd.json"));
        dynamic_cast<RenderTexture&>(*Resources::load<Texture>("CarsImage/odd_Image")).read();
    };
    const std::pair<std::string, std::string> cases[] = {
        {R"("shape": "boat", "top_speed": 60)", "odd.json: shape"},
        {R"("shape": "van", "extras": ["sail"], "top_speed": 60)", "odd.json: extras"},
        {R"("shape": "van", "top_speed": 0)", "odd.json: top_speed"},
    };
    for (const auto& faulty : cases) {
        EXPECT_THAT([&] { build(faulty.first); }, ThrowsMessage<DocumentError>(HasSubstr(faulty.second)));
    }
}

/// The vehicle's portrait painted now, its colour no longer multiplied by its opacity, as a picture read back is: a
/// portrait that the build keeps is sent to the card from its file, and is not read back from there.
Image pictureOf(const std::string& id) {
    Image picture = scenes::paintPortrait(id);
    const auto unmultiplied = [](std::uint8_t channel, std::uint8_t alpha) {
        return static_cast<std::uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
    };
    for (Pixel& pixel : picture.pixels())
        if (pixel.a != 0 && pixel.a != 255)
            pixel = {unmultiplied(pixel.r, pixel.a), unmultiplied(pixel.g, pixel.a), unmultiplied(pixel.b, pixel.a),
                     pixel.a};
    return picture;
}

TEST_F(FleetTest, NoTwoVehiclesOfTheFleetLookAlike) {
    const CarList& catalogue = CarDynamicData::carDynamicData->SortedDynamicCars;
    std::vector<Image> pictures;
    for (const _DynamicCarProperties& record : catalogue) pictures.push_back(pictureOf(record._CarName));
    saveSheet("fleet", pictures, 8);
    std::vector<Thumbnail> thumbnails;
    for (const Image& picture : pictures) thumbnails.push_back(thumbnail(picture));
    for (std::size_t i = 0; i < thumbnails.size(); ++i)
        for (std::size_t j = i + 1; j < thumbnails.size(); ++j)
            EXPECT_GT(difference(thumbnails[i], thumbnails[j]), 4)
                << catalogue[i]._CarName << " and " << catalogue[j]._CarName;
}

TEST_F(FleetTest, TheSchoolBusIsYellowAllRoundWithADifferentFaceAtEachEnd) {
    Object& bus = Template::load("CarsShowpiece/hm_bus_001").instantiate();
    std::vector<Image> sides;
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f})
        sides.push_back(photograph(bus, {.size = {768, 480}, .yaw = yaw, .pitch = 6})->read());
    bus.destroyNow();
    saveSheet("school_bus", sides, 2);
    for (const Image& side : sides) {
        const auto body = std::ranges::count_if(side.pixels(), [](Pixel pixel) { return pixel.a > 200; });
        const auto yellow = std::ranges::count_if(
            side.pixels(), [](Pixel pixel) { return pixel.a > 200 && pixel.r > 150 && pixel.b < 90; });
        EXPECT_GT(yellow, body / 4);
    }
    EXPECT_GT(difference(thumbnail(sides[0]), thumbnail(sides[2])), 4);
}

} // namespace
} // namespace kb
