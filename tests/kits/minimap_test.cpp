/*
 * Builds a whole minimap in code, with its camera, widget, icons and rules, and drives it by
 * moving the car, tapping the screen and switching between the small disc and the full screen. The
 * fixture's constructor defines the templates first, then the ground, then the map, and lets two
 * frames pass so that the map has taken up the car's position. Tests then work in metres from the
 * car, and most expected numbers follow from the small map's scale of 2 pixels to the metre. What
 * the map reports to its rules is recorded there for the tests to compare.
 */
#include "engine/core/json.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/minimap/map_items.hpp"
#include "kits/minimap/map_texture.hpp"
#include "kits/minimap/mini_map.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"
#include "support/picture.hpp"
#include "support/resident_code.hpp"

namespace kb {
namespace {

namespace Anchor = ui::Anchor;

// Side of the small map's widget. With 100 m seen across it, one metre covers 2 pixels.
constexpr float kMapPixels = 200;
constexpr float kHalfHeight = 50; // m seen above and below the target
constexpr int kBuildingLayer = 3;

Object& placed(std::string name, Vec3 at) {
    Object& made = Object::create(std::move(name));
    made.setPosition(at);
    return made;
}

/// What a game would decide, written down.
struct Rules : Component, bl_MiniMapRules {
    bool marksAllowed = true;
    bool iconsAllowed = true;
    std::vector<Vec3> tapped;
    std::vector<Vec3> marked;
    int reached = 0;

    bool canSetMarker() const override { return marksAllowed; }
    // Taps go through this layer to what lies beneath, as under the roof in the tap test.
    LayerMask ignoredByTaps() const override { return layerBit(kBuildingLayer); }
    void groundTapped(Vec3 point) override { tapped.push_back(point); }
    bool iconTapped(bl_IconItem&) override { return iconsAllowed; }
    void pointMarked(bl_MapPointer&, Vec3 point) override { marked.push_back(point); }
    // Judged by tag alone. The fixture's own car has no tag and no collider, so it can reach a
    // mark only by distance.
    bool reachesPointer(const Collider& collider) const override { return collider.object().hasTag("Car"); }
    void pointerReached(bl_MapPointer&) override { ++reached; }
};

/// A map of a flat plain, its small disc in the top right corner, following a car that faces north.
class MiniMapKit : public EngineTest {
protected:
    MiniMapKit() {
        Localisation::addTexts(
            "English",
            Json::parse(R"({"Test.Mill": "Old mill", "Test.Viewpoint": "Big cat viewpoint by the lake"})", "test"));
        // Templates must be defined before a mark is set or an item makes its icon, since both are
        // built from them.
        Template::define("MapPointer", [](Object& root) {
            root.add<bl_MapPointer>().m_Render = root.add<MeshRenderer>(cubeMesh(), Material::unlit());
            // A trigger reports what enters it without pushing it away.
            root.add<SphereCollider>(1.0f).setTrigger(true);
        });
        Template::define("MiniMapIcon", [](Object& root) {
            auto& icon = root.add<bl_IconItem>();
            // The label starts fully transparent; infoAlpha is bound to it so that the icon can
            // fade it in and out.
            const ui::Node label =
                ui::pill({ui::label().bind(icon.InfoText)}).named("Label").at(Anchor::Bottom, {0, 44}).opacity(0);
            ui::wrap(root, ui::group("Icon", {ui::icon(Icon::Pin).bind(icon.TargetGraphic),
                                              label.bind(icon.infoAlpha).bind(icon.textAreaBackground)})
                               .size(40));
            ui::Node(root).onTap(icon, &bl_IconItem::ShowText);
        });
        Object& ground = placed("SM_Minimap_Ground", {0, -0.5f, 0});
        // One metre thick and centred at -0.5, so its top lies at y = 0, the height that a tap on
        // open ground must report.
        ground.add<BoxCollider>(Vec3{2000, 1, 2000});
        buildMap();
        // Away from the origin, so an offset from the car can't pass for a world position.
        car.setPosition({100, 0, 200});
        runFrames(2);
    }

    void buildMap() {
        // Keeps the map from waking until its target, rules, camera and widgets are all in place.
        const BuildScope asleep;
        Object& root = Object::create("Map");
        map = root.add<bl_MiniMap>();
        rules = root.add<Rules>();
        map->setRules(*rules);
        map->setTarget(&car);
        map->updateRate = 1;
        map->cameraRig = root.addChild("Rig");
        auto& camera = map->cameraRig->addChild("Camera").add<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = kHalfHeight;
        // The size given here is also the upper limit for the pictures that the map makes for
        // itself later.
        camera.targetTexture = std::make_shared<RenderTexture>(512, 512);
        map->miniMapCamera = camera;
        const ui::Node frame =
            ui::group("Frame", {ui::group("Picture").with<bl_MiniMapTexture>(), ui::group("Icons").bind(map->iconLayer),
                                ui::group("Player").size(20).bind(map->PlayerIcon),
                                ui::group("Opponent", {ui::group("OpponentIcon").size(20).bind(map->opponentIcon)})
                                    .hidden()
                                    .bind(map->opponentIconPointer)})
                .size(kMapPixels)
                .at(Anchor::TopRight, {20, 20})
                .bind(map->mapWidget);
        ui::screen(root.addChild("Screen"), {frame});
        // Read back only once the screen is built, so that turning small again restores the
        // placement the widget really has.
        const ui::Element& placed = frame.object().require<ui::Element>();
        map->smallLayout = {.placement = placed.placement(), .anchoredPosition = placed.anchoredPosition()};
        ui::Placement whole;
        whole.floating = true;
        map->fullScreenLayout = {.placement = whole, .turnsWithTarget = false};
    }

    /// The world point that lies that many metres east and north of the car, on the small map's picture.
    Vec2 pixelAt(float east, float north) const {
        // 200 / (2 * 50) = 2, so 25 m east and 10 m north lie 50 pixels right of the middle and 20
        // above it. This holds only while the car faces north and the map is small.
        const float pixelsPerMetre = kMapPixels / (2 * kHalfHeight);
        return middleOf("Picture") + Vec2(east, north) * pixelsPerMetre;
    }

    bl_MiniMapItem& addItem(Vec3 at, std::string label = "Test.Mill") {
        auto& item = placed("Place", at).add<bl_MiniMapItem>();
        item.InfoItem = std::move(label);
        // The label is set before these frames run, because the icon takes its name from it;
        // afterwards item.icon() can be used.
        runFrames(2);
        return item;
    }

    // Initialised before the constructor's body runs, so buildMap can already take its address.
    Object& car = Object::create("Car");
    Ref<bl_MiniMap> map;
    Ref<Rules> rules;
};

TEST_F(MiniMapKit, ATapOnThePictureFindsTheMapsGroundUnderItWhereAMarkMayBeSet) {
    // A roof over one spot is on a layer that taps pass through; a wall beside it is not.
    placed("Roof", {125, 10, 210}).add<BoxCollider>(Vec3{4}).object().setLayer(kBuildingLayer);
    placed("Wall", {80, 10, 200}).add<BoxCollider>(Vec3{4});
    tapAt(pixelAt(25, 10));
    // Lands on the wall at (80, 200), which blocks the tap, so no ground is reported.
    tapAt(pixelAt(-20, 0));
    rules->marksAllowed = false;
    tapAt(pixelAt(5, 5));
    rules->marksAllowed = true;
    // 70 m is 140 pixels above the middle, and the picture ends at 100.
    tapAt(pixelAt(0, kHalfHeight + 20)); // beyond the picture
    ASSERT_EQ(rules->tapped.size(), 1u);
    // A pixel is half a metre of ground, hence the loose tolerance across and the tight one in
    // height.
    EXPECT_NEAR(rules->tapped[0].x, 125, 0.6f);
    EXPECT_NEAR(rules->tapped[0].z, 210, 0.6f);
    EXPECT_NEAR(rules->tapped[0].y, 0, 0.01f);
}

TEST_F(MiniMapKit, OnlyOneMarkIsMadeAtATimeAndItIsTintedFaintly) {
    map->playerColor = Color::hex(0x4FE3FF);
    map->SetPointMark({120, 0, 240});
    // Ignored while the first mark stands: the position and the single entry in marked both stay
    // those of the first.
    map->SetPointMark({300, 0, 300});
    ASSERT_TRUE(map->mapPointer);
    EXPECT_EQ(map->mapPointer->position(), Vec3(120, 0, 240));
    EXPECT_EQ(rules->marked, std::vector<Vec3>{Vec3(120, 0, 240)});
    const Color tint = map->mapPointer->require<MeshRenderer>().ownMaterial().getColor("_TintColor");
    EXPECT_FLOAT_EQ(tint.a, 0.25f);
    EXPECT_FLOAT_EQ(tint.g, map->playerColor.g);
}

TEST_F(MiniMapKit, TheMarkIsReachedOnceWithinItsDistanceOrWhenTheRulesAcceptWhatDrivesIntoIt) {
    map->SetPointMark({100, 0, 211});
    auto& mark = map->mapPointer->require<bl_MapPointer>();
    runFrames(3);
    EXPECT_EQ(rules->reached, 0) << "11 m from the car";
    // The car is now 9 m from the mark, where 11 m was too far. It stays there for three frames
    // and still counts once.
    car.setPosition({100, 0, 202});
    runFrames(3);
    EXPECT_EQ(rules->reached, 1);
    EXPECT_TRUE(mark.isReached());

    // The old mark has to go first, since a new one isn't made while one stands.
    map->mapPointer->destroyNow();
    map->SetPointMark({400, 0, 400});
    auto& far = map->mapPointer->require<bl_MapPointer>();
    // Rules out reaching by distance, so only what touches the trigger can count.
    far.SetDistance(0);
    Object& stranger = placed("Van", {400, 0, 400});
    stranger.add<BoxCollider>(Vec3{2});
    // Kinematic bodies stay where they are put, inside the mark, instead of falling.
    stranger.add<RigidBody>().setKinematic(true);
    runFrames(3);
    EXPECT_EQ(rules->reached, 1) << "what the rules don't accept reaches nothing";
    Object& other = placed("Bus", {400, 0, 400});
    // The tag is the one difference from the van that matters, and it makes the rules accept the
    // bus.
    other.setTag("Car");
    other.add<BoxCollider>(Vec3{2});
    other.add<RigidBody>().setKinematic(true);
    runFrames(3);
    EXPECT_EQ(rules->reached, 2);
    EXPECT_TRUE(far.isReached());
}

TEST_F(MiniMapKit, IconsFollowTheirPlacesAndKeepInsideTheDiscOrWaitAtItsRim) {
    auto& near = addItem({120, 0, 210});
    auto& distant = addItem({100, 0, 300});
    auto& kept = addItem({100, 0, 300});
    kept.staysAtRim = true;
    runFrames();
    const auto at = [](const bl_MiniMapItem& item) {
        return item.icon()->object().require<ui::Element>().anchoredPosition();
    };
    // 20 m east and 10 m north at 2 pixels to the metre.
    EXPECT_NEAR(at(near).x, 40, 0.5f);
    EXPECT_NEAR(at(near).y, 20, 0.5f);
    EXPECT_TRUE(near.icon()->object().activeSelf());
    EXPECT_FALSE(distant.icon()->object().activeSelf()) << "100 m north, off a disc 50 m across";
    EXPECT_TRUE(kept.icon()->object().activeSelf());
    // Held in by half its own size, so that the whole icon, not just its middle, stays within the
    // rim.
    EXPECT_NEAR(glm::length(at(kept)), kMapPixels / 2 - kept.Size / 2, 0.5f);

    // Now 150 m are seen above and below the car, enough for the place 100 m north.
    map->miniMapCamera->orthographicSize = 3 * kHalfHeight;
    map->ToggleSize();
    runFrames();
    EXPECT_TRUE(distant.icon()->object().activeSelf()) << "the whole screen, zoomed out, shows 100 m north";
}

TEST_F(MiniMapKit, TheSmallMapTurnsWithTheCarAndTheFullScreenOneTurnsItsIcon) {
    car.setEulerAngles({0, 90, 0}); // east
    runFrames();
    // The camera looks straight down, so its up vector is the world direction at the top of the
    // picture.
    EXPECT_NEAR(glm::dot(map->miniMapCamera->object().up(), kRight), 1, 1e-4f) << "the car's way is up";
    EXPECT_NEAR(map->PlayerIcon->object().localEulerAngles().z, 0, 1e-3f);
    map->ToggleSize();
    runFrames();
    EXPECT_NEAR(glm::dot(map->miniMapCamera->object().up(), kForward), 1, 1e-4f) << "north is up";
    // Turned a quarter clockwise, to point east.
    EXPECT_NEAR(map->PlayerIcon->object().localEulerAngles().z, 270, 1e-3f);
}

// The picture is drawn again only when its camera has moved: 100 m seen across 200 texels, half a metre each.
TEST_F(MiniMapKit, TheSmallMapsCameraStaysPutWhileTheCarMovesOrTurnsByLessThanHalfATexel) {
    runFrames();
    const Object& rig = *map->cameraRig;
    const Vec3 standing = rig.position();
    const Quat facing = rig.rotation();
    // 0.2 m is under the half texel of 0.25 m, and 0.1 degrees shifts the rim, 100 texels out, by
    // about 0.17 of a texel.
    car.setPosition(car.position() + Vec3(0.2f, 0, 0.1f));
    car.setEulerAngles({0, 0.1f, 0});
    runFrames();
    EXPECT_EQ(rig.position(), standing);
    EXPECT_EQ(rig.rotation(), facing);
    // The icon makes up for the camera standing still: 0.2 m at 2 pixels to the metre.
    EXPECT_NEAR(map->PlayerIcon->anchoredPosition().x, 0.4f, 0.05f) << "the icon stays where the car is on the picture";

    // Now 0.4 m east in all, past the half texel, and the rig catches up the whole way rather than
    // by the last step alone.
    car.setPosition(car.position() + Vec3(0.2f, 0, 0));
    car.setEulerAngles({0, 1, 0});
    runFrames();
    EXPECT_NEAR(glm::distance(rig.position(), standing + Vec3(0.4f, 0, 0.1f)), 0, 1e-3f);
    EXPECT_NEAR(angleBetween(rig.rotation(), euler(90, 1, 0)), 0, 1e-2f);
    EXPECT_NEAR(glm::length(map->PlayerIcon->anchoredPosition()), 0, 1e-3f);
}

// The drive that the full-screen map sets off compiles in its first frame: the code that the map ran goes before it.
TEST_F(MiniMapKit, ClosingTheFullScreenMapLetsTheCodeThatItRanGoBeforeTheNextFrame) {
    map->ToggleSize();
    runFrames();
    takePicture();
    // Brings all of the program's code into memory first, so the later figure is measured against
    // a full count. Zero means that it can't be measured here.
    const long own = readAllOwnCodeInToStay();
    if (own == 0) GTEST_SKIP() << kCodeNotMeasurable;
    map->ToggleSize();
    runFrames();
    takePicture();
    EXPECT_LT(residentCodeKib(ownFile()), own / 2);
}

TEST_F(MiniMapKit, ChangingSizeTellsTheListenersUntilTheyGo) {
    Object& owner = Object::create("Listener");
    std::vector<bool> heard;
    map->AddFullscreenListener(owner, [&](bool fullScreen) { heard.push_back(fullScreen); });
    map->ToggleSize();
    // The size has changed with no frame in between, so ToggleSize lays the widget out at once.
    EXPECT_GT(map->mapWidget->size().x, kMapPixels);
    map->ToggleSize();
    EXPECT_EQ(map->mapWidget->size(), Vec2(kMapPixels));
    map->RemoveFullscreenListener(owner);
    map->ToggleSize();
    // The third toggle came after the listener was removed and leaves no entry.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// The picture is as large as the widget on the screen, in steps of 16 texels, and never larger than the one the camera
// was given: the full-screen map's goes as the map turns small again, and is made again as it next fills the screen.
TEST_F(MiniMapKit, TheCamerasPictureIsTheSizeThatTheWidgetCovers) {
    // Good only until ToggleSize, which gives the camera another picture.
    const RenderTexture& small = *map->miniMapCamera->targetTexture;
    EXPECT_EQ(IVec2(small.width(), small.height()), IVec2(208)) << "200 pixels across";
    // 200 rounds up to 208, which is 13 steps of 16. The viewport covers just the 200 used, which
    // keeps one texel to a pixel.
    EXPECT_EQ(map->miniMapCamera->viewport.size(), Vec2(200.0f / 208));

    map->ToggleSize();
    runFrames();
    const RenderTexturePtr whole = map->miniMapCamera->targetTexture;
    EXPECT_EQ(whole->width(), 512) << "no larger than it was given";
    const Vec2 screen = map->mapWidget->screenRect().size();
    // Whichever limit is tightest: the widget's width, 512, or the width left when the height is
    // held to 512. A widget 1000 wide and 2000 high would give 256.
    EXPECT_NEAR(map->miniMapCamera->viewport.size().x * 512, std::min({screen.x, 512.0f, 512 * screen.x / screen.y}),
                0.5f);

    map->ToggleSize();
    runFrames();
    EXPECT_EQ(map->miniMapCamera->targetTexture->width(), 208);
    EXPECT_EQ(whole.use_count(), 1) << "only the test holds the full-screen map's picture";
}

TEST_F(MiniMapKit, TheWorldsCameraDrawsNothingUnderTheFullScreenMapAndAllAgainAfter) {
    Object& eye = Object::create("World");
    eye.setTag(kMainCameraTag);
    Camera& world = eye.add<Camera>();
    // An uneven mask, so that giving back a default instead of the saved value would show.
    world.cullingMask = 0b1011;
    map->ToggleSize();
    runFrames();
    EXPECT_EQ(world.cullingMask, 0u);
    EXPECT_FALSE(world.shadows);
    map->ToggleSize();
    runFrames();
    EXPECT_EQ(world.cullingMask, 0b1011u);
    EXPECT_TRUE(world.shadows);

    // A map that goes while full-screen gives the world back too.
    map->ToggleSize();
    runFrames();
    map->object().destroyNow();
    // No frame has run since the map was destroyed, so its own teardown must have restored the
    // camera.
    EXPECT_EQ(world.cullingMask, 0b1011u);
    EXPECT_TRUE(world.shadows);
}

TEST_F(MiniMapKit, AnIconTakesItsNameAndLabelFromATextKeyAndItsTapShowsTheLabelForAWhile) {
    const bl_MiniMapItem& mill = addItem({110, 0, 210});
    const bl_MiniMapItem& plain = addItem({90, 0, 210}, "plain words");
    EXPECT_EQ(mill.icon()->object().name(), "OLD MILL");
    // Its label is no text key, so the icon keeps the name that it got as a copy of the template.
    EXPECT_EQ(plain.icon()->object().name(), "MiniMapIcon(Clone)");
    Object& label = *mill.icon()->textAreaBackground;
    EXPECT_FALSE(label.activeSelf());

    // A tap that the rules refuse must leave the label hidden; the same tap shows it once they
    // allow it.
    rules->iconsAllowed = false;
    tapWidget("OLD MILL");
    EXPECT_FALSE(label.activeSelf());
    rules->iconsAllowed = true;
    tapWidget("OLD MILL");
    runSeconds(1);
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(mill.icon()->infoAlpha->alpha, 1);
    // Counted on top of the second already run, which takes it past the end of the label's time.
    runSeconds(bl_IconItem::kLabelSeconds);
    EXPECT_FALSE(label.activeSelf());
}

TEST_F(MiniMapKit, AShownLabelKeepsInsideTheDiscAndBelowItsIconNearTheFullScreensTop) {
    const auto labelOf = [](const bl_MiniMapItem& item) {
        return item.icon()->textAreaBackground->require<ui::Element>().screenRect();
    };
    // The small map's square on the screen; the disc is the circle that fits in it, so half its
    // width is the radius.
    const Rect disc = map->mapWidget->screenRect();
    // Names longer than the disc's chord where they stand, by its rim and near its middle: every corner stays inside.
    for (const Vec3& at : {Vec3{100, 0, 230}, Vec3{70, 0, 185}, Vec3{100, 0, 200}}) {
        const bl_MiniMapItem& viewpoint = addItem(at, "Test.Viewpoint");
        viewpoint.icon()->ShowText();
        // Gives the label time to fade in and settle before its rectangle is read.
        runSeconds(1);
        const Rect words = labelOf(viewpoint);
        for (const Vec2& corner :
             {words.min, words.max, Vec2{words.min.x, words.max.y}, Vec2{words.max.x, words.min.y}})
            EXPECT_LE(glm::length(corner - disc.centre()), disc.size().x / 2 + 0.5f) << at.x << "," << at.z;
        viewpoint.icon()->HideText();
        runSeconds(1);
    }

    // 40 m west of the car, 80 px from the middle of a disc 200 across: the label can't stand centred on it.
    const bl_MiniMapItem& west = addItem({60, 0, 200});
    west.icon()->ShowText();
    runSeconds(1);
    const Rect label = labelOf(west);
    const float radius = disc.size().x / 2, rise = label.centre().y - disc.centre().y;
    // The disc's left edge at the label's own height, by Pythagoras: with a radius of 100 and a
    // rise of 60 it lies 80 from the middle.
    EXPECT_GE(label.min.x, disc.centre().x - std::sqrt(radius * radius - rise * rise));
    EXPECT_LT(label.min.x, west.icon()->object().require<ui::Element>().screenRect().max.x) << "still by its icon";

    map->fullScreenLayout.labelTopClearance = 60;
    map->ToggleSize();
    // 48 of the 50 m seen north of the car, so above the icon there's no room for a label that
    // must clear the top by 60.
    const bl_MiniMapItem& north = addItem({100, 0, 248});
    north.icon()->ShowText();
    runSeconds(1);
    EXPECT_LT(labelOf(north).max.y, north.icon()->object().require<ui::Element>().screenRect().min.y);
    EXPECT_GT(labelOf(west).min.y, west.icon()->object().require<ui::Element>().screenRect().max.y)
        << "mid-screen, it stands above its icon";
}

TEST_F(MiniMapKit, ASecondCarHasAnIconThatFollowsAndTurnsWithItWhileItIsSet) {
    runFrames();
    EXPECT_FALSE(map->opponentIconPointer->activeSelf());
    Object& rival = placed("Rival", {130, 0, 180});
    rival.setEulerAngles({0, 180, 0}); // south
    map->setOpponentTarget(&rival);
    runFrames();
    EXPECT_TRUE(map->opponentIconPointer->activeSelf());
    const Vec2 at = map->opponentIcon->anchoredPosition();
    // 30 m east and 20 m south of the car give 60 and -40 pixels.
    EXPECT_NEAR(at.x, 60, 0.5f);
    EXPECT_NEAR(at.y, -40, 0.5f);
    EXPECT_NEAR(map->opponentIcon->object().localEulerAngles().z, 180, 1e-3f);
    // Clearing the target is enough to hide the icon again on the next frame.
    map->setOpponentTarget(nullptr);
    runFrames();
    EXPECT_FALSE(map->opponentIconPointer->activeSelf());
}

} // namespace
} // namespace kb
