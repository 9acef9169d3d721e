/*
 * Checks the people who stand about in a level: the host of each mode's introduction, the reach of
 * their hands, groups of bystanders and the dressing of pupils. The character prefabs are
 * registered first, and the host is then created from the current game mode when the frames run.
 * The remaining tests look at what was built, through its animator, joints, meshes and materials.
 */
#include "art/people/person.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/characters/ik.hpp"
#include "game/level/characters/standing_characters.hpp"
#include "scenes/level/characters/characters.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

class StandingCharactersTest : public GameDataTest {
protected:
    // Characters are registered before a test body runs, because the introduction and the lesson
    // characters are built from them.
    StandingCharactersTest() { scenes::registerCharacters(); }

    // The mode and the flags must be in place before runFrames, since the host is made during
    // those frames. With playAnimationAtStart off, the host stands at the beginning of the
    // animation until the cue.
    InstantiateIntroCharacter& introduce(GameMode mode) {
        ZivGameConstants::gameMode = mode;
        auto& intro = Object::create("Intro").add<InstantiateIntroCharacter>();
        intro.showGenericCharacter = true;
        intro.playAnimationAtStart = false;
        intro.CharacterCamera = camera;
        runFrames();
        return intro;
    }

    // From the origin this camera stands at 45 degrees, as x and z are equal, and about as high as
    // a head.
    Object& camera = SceneManager::active().add("Camera", {3, 1.6f, 3});
};

TEST_F(StandingCharactersTest, EachModeHasItsHostWhoWaitsForTheCueAndLooksAtTheCamera) {
    const std::pair<GameMode, std::string> kHosts[] = {{GameMode::School, "DeanIntro"},
                                                       {GameMode::Safari, "DeanIntro"},
                                                       {GameMode::Teacher, "FTeacher1Intro"},
                                                       {GameMode::Field, "FTeacher2Intro"},
                                                       {GameMode::VIP, "MVip1Intro"}};
    for (const auto& [mode, name] : kHosts) {
        InstantiateIntroCharacter& intro = introduce(mode);
        const Object& host = *intro.IntroCharacter;
        EXPECT_EQ(host.name(), name + "(Clone)");
        runSeconds(1);
        EXPECT_EQ(host.require<Animator>().normalisedTime(), 0);
        // The head turns only part of the way, to between 27 and 37 degrees. Checking after a full
        // second shows that the turn does not add up frame by frame.
        EXPECT_NEAR(headingOf(host.findChild(art::joints::kHead)->forward()), 32, 5)
            << "most of the 45 degrees, and no more with time";
        intro.EnableCharacterAnimation();
        runFrames();
        EXPECT_GT(host.require<Animator>().normalisedTime(), 0);

        const CharacterManager& manager = scenes::addLessonCharacters(SceneManager::active(), mode);
        // Index 5 gives the same sprite as index 0, while index 2 has one of its own.
        EXPECT_NE(manager.GetCharacterSprite(2), manager.GetCharacterSprite(0));
        EXPECT_EQ(manager.GetCharacterSprite(5), manager.GetCharacterSprite(0));
    }
}

TEST_F(StandingCharactersTest, AHandReachesItsTargetAndAnIdleTargetFollowsTheHand) {
    IK& ik = introduce(GameMode::School).IntroCharacter->require<IK>();
    const Vec3 handle{0.25f, 1.2f, 0.3f};
    Object& target = SceneManager::active().add("Handle", handle);
    ik.rightHand.target = target;
    runFrames();
    // With IK active the hand goes to the target, to within 5 millimetres.
    EXPECT_LT(glm::distance(ik.rightHand.end->position(), handle), 0.005f);

    ik.ikActive = false;
    runFrames();
    // With IK off the roles change: the target is moved to the hand. It began at a height of 1.2,
    // so a height under 0.8 means that it went down with the arm.
    EXPECT_LT(target.position().y, 0.8f) << "the arm hangs again";
}

TEST_F(StandingCharactersTest, BystandersComeInFoursWithinTheCrowdBudget) {
    Object& corner = Object::create("Corner");
    scenes::addBystanders(corner);
    const std::vector<Animator*> people = corner.getAllInChildren<Animator>();
    ASSERT_EQ(people.size(), 4u);
    for (const Animator* person : people) {
        const auto parts = person->object().getAllInChildren<MeshRenderer>();
        // The limit applies to the whole person, so the triangles of all five parts are added up.
        std::size_t triangles = 0;
        for (const MeshRenderer* part : parts) triangles += part->mesh()->triangleCount();
        EXPECT_EQ(parts.size(), 5u);
        EXPECT_LT(triangles, 550u);
    }
}

TEST_F(StandingCharactersTest, VariantsCoverEveryChoiceAndAStrongDeviceGetsTheFineMeshes) {
    const MaterialPtr own = Material::lit();
    const MaterialPtr other = Material::lit();
    std::set<MaterialPtr> materials;
    std::set<TexturePtr> jumpers;
    // One pupil shows only one choice, so many are made and their choices are gathered in sets.
    // Boys and girls alternate, so that the textures of both are met.
    for (int i = 0; i < 120; ++i) {
        const Template pupil("Pupil", [&](Object& root) {
            auto& variant = root.add<CharacterVariant>();
            auto& uniform = root.add<SchoolKidCustomise>();
            auto& switcher = root.add<MeshSwitcher>();
            variant.body = uniform.Body = root.add<MeshRenderer>(cubeMesh(), own);
            variant.variants = {other};
            uniform.isBoy = i % 2 == 0;
            // The body is the fine mesh and is added first, so it is meshes[0] below, and the
            // coarse one is meshes[1].
            switcher.highQualityMeshRenderer = {variant.body};
            switcher.lowQualityMeshRenderer = {root.add<MeshRenderer>(cubeMesh(), own)};
        });
        const auto meshes = pupil.instantiate().getAll<MeshRenderer>();
        // The material is read before any frame has run, so the variant must already be chosen
        // when the pupil is instantiated. The jumper's texture is read only after the frames.
        materials.insert(meshes[0]->materials[0]);
        runFrames();
        jumpers.insert(meshes[0]->materials[0]->texture);
        EXPECT_TRUE(meshes[0]->enabled() && !meshes[1]->enabled());
    }
    EXPECT_EQ(materials, (std::set{own, other}));
    // The jumpers seen must add up to as many textures as there are under KidTexture/. A missing
    // texture would count as one of them, hence the check for null below.
    EXPECT_EQ(jumpers.size(), Resources::names<Texture>("KidTexture/").size());
    EXPECT_FALSE(jumpers.contains(nullptr));
}

} // namespace
} // namespace kb
