#pragma once

#include "engine/core/template.hpp"
#include "engine/render/fwd.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"

// Characters that only stand and pose, and what makes each of them different.
namespace kb {

class Animator;
class MeshRenderer;

/// Puts the character who introduces a level at its object, facing +z.
class InstantiateIntroCharacter : public Component {
public:
    /// What the character looks at; optional.
    Ref<Object> CharacterCamera;
    /// The game mode's own character, instead of the level's.
    bool showGenericCharacter = false;
    /// Otherwise it waits for `EnableCharacterAnimation`.
    bool playAnimationAtStart = true;
    /// A developer's button for `IntroAnimTest`, and its label; optional, and hidden at the start.
    Ref<Object> NextAnimTest;
    Ref<ui::Text> NextAnimTestLabel;

    Ref<Object> IntroCharacter;

    void EnableCharacterAnimation();
    /// Replays the intro with the next pose.
    Routine IntroAnimTest();

private:
    void onStart() override;

    Ref<Animator> characterAnimation;
};

/// Stands four different bystanders on its spawn points; none if it has fewer to choose from.
class InstantiateRandomCharacter : public Component {
public:
    std::vector<Template> RandomCharacters;
    std::vector<Ref<Object>> SpawnPoints;

private:
    void onAwake() override;
};

/// Shows one of two sets of meshes, by the device's memory.
class MeshSwitcher : public Component {
public:
    std::vector<Ref<MeshRenderer>> highQualityMeshRenderer;
    std::vector<Ref<MeshRenderer>> lowQualityMeshRenderer;

    void ManageMesh();

private:
    void onStart() override { ManageMesh(); }
};

/// Gives `body` one of the materials, or leaves it its own; each is as likely.
class CharacterVariant : public Component {
public:
    Ref<MeshRenderer> body;
    std::vector<MaterialPtr> variants;

private:
    void onAwake() override;
};

/// Dresses a pupil in one of the school's jumpers.
class SchoolKidCustomise : public Component {
public:
    Ref<MeshRenderer> Body;
    bool isBoy = true;

    void SetTexture();

private:
    void onStart() override { SetTexture(); }
};

/// The name of the character who presents a game mode, as in "Char/<name>_happy".
std::string_view introCharacterOf(GameMode mode);
Template introTemplateOf(GameMode mode);

} // namespace kb
