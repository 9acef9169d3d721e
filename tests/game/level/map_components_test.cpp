/*
 * Exercises the components that dress and load a map: music, seasons, light, scenery density,
 * detail tiers, render settings, the loading overlay and bar, and the mini-map. A test builds a
 * component with make, whose callback fills in its fields, then lets frames or seconds pass and
 * reads the outcome. Much of the state is process-wide, such as the quality tier, the light mode,
 * the loaded scenes and the shader values, so a test sets what it depends on first. The final test
 * needs a whole level and therefore uses the level fixture.
 */
#include "game/level/loading/map_components.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/application.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/level_data.hpp"
#include "game/data/saved_settings.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/loading_widgets.hpp"
#include "game/level/loading/map_music.hpp"
#include "game/level/loading/render_settings.hpp"
#include "game/level/loading/scenery_density.hpp"
#include "game/level/loading/seasons.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "kits/audio/sound_player.hpp"
#include "platform/device.hpp"
#include "scenes/shell/audio_objects.hpp"
#include "support/game_data_test.hpp"
#include "support/level_test.hpp"
#include "support/make_component.hpp"

namespace kb {
namespace {

using MapComponents = GameDataTest;

void addChildren(Object& parent, int count) {
    for (int i = 0; i < count; ++i) parent.addChild("Child");
}

// Looks at direct children and their own active flags, so a parent that is hidden does not change
// the count.
int activeChildren(const Object& parent) {
    return static_cast<int>(std::ranges::count_if(parent.children(), &Object::activeSelf));
}

TEST_F(MapComponents, MusicStartsOnTheSecondTrackAndFadesRoundTheList) {
    auto& music = make<MapMusic>([](MapMusic& m) {
        for (const char* name : {"A", "B", "C"}) {
            // Ten seconds at 100 samples a second makes the 1000 samples. The times below rest on
            // that length.
            m.mainAudios.push_back(
                {.audioClip = std::make_shared<AudioClip>(name, 10, 100, [] { return std::vector<float>(1000); })});
        }
    });
    const auto& sources = music.audiosources;
    runSeconds(1);
    EXPECT_TRUE(sources[1]->isPlaying());
    // Nine seconds into a ten-second track the volume is about halfway down and the next track is
    // still silent, so the tracks do not overlap.
    runSeconds(8);
    EXPECT_NEAR(sources[1]->volume, 0.5f, 0.1f);
    EXPECT_FALSE(sources[2]->isPlaying());
    runSeconds(2);
    EXPECT_TRUE(sources[2]->isPlaying() && !sources[1]->isPlaying());
    // At about 21 s the third track has run out too, and the list wraps round to its first entry.
    runSeconds(10);
    EXPECT_EQ(music.currentAudioSourceWhichIsPlaying, sources[0]);

    MapMusic::DisableMusic.raise();
    // Longer than a whole track, so a change of track that was still pending would show up as a
    // source playing again.
    runSeconds(20);
    for (const Ref<AudioSource>& source : sources) EXPECT_FALSE(source->isPlaying());
}

TEST_F(MapComponents, WinterSwapsTheSceneryAndTheTextures) {
    for (const char* name : {"Summer", "Winter"}) SceneManager::define(name, [](Scene&) {});
    SceneManager::setActive(SceneManager::create("Map"));
    // Summer is loaded beforehand so that the change to winter has a scene to take away as well as
    // one to bring in.
    SceneManager::loadAdditive("Summer");
    runFrames();
    const SeasonsMaterialAsset grass{Material::lit(), makeTexture(Image(1, 1)), makeTexture(Image(1, 1))};
    // The changer gets a copy of the asset, but the copy points at the same material, so the
    // swapped texture can be read through grass.
    make<SeasonsTextureChanger>([&](auto& changer) { changer.materialAssets = {grass}; });
    auto& seasons = make<SeasonsChanger>([](SeasonsChanger& s) {
        s._activeSeason = SeasonsChanger::Season::Winter;
        s.SummerSceneName = "Summer";
        s.WinterSceneName = "Winter";
    });
    runFrames(2);
    EXPECT_EQ(seasons.CheckIfSceneIsLoaded(), std::pair(false, true));
    EXPECT_EQ(grass.material->texture, grass.winterTexture);
}

TEST_F(MapComponents, ASurfaceFollowsTheLightOnlyOnceItIsLoaded) {
    make<LightingScenarios>([](auto& lighting) { lighting.scenarios.assign(3, std::make_shared<Environment>()); });
    auto& adapter = make<SurfaceLightingAdapter>([](auto& a) {
        a.materials = {Material::lit(), Material::lit(), Material::lit()};
    });
    auto& renderer = adapter.object().add<MeshRenderer>(cubeMesh(), adapter.materials[0]);
    // Preparing a mode leaves the surface on its first material. The switch to dusk below is what
    // moves it, to the second of the three.
    LevelLighting::PrepareLightMode(LightMode::Night);
    runFrames(2);
    EXPECT_EQ(renderer.materials[0], adapter.materials[0]);
    LevelLighting::SwitchLighting(LightMode::Dusk);
    runFrames(2);
    EXPECT_EQ(renderer.materials[0], adapter.materials[1]);
}

TEST_F(MapComponents, DensityRoundsAsItShould) {
    ZivGameConstants::QLevel = 2;
    auto& thinned = make<ObjectCountPerQuality>([](auto& c) {
        c.spawnPercentages = {10, 35, 100};
        addChildren(c.object(), 10);
    });
    runFrames();
    // Tier 2 takes the second percentage: 35 % of 10 children is 3.5, which rounds to 4. The
    // surplus children are removed, not just hidden, so childCount shows it.
    EXPECT_EQ(thinned.object().childCount(), 4);

    auto& spawner = make<ObjectSpawnerController>([](auto& c) { addChildren(c.object(), 10); });
    auto& panel = make<MapPerformance>([](auto& p) { ui::screen(p.object(), {ui::label().bind(p.vegCount)}); });
    // Halves go to the even neighbour: 95 % of 10 is 9.5 and gives 10, while 45 % is 4.5 and gives
    // 4. Starting from 0 also proves that hidden children come back when the density rises.
    for (const auto& [percent, shown] : {std::pair{0.f, 0}, {95.f, 10}, {45.f, 4}}) {
        panel.SetVegetationAmount(percent);
        EXPECT_EQ(activeChildren(spawner.object()), shown) << percent;
    }
    // The label shows the percentage asked for, 45, and not the 4 children that it came to.
    EXPECT_EQ(panel.vegCount->text(), "VEGETATION DENSITY: 45");
}

TEST_F(MapComponents, TheTierPicksVariantsAndLevelsOfDetail) {
    ZivGameConstants::QLevel = 2;
    Template::define("Tree_Medium", [](Object&) {});
    make<SpawnByQuality>([](auto& s) {
        s.assetName = "Tree";
        s.isResourcesAsset = true;
    });
    // Tier 2 looks for the asset name with _Medium added, and an instance of a template has
    // (Clone) at the end of its name.
    EXPECT_TRUE(findObject("Tree_Medium(Clone)"));

    auto& forced = make<ForceLOD>([](ForceLOD& f) {
        // With the tier at 2 the second entry applies, which forces level of detail 1.
        f._lodSettings = {{.LODLevel = 0, .QLevel = 3}, {.LODLevel = 1, .QLevel = 2}};
        f.object().add<LodGroup>().setLevels(
            {{20, {f.object().add<MeshRenderer>()}}, {90, {f.object().add<MeshRenderer>()}}});
    });
    const std::vector<MeshRenderer*> models = forced.object().getAll<MeshRenderer>();
    EXPECT_FALSE(models[0]->enabled());
    // The forced model covers the distances of the one switched off as well, from 0 to 90 instead
    // of from 20, or the object would vanish close up.
    EXPECT_EQ(models[1]->visibleRange(), (DistanceRange{0, 90}));

    // The expected answer is worked out from the machine that runs the test, as its memory decides
    // whether the object stays active.
    EXPECT_EQ(make<QualityModder>().object().activeSelf(), platform::device().systemMemoryMb() > 2047);
}

TEST_F(MapComponents, RenderSettingsReachTheEngine) {
    make<vsync_set>();
    make<ShaderLodLevel>();
    make<LMH_Distributor>([](auto& d) { d.LMH_Map = softSpotTexture(); });
    runFrames();
    EXPECT_EQ(Application::targetFrameRate(), 120);
    EXPECT_EQ(globalShaderValues().getFloat(kShaderDetailProperty), 249);
    EXPECT_EQ(globalShaderValues().getTexture("_LMHmap"), softSpotTexture());
    // The target is a single value for the application, so the component that is made later has
    // the last word and 120 gives way to 30.
    make<framerate>();
    runFrames();
    EXPECT_EQ(Application::targetFrameRate(), 30);

    auto& trees = make<ShadowSwitch>([](ShadowSwitch& s) {
        s._storedHLODType = HLOD_Mode::Tree;
        s._shadowRenderer = s.object().add<MeshRenderer>();
    });
    auto& shadows = make<ShadowManager>();
    // The switch belongs to the Tree family. Turning Building off first must leave its renderer
    // on, and the second pass must turn it off.
    for (const HLOD_Mode family : {HLOD_Mode::Building, HLOD_Mode::Tree}) {
        shadows.ChangeShadowSetting(family, false);
        shadows.ApplyChange();
        EXPECT_EQ(trees._shadowRenderer->enabled(), family != HLOD_Mode::Tree);
    }
    // Six faces of two triangles make 12. The cube has one submesh, so index 1 gives an empty
    // result.
    EXPECT_EQ(MeshExtension::GetSubmesh(*cubeMesh(), 0)->triangleCount(), 12u);
    EXPECT_FALSE(MeshExtension::GetSubmesh(*cubeMesh(), 1));
}

TEST_F(MapComponents, TheOverlayShowsOnlyWhileItLoads) {
    SceneManager::define("Next", [](Scene&) {});
    auto& overlay = make<Loading>([](auto& l) { l.object().addChild("Cover").setActive(false); });
    // Held as a Ref because the second overlay gives way to the first: a Ref reads as null once
    // its component is gone, where a plain reference would dangle.
    const Ref<Loading> second = make<Loading>();
    overlay.LoadLevelWithPercentage("Next");
    // Read before any frame runs, so the cover has to be up by the time the call returns.
    EXPECT_EQ(activeChildren(overlay.object()), 1);
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded("Next"));
    EXPECT_EQ(activeChildren(overlay.object()), 0);
    EXPECT_FALSE(second);
}

TEST_F(MapComponents, TheLoadingBarShowsTheFigureOfItsTextAtEveryFrame) {
    auto& tips = make<LoadingTips>([](LoadingTips& t) {
        ui::screen(t.object(),
                   {ui::label().bind(t.signText), ui::heading("LoadingScreen.Title").bind(t.loadingNormalText),
                    ui::heading().bind(t.loadingPercentage), ui::progressBar().bind(t.bar)});
    });
    // Stays at -1 until the figure first reaches 100, which lets the check after the loop tell
    // "never" from "at frame 0".
    int reached100At = -1;
    for (int frame = 0; frame < 200; ++frame) {
        runFrames();
        // The bar runs from 0 to 1 and the figure from 0 to 100, so a figure of 40 needs a bar at
        // 0.4 in the same frame.
        ASSERT_FLOAT_EQ(tips.bar->value, static_cast<float>(tips.loadingInt) / 100) << "frame " << frame;
        // The figure climbs no further than 74 and then jumps to 100; nothing in between may be
        // shown.
        EXPECT_TRUE(tips.loadingInt < 75 || tips.loadingInt == 100) << tips.loadingInt;
        if (tips.loadingInt == 100 && reached100At < 0) reached100At = frame;
    }
    EXPECT_GE(reached100At, 0);
    EXPECT_EQ(tips.loadingInt, 100);
}

TEST_F(MapComponents, AnOlderLevelsIntroComesFromItsRecord) {
    SavedAt<int>{"GrumboldCurrentLevel"} = 2;
    // The saved level counts from 1 and the list from 0, so level 2 reads the record at index 1.
    make<LoadAllLevelsData>().LD._levelsData.at(1).IntroText = "To the zoo";
    auto& intro = make<LoadLevelIntroContent>([](auto& c) { ui::screen(c.object(), {ui::label().bind(c.IntroText)}); });
    intro.LoadText();
    EXPECT_EQ(intro.IntroText->text(), "To the zoo");
}

TEST_F(MapComponents, TheMiniMapStartsHiddenAndAProjectorGetsItsMaterial) {
    auto& manager = make<MiniMapManager>([](auto& m) { m.miniMapObject = m.object().addChild("Map"); });
    // No frame has run yet, so the manager must have hidden the map while it was being made.
    EXPECT_FALSE(manager.miniMapObject->activeSelf());
    manager.EnableMiniMap();
    EXPECT_TRUE(manager.miniMapObject->activeSelf());

    auto& editor = make<MaterialEditor>([](MaterialEditor& e) {
        e.material = Material::unlit();
        e.myProjector = e.object().add<MeshRenderer>();
    });
    runFrames();
    EXPECT_EQ(editor.myProjector->materials.at(0), editor.material);
}

using FreeDriveLoading = LevelTest;

TEST_F(FreeDriveLoading, TheMusicMovesToTheLevelsMixerASecondAfterTheLoadingScreenHasGone) {
    scenes::addAudioObjects(SceneManager::create("First"));
    ZivGameConstants::gameMode = GameMode::FREE_DRIVE;
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    runFrames(2);
    loadLevel();
    const AudioSource& music = *SoundPlayer::background();
    const AudioMixerGroupPtr inLevel = AudioManager::instance->InGameMusicMixer;
    // Without this the last check would prove nothing, since the music could have been on the
    // level's mixer from the outset.
    ASSERT_NE(music.group, inLevel);
    ASSERT_TRUE(runUntil([] { return !LoadingScene::isLoadingSceneAdditive; }, 4));
    // The loading screen has only just gone, so the music must still be where it was; the 1.1 s
    // that follow cover the one-second wait with a little to spare.
    EXPECT_NE(music.group, inLevel);
    runSeconds(1.1);
    EXPECT_EQ(music.group, inLevel);
}

} // namespace
} // namespace kb
