/*
 * Sets out the characters who stand and pose, and varies the looks of some at random.
 * InstantiateIntroCharacter::onStart picks a template, creates the presenter and starts or holds
 * its animator; EnableCharacterAnimation works before or after that, because it sets both the flag
 * that onStart reads and any animator already there. The other components do their work on waking
 * or starting and share no state with it.
 */
#include "game/level/characters/standing_characters.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/character_states.hpp"
#include "game/level/characters/ik.hpp"
#include "game/level/characters/in_game_character_settings.hpp"

namespace kb {
namespace {

constexpr int kBystanders = 4;
constexpr int kJumperCount = 7;

// The names tested are ones that introTemplateOf loads, such as FTeacher1Intro for Teacher; a
// character with another name keeps its template's pose.
void strikePose(Object& character) {
    if (contains(character.name(), "FTeacher1Intro"))
        character.setLocalEulerAngles({0, -10, 0});
    else if (contains(character.name(), "FTeacher2Intro"))
        character.setLocalEulerAngles({-10, 0, 0});
    else if (contains(character.name(), "MVip1Intro"))
        character.setLocalPosition({0, -0.05f, 0});
}

} // namespace

std::string_view introCharacterOf(GameMode mode) {
    switch (mode) {
    case GameMode::Teacher: return "FTeacher1";
    case GameMode::Field: return "FTeacher2";
    case GameMode::VIP: return "MVip1";
    default: return "Dean";
    }
}

Template introTemplateOf(GameMode mode) {
    return Template::load(fmt::format("IntroCharacters/{}Intro", introCharacterOf(mode)));
}

void InstantiateIntroCharacter::EnableCharacterAnimation() {
    // A level that loads at once calls this before the character is there.
    playAnimationAtStart = true;
    if (characterAnimation) characterAnimation->setEnabled(true);
}

Routine InstantiateIntroCharacter::IntroAnimTest() {
    if (!IntroCharacter) co_return;
    IntroCharacter->setActive(false);
    co_await seconds(1);
    if (NextAnimTestLabel) NextAnimTestLabel->setText(fmt::format("Anim {} >>", CharacterIntroSmb::animCounter));
    // The character may have gone during the wait, so its presence is checked again.
    setActiveIfAny(IntroCharacter, true);
}

void InstantiateIntroCharacter::onStart() {
    setActiveIfAny(NextAnimTest, false);
    Template character = CharacterManager::instance ? CharacterManager::instance->IntroCharacter : Template();
    // A level whose characters name no presenter, as the academy's, is presented by its chapter's host, so that the
    // speech bubble always has someone to speak for it.
    if (showGenericCharacter || !character) character = introTemplateOf(ZivGameConstants::gameMode);
    if (!character) return;

    IntroCharacter = character.instantiate(&object());
    characterAnimation = IntroCharacter->get<Animator>();
    if (characterAnimation) characterAnimation->setEnabled(playAnimationAtStart);
    strikePose(*IntroCharacter);
    if (IK* ik = IntroCharacter->get<IK>(); ik && CharacterCamera) ik->lookAtObj = CharacterCamera;
}

void InstantiateRandomCharacter::onAwake() {
    const std::vector<int> chosen = Randomize(kBystanders, 0, static_cast<int>(RandomCharacters.size()));
    // Spawn points after the fourth stay empty, and with fewer than four points the surplus
    // choices are dropped.
    for (std::size_t k = 0; k < std::min(chosen.size(), SpawnPoints.size()); ++k)
        RandomCharacters[chosen[k]].instantiate(SpawnPoints[k]->pose(), &object());
}

void MeshSwitcher::ManageMesh() {
    const bool useLowRes = ZivGameConstants::UseLowRes();
    for (const auto& renderer : lowQualityMeshRenderer) renderer->setEnabled(useLowRes);
    for (const auto& renderer : highQualityMeshRenderer) renderer->setEnabled(!useLowRes);
}

void CharacterVariant::onAwake() {
    // The upper bound is not drawn: three variants give 0 to 3, where 0 keeps the body's own
    // material and 3 takes variants[2], each one time in four.
    const int choice = rng().range(0, static_cast<int>(variants.size()) + 1);
    if (choice > 0 && body && !body->materials.empty()) body->materials.front() = variants[choice - 1];
}

void SchoolKidCustomise::SetTexture() {
    // A draw of 2 gives number 3, and so KidTexture/boy_t-3 or KidTexture/girl_t_3; the separators
    // differ, so both prefixes are spelled out.
    const int number = rng().range(0, kJumperCount) + 1;
    const std::string name = fmt::format("KidTexture/{}{}", isBoy ? "boy_t-" : "girl_t_", number);
    if (Body) Body->ownMaterial().texture = Resources::find<Texture>(name);
}

} // namespace kb
