#include "scenes/level/city/town_pictures.hpp"

#include "art/people/cast.hpp"
#include "art/people/movements.hpp"
#include "art/people/person.hpp"
#include "engine/core/awake_scope.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/texture.hpp"
#include "game/data/chapter_config.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/city/city.hpp"

#include <map>
#include <set>

namespace kb::scenes {
namespace {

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

struct Passenger {
    int number;
    Vec3 position;
    AnimationClip (*gesture)();
};

struct ChapterScene {
    GameMode mode;
    MapConfig town;
    LightMode light;
    std::string_view place;
    art::Look (*look)(int number);
    Passenger passengers[2];
    /// Brings a short vehicle's nose up to where a bus's would be.
    float advance = 0;
};

constexpr IVec2 kChapterSize{680, 640};
constexpr Vec3 kChapterEye{-4.6f, 1.35f, 11.2f};
constexpr Vec3 kChapterFocus{0.05f, 2.05f, 3.1f};
constexpr Vec3 kOuter{-0.15f, 0, 6.6f}, kInner{-0.95f, 0, 6.6f};

using enum MapConfig;
using enum LightMode;
using namespace art::cast;
using namespace art::movements;
constexpr ChapterScene kChapterScenes[] = {
    {GameMode::School, City1, Day, "school_gate", pupil, {{1, kOuter, wave}, {0, kInner, cheer}}},
    {GameMode::Teacher, City2, Day, "museum", teacher, {{1, kOuter, wave}, {2, kInner, nod}}, 1.2f},
    {GameMode::Field, City1, Day, "park_gate", pupil, {{5, kOuter, wave}, {2, kInner, cheer}}, -0.3f},
    {GameMode::VIP, City2, Dusk, "theatre", vip, {{1, kOuter, wave}, {2, kInner, nod}}, 1.0f},
};

void develop(const Shot& shot, const Dressing& dress, RenderTexture& picture) {
    const StageShot view{shot.size, shot.eye, shot.focus, shot.fieldOfView, citySky(shot.light)};
    photograph(
        view,
        [&](Object& stage) -> Object& {
            buildTown(stage.addChild("Town"), shot.town);
            const RoadPose pose = RoadMap::named().findPlace(shot.place)->kerbside;
            Object& kerbside = stage.addChild("Kerbside", pose.position, pose.rotation());
            if (dress) dress(kerbside, shot);
            return kerbside;
        },
        picture);
}

/// The pictures to keep once drawn, and those kept, by name.
std::set<std::string, std::less<>>& toKeep() {
    static std::set<std::string, std::less<>> names;
    return names;
}
std::map<std::string, TexturePtr, std::less<>>& keptPictures() {
    static std::map<std::string, TexturePtr, std::less<>> pictures;
    return pictures;
}

/// A picture of that size that `paint` draws when it is first shown, or the kept one drawn before. Once shown, it
/// settles on the card in sixteen bits a pixel and lets go of the target that it was drawn in.
TexturePtr makePicture(std::string name, IVec2 size, std::function<void(RenderTexture&)> paint) {
    if (const auto kept = keptPictures().find(name); kept != keptPictures().end()) return kept->second;
    auto picture = std::make_shared<RenderTexture>(size.x, size.y, Filter::Trilinear);
    picture->settles = true;
    picture->paintOnFirstUse = [name = std::move(name), paint = std::move(paint),
                                self = std::weak_ptr(picture)](RenderTexture& drawn) {
        paint(drawn);
        if (toKeep().contains(name)) keptPictures().insert_or_assign(name, self.lock());
    };
    return picture;
}

void definePicture(std::string_view name, const Shot& shot, const Dressing& dress = {}) {
    Resources::define<Texture>(name, [name = std::string(name), shot, dress] {
        return makePicture(name, shot.size, [shot, dress](RenderTexture& self) { develop(shot, dress, self); });
    });
}

/// Holds the person still, part of the way through the gesture.
void strikePose(const Object& person, const AnimationClip& gesture) {
    constexpr float kMoment = 0.2f;
    for (const AnimationClip::Track& track : gesture.tracks()) {
        Object* joint = person.findChild(track.path);
        if (joint && track.target == AnimationClip::Target::Rotation)
            joint->setLocalEulerAngles(track.curve.at(kMoment));
    }
}

void defineChapterPicture(const ChapterScene& scene) {
    const Shot shot{kChapterSize, scene.town, scene.light, scene.place, kChapterEye, kChapterFocus, 44};
    definePicture("ChapterImage/" + nameOf(scene.mode), shot, [&scene](Object& kerbside, const Shot& view) {
        Template::load("CarsShowpiece/" + ChapterConfig::find(scene.mode)->DefaultVehiclePrefab)
            .instantiate(&kerbside)
            .setLocalPosition(kForward * scene.advance);
        for (const Passenger& passenger : scene.passengers) {
            Object& person = kerbside.addChild("Passenger", passenger.position,
                                               lookRotation(flattened(view.eye - passenger.position)));
            art::buildPerson(person, scene.look(passenger.number), art::Detail::CloseUp);
            strikePose(person, passenger.gesture());
        }
    });
}

} // namespace

void photograph(const StageShot& shot, const std::function<Object&(Object& stage)>& build, RenderTexture& picture) {
    // Developed inside a scene's build too, as the home's are on the way back from a level: the stage's renderers and
    // lights are switched on as it is built, or the picture holds only its sky.
    const AwakeScope awake;
    // Developed in the middle of a level's frames, as a list paints its pictures as it first shows them or the home
    // its own on the way back from the park: what the frames and the scenes before freed lies free in the heaps that
    // held it while the driver's threads make room beside it for the picture's scene, and the code that they ran is
    // read in with the picture's compiles on top. Both are handed back first, so that the picture takes their room.
    if (display::framesAreDrawn()) {
        giveBackFreedMemoryNow();
        letGoOfCodeRunNow();
    }
    Object& stage = Object::create("PictureStage");
    Object& frame = build(stage);
    stage.setLayerRecursively(kStageLayer);

    auto& camera = frame.addChild("Camera", shot.eye, lookRotation(shot.focus - shot.eye)).add<Camera>();
    camera.fieldOfView = shot.fieldOfView;
    camera.nearClip = shot.eye.y / 4;
    camera.farClip = 1600;
    camera.cullingMask = layerBit(kStageLayer);
    camera.ownEnvironment = std::make_shared<Environment>(shot.sky);
    camera.targetTexture = RenderTexturePtr(RenderTexturePtr(), &picture); // borrowed for this call
    camera.render();
    // Freed now rather than at the frame's end: a list that paints ten pictures in one frame held all ten towns until
    // then, some 45 MiB of the heap beside the level's own.
    stage.destroyAndFreeNow();
    // The stage's town or park, its merged blocks, its draw buffers and the scene that it was drawn in are gone again:
    // the next picture drawn in this frame takes their room, and the next frame hands it back rather than keep it
    // beside the level's own.
    letGoOfPictureRoom(shot.size);
    letGoOfTakenDownNow();
    giveBackFreedMemory();
}

void defineStagePicture(std::string_view name, const StageShot& shot, std::function<Object&(Object& stage)> build) {
    Resources::define<Texture>(name, [name = std::string(name), shot, build = std::move(build)] {
        return makePicture(name, shot.size, [shot, build](RenderTexture& self) { photograph(shot, build, self); });
    });
}

TexturePtr keptPicture(std::string_view name) {
    TexturePtr picture = Resources::find<Texture>(name);
    if (toKeep().emplace(name).second) {
        // One that was drawn before it was to be kept is kept now; one still to draw keeps itself when it is.
        const auto drawn = std::dynamic_pointer_cast<RenderTexture>(picture);
        if (drawn && !drawn->paintOnFirstUse) keptPictures().insert_or_assign(std::string(name), picture);
    }
    return picture;
}

void defineGrandPrizePicture(std::string_view name, std::string car) {
    defineVehiclePicture(name, {.size = {600, 340},
                                .town = MapConfig::City1,
                                .light = LightMode::Day,
                                .place = "school_gate",
                                .vehicle = std::move(car),
                                .eye = {-7.5f, 2.6f, 8},
                                .focus = {0.8f, 1.4f, 0},
                                .fieldOfView = 44});
}

void defineVehiclePicture(std::string_view name, const VehicleShot& shot) {
    const Shot view{shot.size, shot.town, shot.light, shot.place, shot.eye, shot.focus, shot.fieldOfView};
    definePicture(name, view, [vehicle = shot.vehicle](Object& kerbside, const Shot&) {
        Template::load("CarsShowpiece/" + vehicle).instantiate(&kerbside);
    });
}

void registerTownPictures() {
    for (const ChapterScene& scene : kChapterScenes) defineChapterPicture(scene);
    definePicture("ChapterImage/FREE_DRIVE",
                  {kChapterSize, MapConfig::City2, LightMode::Day, "big_wheel", {-30, 30, 110}, {10, 12, 0}, 50});
    definePicture(kOpenWorldBanner,
                  {{1240, 260}, MapConfig::City2, LightMode::Day, "big_wheel", {-110, 60, 120}, {40, 8, -60}, 24});
    definePicture(kMenuBackdrop,
                  {{1600, 900}, MapConfig::City1, LightMode::Day, "market", {-30, 34, 70}, {10, 14, -40}, 50});
    for (const LightMode light : membersOf<LightMode>())
        definePicture("LightModeImage/" + nameOf(light),
                      {{1500, 270}, MapConfig::City1, light, "market", {-46, 20, 44}, {24, 18.5f, -26}, 19});
}

void letGoOfMenuPictures() {
    for (const std::string_view group : {"ChapterImage/", "LightModeImage/", "DrillDownImage/"})
        for (const std::string& name : Resources::names<Texture>(group)) Resources::unload<Texture>(name);
    for (const std::string& name : toKeep()) Resources::unload<Texture>(name);
    Resources::unload<Texture>(kOpenWorldBanner);
    Resources::unload<Texture>(kMenuBackdrop);
}

void warmUpHomePictures() {
    // Where no frame is drawn, they may never be drawn at all.
    if (!display::framesAreDrawn()) return;
    const auto draw = [](std::string_view name) {
        const auto picture = std::dynamic_pointer_cast<RenderTexture>(Resources::load<Texture>(name));
        if (picture && picture->paintOnFirstUse) developAhead(*picture);
    };
    draw(kMenuBackdrop);
    for (const ChapterConfig* chapter : ChapterConfig::all()) draw(chapter->ChapterPopupImage);
}

} // namespace kb::scenes
