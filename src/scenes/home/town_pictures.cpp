/*
 * Defines the menus' pictures of the town as named textures that are rendered from the game's own
 * 3D models. Registering draws nothing: definePicture stores a recipe, and the first use of the
 * texture runs develop, which builds a temporary stage, photographs it with one camera and
 * destroys it. Chapter pictures add a dressing step that puts a vehicle and three posed people at
 * the kerb; the aerial views have none.
 */
#include "scenes/home/town_pictures.hpp"

#include "art/people/cast.hpp"
#include "art/people/movements.hpp"
#include "art/people/person.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/texture.hpp"
#include "game/data/chapter_config.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/city/city.hpp"

namespace kb::scenes {
namespace {

namespace movements = art::movements;

/// Keeps whatever else is loaded out of the picture.
constexpr int kStageLayer = 30;

/// Places are in the frame of a bus that stands at the kerb of `place`, with the pavement on its right.
struct Shot {
    IVec2 size;
    MapConfig town;
    LightMode light;
    std::string_view place;
    Vec3 eye;
    Vec3 focus;
    float fieldOfView;
};
using Dressing = std::function<void(Object& kerbside, const Shot&)>;

// The number is handed to the scene's look function to choose the person, and the gesture is
// called for its clip when the picture is drawn.
struct Passenger {
    int number;
    Vec3 position;
    AnimationClip (*gesture)();
};

// All three passengers have to be given: one left out would have a null gesture, which
// defineChapterPicture calls without a test.
struct ChapterScene {
    GameMode mode;
    MapConfig town;
    LightMode light;
    std::string_view place;
    art::Look (*look)(int number);
    Passenger passengers[3];
};

constexpr IVec2 kChapterSize{680, 640};
constexpr Vec3 kChapterEye{-5.2f, 1.5f, 12.4f};
constexpr Vec3 kChapterFocus{-0.1f, 2.0f, 2.8f};
constexpr Vec3 kFirst{-0.5f, 0, 6.9f}, kSecond{0.55f, 0, 6.9f}, kThird{-3.3f, 0, 5.2f};

constexpr ChapterScene kChapterScenes[] = {
    {GameMode::School,
     MapConfig::City1,
     LightMode::Day,
     "school_gate",
     art::cast::pupil,
     {{0, kFirst, movements::wave}, {1, kSecond, movements::cheer}, {3, kThird, movements::wave}}},
    {GameMode::Teacher,
     MapConfig::City2,
     LightMode::Day,
     "museum",
     art::cast::teacher,
     {{0, kFirst, movements::wave}, {1, kSecond, movements::handsOnHips}, {2, kThird, movements::present}}},
    {GameMode::Field,
     MapConfig::City1,
     LightMode::Day,
     "park_gate",
     art::cast::pupil,
     {{5, kFirst, movements::cheer}, {6, kSecond, movements::wave}, {2, kThird, movements::cheer}}},
    {GameMode::VIP,
     MapConfig::City2,
     LightMode::Dusk,
     "theatre",
     art::cast::vip,
     {{1, kFirst, movements::handsOnHips}, {0, kSecond, movements::wave}, {2, kThird, movements::present}}},
};

void develop(const Shot& shot, const Dressing& dress, RenderTexture& picture) {
    Object& stage = Object::create("PictureStage");
    buildTown(stage.addChild("Town"), shot.town);
    // The place is looked up by name and used unchecked, so a new shot needs a name that the road
    // map knows.
    const RoadPose pose = RoadMap::named().findPlace(shot.place)->kerbside;
    Object& kerbside = stage.addChild("Kerbside", pose.position, pose.rotation());
    if (dress) dress(kerbside, shot);
    // Comes after the town and the dressing, so that it reaches all of their objects. Anything
    // added to the stage later would be missing from the picture.
    stage.setLayerRecursively(kStageLayer);

    auto& camera = kerbside.addChild("Camera", shot.eye, lookRotation(shot.focus - shot.eye)).add<Camera>();
    camera.fieldOfView = shot.fieldOfView;
    // Follows the height of the eye: 1.5 at the kerb gives 0.375, which keeps people close by in
    // view, and 34 in the air gives 8.5. The eye has to be above 0.
    camera.nearClip = shot.eye.y / 4;
    camera.farClip = 1600;
    camera.cullingMask = layerBit(kStageLayer);
    camera.ownEnvironment = std::make_shared<Environment>(citySky(shot.light));
    // This form of shared pointer owns nothing, so dropping it doesn't delete the picture. The
    // camera must not outlive the call, and it goes with the stage below.
    camera.targetTexture = RenderTexturePtr(RenderTexturePtr(), &picture); // borrowed for this call
    camera.render();
    // Done at once, since the next picture uses the same layer and its camera would see this stage
    // too.
    stage.destroyNow();
}

void definePicture(std::string_view name, const Shot& shot, const Dressing& dress = {}) {
    // The recipe runs after this call has returned, so it copies the shot and the dressing. The
    // shot's place is only a view of its text, which has to live on, as the literals used here do.
    Resources::define<Texture>(name, [shot, dress] {
        auto picture = std::make_shared<RenderTexture>(shot.size.x, shot.size.y, Filter::Trilinear);
        // The callback is kept in the texture itself and is given it as an argument. Capturing the
        // shared pointer instead would make the texture keep itself alive.
        picture->paintOnFirstUse = [shot, dress](RenderTexture& self) { develop(shot, dress, self); };
        return picture;
    });
}

/// Holds the person still, part of the way through the gesture.
void strikePose(const Object& person, const AnimationClip& gesture) {
    constexpr float kMoment = 0.2f;
    for (const AnimationClip::Track& track : gesture.tracks()) {
        // Tracks whose joint this person lacks are skipped, and so are those that don't turn a
        // joint.
        Object* joint = person.findChild(track.path);
        if (joint && track.target == AnimationClip::Target::Rotation)
            joint->setLocalEulerAngles(track.curve.at(kMoment));
    }
}

void defineChapterPicture(const ChapterScene& scene) {
    const Shot shot{kChapterSize, scene.town, scene.light, scene.place, kChapterEye, kChapterFocus, 44};
    // Holds the scene by reference until the picture is drawn, so it has to be an entry of the
    // static table and not a temporary.
    definePicture("ChapterImage/" + nameOf(scene.mode), shot, [&scene](Object& kerbside, const Shot& view) {
        Template::load("CarsShowpiece/" + ChapterConfig::find(scene.mode)->DefaultVehiclePrefab).instantiate(&kerbside);
        for (const Passenger& passenger : scene.passengers) {
            // Flattening leaves out the height of the eye, so people turn towards the camera
            // without leaning back.
            Object& person = kerbside.addChild("Passenger", passenger.position,
                                               lookRotation(flattened(view.eye - passenger.position)));
            // The body comes first, because strikePose finds the joints by their paths in it.
            art::buildPerson(person, scene.look(passenger.number), art::Detail::CloseUp);
            strikePose(person, passenger.gesture());
        }
    });
}

} // namespace

void registerTownPictures() {
    for (const ChapterScene& scene : kChapterScenes) defineChapterPicture(scene);
    definePicture("ChapterImage/FREE_DRIVE",
                  {kChapterSize, MapConfig::City2, LightMode::Day, "big_wheel", {-30, 30, 110}, {10, 12, 0}, 50});
    definePicture(kMenuBackdrop,
                  {{1600, 900}, MapConfig::City1, LightMode::Day, "market", {-30, 34, 70}, {10, 14, -40}, 50});
    // Goes through the members of LightMode, so a new one gets its picture without a change here.
    for (const LightMode light : membersOf<LightMode>())
        definePicture("LightModeImage/" + nameOf(light),
                      {{1400, 560}, MapConfig::City1, light, "market", {-52, 34, 10}, {14, 0, 0}, 30});
}

} // namespace kb::scenes
