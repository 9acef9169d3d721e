#include "scenes/level/city/town_pictures.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/display.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/data/chapter_config.hpp"
#include "support/engine_test.hpp"
#include "support/resident_code.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kb::scenes {
namespace {

class TownPictures : public EngineTest {
protected:
    /// A red wall across the view, counting the stages built for it.
    void defineWall(const std::string& name, IVec2 size = {64, 40}) {
        defineStagePicture(
            name, {.size = size, .eye = {0, 1, -6}, .focus = {0, 1, 0}, .sky = Environment::day()},
            [this](Object& stage) -> Object& {
                ++stagesBuilt;
                art::MeshBuilder wall;
                wall.color(Color::hex(0xE5484D)).quad({-20, -5, 0}, {-20, 8, 0}, {20, 8, 0}, {20, -5, 0});
                const MeshPtr mesh = wall.build(1);
                lastWall = mesh;
                stage.addChild("Wall").add<MeshRenderer>(mesh, std::vector{Material::lit()});
                return stage;
            });
    }

    /// The home's pictures, each a wall as above; their names.
    std::vector<std::string> defineHomePictures() {
        defineWall(std::string(kMenuBackdrop));
        std::vector<std::string> names{std::string(kMenuBackdrop)};
        for (const ChapterConfig* chapter : ChapterConfig::all()) {
            defineWall(chapter->ChapterPopupImage);
            names.push_back(chapter->ChapterPopupImage);
        }
        return names;
    }

    /// Every one of the pictures developed once, settled, and let go of its target.
    void expectEachDevelopedAndSettled(const std::vector<std::string>& names) {
        EXPECT_EQ(stagesBuilt, static_cast<int>(names.size()));
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const auto picture = std::dynamic_pointer_cast<RenderTexture>(Resources::load<Texture>(name));
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(picture->paintOnFirstUse) << "left to the frame that first shows it";
            EXPECT_THROW(gl::TextureAccess::target(*picture), std::logic_error) << "still held in its target";
        }
    }

    /// The pictures painted in the middle of a level's frames, in one of the two ways: the home's, developed as the
    /// home is built on the way back from a level, or a list's, each drawn as the list first shows it.
    void paint(bool asList, const std::vector<std::string>& names) {
        if (!asList) return warmUpHomePictures();
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            EXPECT_GT(drawn(Resources::load<Texture>(name)).at(32, 20).r, 150);
        }
        EXPECT_EQ(stagesBuilt, static_cast<int>(names.size()));
    }

    /// The mesh of the last wall built, as long as anything holds it.
    std::weak_ptr<const Mesh> lastWall;

    static Image drawn(const TexturePtr& picture) { return dynamic_cast<RenderTexture&>(*picture).read(); }

    int stagesBuilt = 0;
};

// A list's picture is drawn once: after a level has let go of the menus' pictures the same one comes back, with no
// stage built again, while any other picture is drawn anew.
TEST_F(TownPictures, AListsPictureIsDrawnOnceAndThenKept) {
    defineWall("Test/ListPicture");
    defineWall("Test/MenuPicture");
    const TexturePtr first = keptPicture("Test/ListPicture");
    const Pixel middle = drawn(first).at(32, 20);
    drawn(Resources::load<Texture>("Test/MenuPicture"));
    ASSERT_EQ(stagesBuilt, 2);
    EXPECT_GT(middle.r, 150);
    EXPECT_LT(middle.g, 120);

    letGoOfMenuPictures();
    Resources::unload<Texture>("Test/MenuPicture");
    EXPECT_EQ(keptPicture("Test/ListPicture"), first);
    drawn(Resources::load<Texture>("Test/MenuPicture"));
    EXPECT_EQ(stagesBuilt, 3);
}

// A picture developed inside a scene's build, as the home's are on the way back from a level, shows its stage as one
// developed outside any build, not only its sky; and what the build keeps asleep stays asleep until the build closes.
TEST_F(TownPictures, APictureDevelopedInsideABuildShowsItsStage) {
    defineWall("Test/Outside");
    defineWall("Test/Inside");
    const Image outside = drawn(Resources::load<Texture>("Test/Outside"));
    Image inside;
    MeshRenderer* waiting = nullptr;
    {
        const BuildScope building;
        art::MeshBuilder box;
        box.color(Color::hex(0x3B82F6)).quad({-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}, {1, 0, 0});
        waiting = &Object::create("Waiting").add<MeshRenderer>(box.build(1), std::vector{Material::lit()});
        inside = drawn(Resources::load<Texture>("Test/Inside"));
        EXPECT_FALSE(waiting->activeAndEnabled());
    }
    EXPECT_TRUE(waiting->activeAndEnabled());
    ASSERT_EQ(stagesBuilt, 2);
    for (const IVec2& at : {IVec2{32, 20}, IVec2{5, 5}, IVec2{58, 34}}) {
        const Pixel in = inside.at(at.x, at.y), out = outside.at(at.x, at.y);
        EXPECT_EQ(in.r, out.r) << at.x << "," << at.y;
        EXPECT_EQ(in.g, out.g) << at.x << "," << at.y;
        EXPECT_EQ(in.b, out.b) << at.x << "," << at.y;
    }
    EXPECT_GT(inside.at(32, 20).r, 150);
    EXPECT_LT(inside.at(32, 20).g, 120);
}

// A picture is drawn once: the scene and depth that it was drawn in go with its stage rather than stay in the pool for
// a second. What the pictures share, such as the sun's shadow map, stays for the next.
TEST_F(TownPictures, APictureKeepsNoTargetOnceDrawn) {
    defineWall("Test/First", {48, 30});
    defineWall("Test/Second", {56, 36});
    drawn(Resources::load<Texture>("Test/First"));
    const std::size_t pooled = gl::Target::pooledCount();
    const Pixel middle = drawn(Resources::load<Texture>("Test/Second")).at(28, 18);
    EXPECT_EQ(gl::Target::pooledCount(), pooled);
    EXPECT_GT(middle.r, 150);
    EXPECT_LT(middle.g, 120);
}

// A list paints its ten pictures in one frame: each stage, its objects and its meshes are freed as its picture is
// taken, not at the frame's end, so that the next stage takes their room rather than more beside them.
TEST_F(TownPictures, AStageIsFreedAsItsPictureIsTaken) {
    defineWall("Test/First");
    defineWall("Test/Second");
    const std::size_t objects = Object::liveCount();
    const Pixel first = drawn(Resources::load<Texture>("Test/First")).at(32, 20);
    EXPECT_TRUE(lastWall.expired());
    EXPECT_EQ(Object::liveCount(), objects);
    const Pixel second = drawn(Resources::load<Texture>("Test/Second")).at(32, 20);
    EXPECT_TRUE(lastWall.expired());
    EXPECT_EQ(Object::liveCount(), objects);
    EXPECT_EQ(stagesBuilt, 2);
    EXPECT_EQ(first, second);
    EXPECT_GT(first.r, 150);
    EXPECT_LT(first.g, 120);
}

// The home's pictures are developed as the home is built, behind the loading screen, wherever the frames are drawn: in
// a window, or as in one by a run that draws every frame; where no frame is drawn, never. Each is settled there and
// then, as its first showing would settle it: the home holds no target that it was drawn in.
TEST_F(TownPictures, TheHomesPicturesAreDevelopedAheadWhereFramesAreDrawn) {
    const std::vector<std::string> names = defineHomePictures();
    warmUpHomePictures();
    EXPECT_EQ(stagesBuilt, 0) << "developed where no frame is drawn";

    display::setEveryFrameDrawn(true);
    warmUpHomePictures();
    display::setEveryFrameDrawn(false);
    expectEachDevelopedAndSettled(names);
}

// The home is built in the frame whose load took the scenes before it down, and a list opens over a level that has
// drawn many frames: what they freed lies free in the heap, and the driver's threads would make room for the pictures'
// scenes beside it. It is handed back before each picture is developed, and the pictures are drawn as before.
TEST_F(TownPictures, WhatTheFramesBeforeFreedIsHandedBackBeforeAPictureIsDeveloped) {
    display::setEveryFrameDrawn(true);
    gl::requireContext(); // as in the game, whose driver keeps what is freed for the frames to come
    for (const bool asList : {false, true}) {
        SCOPED_TRACE(asList ? "a list's, as it first shows them" : "the home's, as it is built");
        stagesBuilt = 0;
        const std::vector<std::string> names = defineHomePictures();
        leaveFreedRoomInTheHeap(48);
        const double freed = residentAnonymousMib();
        paint(asList, names);
        EXPECT_LT(residentAnonymousMib(), freed - 24) << "the freed room still held as the pictures are drawn";
        if (!asList) expectEachDevelopedAndSettled(names);
    }
    display::setEveryFrameDrawn(false);
}

// The home may be built as the park's drive is left, and a list opens over a drive, whose code is read in: the
// pictures compile on top of what they run themselves, and are drawn as before.
TEST_F(TownPictures, TheCodeThatTheFramesBeforeRanGoesBeforeAPictureIsDeveloped) {
    display::setEveryFrameDrawn(true);
    gl::requireContext();
    for (const bool asList : {false, true}) {
        SCOPED_TRACE(asList ? "a list's, as it first shows them" : "the home's, as it is built");
        stagesBuilt = 0;
        const std::vector<std::string> names = defineHomePictures();
        const long own = readAllOwnCodeInToStay();
        if (own == 0) GTEST_SKIP() << kCodeNotMeasurable;
        paint(asList, names);
        EXPECT_LT(residentCodeKib(ownFile()), own / 2);
        if (!asList) expectEachDevelopedAndSettled(names);
    }
    display::setEveryFrameDrawn(false);
}

} // namespace
} // namespace kb::scenes
