/*
 * Tests the props and triggers of the game world: barriers, gates, moving obstacles, streaming
 * zones, lamp posts and various one-off behaviours. In Props a bare tagged car is moved by hand
 * between the origin, where the triggers sit, and a far spot, and the prop's response is read a
 * few frames or seconds later. Breakables needs a running level, because a prop breaks only in
 * play, and drives a heavy body through the prop. Light mode, event state and time scale are
 * shared by the whole process, so tests set them explicitly before the steps that depend on them.
 */
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/view.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/streaming.hpp"
#include "game/level/props/breakable_object.hpp"
#include "game/level/props/gates.hpp"
#include "game/level/props/moving_obstacles.hpp"
#include "game/level/props/world_props.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "support/game_data_test.hpp"
#include "support/level_test.hpp"
#include "support/make_component.hpp"

namespace kb {
namespace {

class Props : public GameDataTest {
protected:
    Props() {
        car.setTag(ZivGameConstants::PLAYER_TAG);
        car.setPosition(kAway);
        car.add<BoxCollider>();
        // Without gravity the car stays where moveCar puts it, as there is no ground under it.
        car.add<RigidBody>().useGravity = false;
        // Some tests load and unload scenes, and the car has to outlast them.
        SceneManager::keepAcrossLoads(car);
    }

    /// Into, or out of, the triggers at the origin.
    void arrive() { moveCar(kUp * 0.5f); }
    void leave() { moveCar(kAway); }

    template <class T, class SetUp> T& makeTrigger(SetUp setUp) {
        T& component = make<T>(setUp);
        // The box lies round the origin, so arrive puts the car inside it and leave takes it 100
        // units away.
        component.object().template add<BoxCollider>(Vec3{4}).setTrigger(true);
        return component;
    }

    static void defineScene(const char* name, const char* root) {
        SceneManager::define(name, [root](Scene& scene) { scene.add(root); });
    }

    Object& car = Object::create("Car");

private:
    static constexpr Vec3 kAway{0, 0, 100};

    void moveCar(Vec3 position) {
        car.setPosition(position);
        // Setting the position alone sends no trigger events; the physics needs some frames to
        // notice that the car has come or gone.
        runFrames(3);
    }
};

TEST_F(Props, ABarrierLiftsWhileTheCarIsThereOrElseOnceForGood) {
    Object& barrier = scenes::addParkingBarrier(Object::create("Lot"), {}, 5);
    const auto boomAngle = [&] {
        // Each reading first lets 1.5 s pass, so the boom has finished moving when its angle is
        // taken.
        runSeconds(1.5);
        return barrier.findChild("Right/Boom")->localEulerAngles().z;
    };
    EXPECT_NEAR(boomAngle(), 0, 1);
    arrive();
    EXPECT_GT(boomAngle(), 80);
    leave();
    EXPECT_NEAR(boomAngle(), 0, 1);

    // With autoOpen off a single visit is final: the boom stays up after the car has left, and the
    // script removes itself.
    barrier.getInChildren<GatePassScript>()->autoOpen = false;
    arrive();
    leave();
    EXPECT_GT(boomAngle(), 80);
    EXPECT_FALSE(barrier.getInChildren<GatePassScript>());
}

TEST_F(Props, GatesPlayTheStateThatTheyDidNotStartIn) {
    Object& gate = scenes::addSwingGate(Object::create("Yard"), {}, 5);
    const std::vector<Gateentry*> leaves = gate.getAllInChildren<Gateentry>();
    // Set before the first frame, because the leaf picks its starting state from it: this leaf
    // begins open and the other closed.
    leaves[0]->atStartOpen = true;
    const auto states = [&] {
        return fmt::format("{} {}", leaves[0]->object().require<Animator>().stateName(),
                           leaves[1]->object().require<Animator>().stateName());
    };
    runFrames(2);
    EXPECT_EQ(states(), "openright closeleft");
    // Two visits show that a leaf returns to the state opposite its starting one, and does not
    // simply flip at each arrival.
    for (int visit = 0; visit < 2; ++visit) {
        arrive();
        EXPECT_EQ(states(), "close openleft");
        runSeconds(1.5);
        // The angle is read in the range 0 to 360, so 265 is a leaf turned by -95 degrees.
        EXPECT_NEAR(leaves[1]->object().child(0).localEulerAngles().y, 265, 1);
        leave();
    }
}

TEST_F(Props, ObstaclesSwingSlideAndTurnBack) {
    auto& shuttle = make<PingPong>();
    auto& slider = make<StuntObjectPingPong>([](auto& s) {
        s.isHorizontalPingPong = true;
        s.minimumDistance = 2;
        s.maximumDistance = 6;
        s.speed = 1;
    });
    auto& pendulum = make<Pendulum>([](auto& p) {
        p.MaxAngleDeflection = 40;
        p.speed = kPi;
    });
    runSeconds(0.5);
    // Half a second at speed 1 is halfway from 2 to 6, which is 4.
    EXPECT_NEAR(slider.object().localPosition().x, 4, 0.2f);
    // The swing follows a sine: 40 * sin(pi * 0.5) is 40, its furthest point.
    EXPECT_NEAR(pendulum.object().localEulerAngles().z, 40, 1);

    ASSERT_TRUE(runUntil([&] { return shuttle.currentValue == 15; }, 1.1));
    // A frame in which no time passes, right at the turning point, is the hard case: the value is
    // still 15, and turning a second time would send the shuttle outwards again. At 10 units a
    // second it should be back at 10 after half a second.
    Time::setScale(0);
    runFrames(1);
    Time::setScale(1);
    runSeconds(0.5);
    EXPECT_NEAR(shuttle.object().position().z, 10, 0.5f);
}

TEST_F(Props, ATouchHidesAPropExceptInACopChase) {
    // std::identity serves as a set-up that changes nothing.
    auto& renderer = makeTrigger<DisableOnTOuch>(std::identity{}).object().add<MeshRenderer>();
    // Tried with the chase on first, since a touch without it hides the prop for the rest of the
    // test.
    specialEventState().isCopBustingStarted = true;
    arrive();
    EXPECT_TRUE(renderer.enabled());
    leave();
    specialEventState().isCopBustingStarted = false;
    arrive();
    EXPECT_FALSE(renderer.enabled());
}

TEST_F(Props, SmallBehavioursActOnTheirFirstFrame) {
    auto& lifted = make<AdjustPosition>();
    auto& late =
        make<LateEnable>([](LateEnable& l) { l.objects.emplace_back(l.object().addChild("Late"))->setActive(false); });
    auto& animator = make<PlayAnim>().object().add<Animator>(singleClipController(AnimationClip::once(1)));
    // Switched off so that PlayAnim has something to turn on.
    animator.setEnabled(false);
    auto& weather = make<WeatherParticles>();
    auto& edge = make<StartStopParticles>();
    auto& sound = make<PlaySoundOnEnable>([](PlaySoundOnEnable& p) {
        p._audioSource = p.object().add<AudioSource>();
        // The clip lasts five seconds, so after its delay of one second it is still playing when
        // the test looks at 1.1 s.
        p._clip = std::make_shared<AudioClip>("Bell", 5, 100, [] { return std::vector<float>(500); });
        p.delayTime = 1;
    });
    auto& picture =
        make<SetRandomImages>([](auto& s) { s._imageList = {softSpotTexture()}; }).object().add<ui::Image>();
    // Two opposite rules for duplicates: the palette made last becomes the current one, whereas a
    // second parked-cars container is destroyed and its Ref goes null.
    make<PaletteMananger>();
    const auto& lastPalette = make<PaletteMananger>();
    make<ParkedCarsContainer>();
    const Ref<ParkedCarsContainer> second = make<ParkedCarsContainer>();
    runFrames(2);
    EXPECT_FLOAT_EQ(lifted.object().position().y, 0.15f);
    EXPECT_TRUE(late.objects[0]->activeSelf());
    EXPECT_TRUE(animator.enabled());
    // Neither link was set by the test: the components have to find the particles and the tagged
    // car for themselves.
    EXPECT_EQ(edge.particles.get(), &weather);
    EXPECT_EQ(weather.target.get(), &car);
    EXPECT_FALSE(second);
    EXPECT_EQ(picture.sprite.texture, softSpotTexture());
    EXPECT_EQ(PaletteMananger::palette.get(), &lastPalette);
    EXPECT_FALSE(sound._audioSource->isPlaying());
    runSeconds(1.1);
    EXPECT_TRUE(sound._audioSource->isPlaying());
}

TEST_F(Props, StreamingAddsTheCityOnceAndDropsItLater) {
    defineScene("Ostrel_TunnelPart", "Ostrel_Tunnel_Part");
    defineScene("cityday", "City");
    auto& streamer = makeTrigger<SeamlessLevelManager>([](auto& s) { s.createCity = true; });
    // Counted beforehand because other scenes may be open already. Two passes must add exactly two
    // scenes, the tunnel part and the city, and not four.
    const size_t before = SceneManager::loadedScenes().size();
    for (int pass = 0; pass < 2; ++pass) {
        arrive();
        leave();
    }
    EXPECT_EQ(SceneManager::loadedScenes().size(), before + 2);

    streamer.destroyCity = true;
    arrive();
    // The city goes only after a delay: it is still loaded just after the car arrives and gone 2.1
    // s later.
    EXPECT_TRUE(SceneManager::isLoaded("cityday"));
    runSeconds(2.1);
    EXPECT_FALSE(SceneManager::isLoaded("cityday"));
}

TEST_F(Props, ACityGateSwapsScenesBehindItsOverlay) {
    for (const char* name : {"West", "East", "Loader"}) defineScene(name, "Root");
    SceneManager::loadAdditive("West");
    makeTrigger<CityGate>([](CityGate& gate) {
        gate.levelToLoad = "East";
        gate.levelToUnload = "West";
    });
    const auto loaded = [] {
        return std::tuple(SceneManager::isLoaded("West"), SceneManager::isLoaded("Loader"),
                          SceneManager::isLoaded("East"));
    };
    arrive();
    runSeconds(0.5);
    // For a while the overlay and the old scene are loaded together, so the player does not see
    // the swap. By about two seconds East has replaced both.
    EXPECT_EQ(loaded(), std::tuple(true, true, false));
    runSeconds(1.6);
    EXPECT_EQ(loaded(), std::tuple(false, false, true));

    leave();
    arrive();
    runSeconds(0.5);
    // At this point in the first visit the overlay was up; its absence shows that the gate works
    // only once.
    EXPECT_FALSE(SceneManager::isLoaded("Loader"));
}

class Breakables : public LevelTest {
protected:
    /// Something heavy on the player's layer, driven through a prop at walking pace. It stays where it stops.
    static Object& ram(const Object& prop) {
        Object& ram = Object::create("Ram");
        ram.setTag(ZivGameConstants::PLAYER_TAG);
        ram.setLayer(ZivGameConstants::PLAYER_LAYER);
        // Starts 3 units in front of the prop and heads for it at 5 a second, so the 1.5 s that
        // knock waits would carry it 7.5, well past the post.
        ram.setPosition(prop.position() + Vec3{0, 1.5f, 3});
        ram.add<BoxCollider>(Vec3{1});
        auto& body = ram.add<RigidBody>();
        body.mass = 5000;
        // Keeps the ram at its starting height, as nothing holds it up from below.
        body.useGravity = false;
        body.setVelocity(-kForward * 5.f);
        return ram;
    }
};

TEST_F(Breakables, APropFallsOnlyInPlayAndItsLampShinesOnlyAtNightWhileItStands) {
    LevelLighting::Mode = LightMode::Night;
    Object* post = nullptr;
    // The callback runs while the level loads, so post is filled in by the time loadLevel returns.
    loadLevel(1, 1, [&](Scene& scene, GameManager&) {
        post = &scenes::addLampPost(scene.add("Props"), RoadPose{-kForward * 30.f, 0});
    });
    LevelLighting::onLightingChanged.raise();
    auto& prop = post->require<BreakableObject>();
    const Object& lamp = *prop.breakableLight;
    const int brokenBefore = ZivGameConstants::totalObjectsBroken;
    EXPECT_TRUE(lamp.activeSelf()) << "waiting to start";

    const auto knock = [&] {
        // The ram is handed back so that the caller can remove it, or the old one would be in the
        // way of the next knock.
        Object& through = ram(*post);
        runSeconds(1.5);
        return &through;
    };
    knock()->destroyNow();
    EXPECT_FALSE(prop.isBroken()) << "waiting to start";
    level().currentGameState = State::INGAME;
    // In play but still loading: the game state alone is not enough for a prop to break.
    LoadingScene::isLoadingSceneAdditive = true;
    knock()->destroyNow();
    EXPECT_FALSE(prop.isBroken()) << "loading";
    LoadingScene::isLoadingSceneAdditive = false;

    Object* car = knock();
    EXPECT_TRUE(prop.isBroken());
    EXPECT_FALSE(lamp.activeSelf());
    // The same ram meets the post again while it is already broken, which must not raise the count
    // a second time.
    car->setPosition(post->position() + Vec3{0, 1.5f, 3});
    runSeconds(1.5);
    EXPECT_EQ(ZivGameConstants::totalObjectsBroken, brokenBefore + 1) << "counted once a break";
    prop.ResetObject();
    // Putting the prop back relights the lamp because it is still night; once the mode is dusk,
    // the change event turns it off even though the post stands.
    EXPECT_TRUE(lamp.activeSelf());
    LevelLighting::Mode = LightMode::Dusk;
    LevelLighting::onLightingChanged.raise();
    EXPECT_FALSE(lamp.activeSelf());
}

TEST_F(Breakables, ALampsGlowFadesAsTheCameraComesUnderItAndStaysWholeFarOff) {
    Object& post = scenes::addLampPost(Object::create("Props"), RoadPose{Vec3{0}, 0});
    const Object& lamp = *post.require<BreakableObject>().breakableLight;
    Renderer* glow = nullptr;
    // The lamp also has ordinary mesh renderers; the glow is the renderer of another type.
    for (Renderer* renderer : lamp.getAll<Renderer>())
        if (!dynamic_cast<MeshRenderer*>(renderer)) glow = renderer;
    ASSERT_NE(glow, nullptr);
    // How much light the glow adds, seen level from this far off.
    const auto glowFrom = [&](float metres) {
        DrawQueue queue;
        const View view = View::looking(lamp.position() - kForward * metres, kForward, kUp,
                                        perspectiveProjection(60, 16.f / 9, 0.3f, 500));
        glow->submit(view, queue);
        // A glow too faint to draw may queue nothing at all, which counts as no light; otherwise
        // the colour's alpha is the measure.
        return queue.empty() ? 0.f : queue.front().material->color.a;
    };

    // Where a chase or cabin camera passes under the head, the glow would fill the screen.
    EXPECT_EQ(glowFrom(1), 0);
    EXPECT_EQ(glowFrom(3), 0);
    // Each distance must give at least as much glow as the one before, starting from 0, so the
    // fade never dips as the camera draws back.
    float nearer = 0;
    for (const float metres : {5.f, 7.f, 9.f, 11.f, 13.f}) {
        EXPECT_GE(glowFrom(metres), nearer) << metres << " m";
        nearer = glowFrom(metres);
    }
    EXPECT_GT(nearer, 0) << "seen across a junction";
    EXPECT_GT(glowFrom(20), 0.5f);
    // An exact comparison is right here, since beyond the fade the value no longer depends on
    // distance.
    EXPECT_EQ(glowFrom(20), glowFrom(200)) << "whole beyond the near fade";
}

} // namespace
} // namespace kb
