/*
 * Sets up the level list's buttons from the saved scores. Each button works out its lock state as
 * it starts; a normal level then shows stars and a challenge level a tick, and one that is open
 * but not yet won keeps its idle motion. A tap on a normal level's button goes to LevelSelect,
 * while a tap on a lock's cover only shakes the tile and plays a sound.
 */
#include "game/home/level_buttons.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/motion.hpp"
#include "engine/ui/star.hpp"
#include "engine/ui/text.hpp"
#include "game/data/score_manager.hpp"
#include "game/home/level_select.hpp"
#include "game/shell/audio/audio_manager.hpp"

namespace kb {
namespace {

constexpr Color kLockedNumber{0.5f, 0.5f, 0.5f, 1};

/// A button that is still to be won draws the eye.
void setButton(const Object& button, bool interactable, bool beckons) {
    button.require<ui::Button>().interactable = interactable;
    if (auto* motion = button.get<ui::Idle>()) motion->setEnabled(beckons);
}

} // namespace

int LevelStatusCityDriving::CurrentLevelNumber() const {
    const std::vector<std::string> fields = split(object().name(), '_');
    // "Level_7" splits into "Level" and "7" and gives 7; a second field that is missing or not a
    // number gives 0.
    return fields.size() < 2 ? 0 : static_cast<int>(parseInteger(fields[1]).value_or(0));
}

void LevelStatusCityDriving::onStart() {
    const int level = CurrentLevelNumber();
    LevelNo->setNumber(level);
    object().require<ui::Button>().onTap.subscribe(this, [level] { LevelSelect::instance->StartLevel(level); });
    if (ScoreManager::IsLevelUnlocked(level))
        Unlock();
    else
        Lock();
    // LevelSelect fills in the textures in its onAwake, which has to come before this test for a
    // picture set there to stay visible.
    if (!EnvironmentImg->sprite) EnvironmentImg->object().setActive(false);
}

void LevelStatusCityDriving::Unlock() {
    const int stars = ScoreManager::GetStarsFor(CurrentLevelNumber());
    setButton(object(), true, stars == 0);
    LockImg->setActive(false);
    star->setEarned(stars);
}

void LevelStatusCityDriving::Lock() {
    setButton(object(), false, false);
    LockImg->setActive(true);
    LevelNo->color = kLockedNumber;
    star->setEarned(0);
}

void LockedLevelTap::onPointerTap(const ui::Pointer&) {
    // The search climbs from the parent to the nearest ancestor with a shake. One already playing
    // isn't restarted, but the sound plays on every tap.
    for (Object* tile = object().parent(); tile; tile = tile->parent()) {
        if (auto* shake = tile->get<ui::Shake>()) {
            if (!shake->isPlaying()) shake->play();
            break;
        }
    }
    AudioManager::playScreenSound(kSound);
}

void LevelStatusChallenge::onStart() { show(ScoreManager::IsLevelUnlocked(CurrentLevelNumber)); }

void LevelStatusChallenge::show(bool unlocked) {
    // A locked level is never ticked, whatever status is saved for it.
    const bool done = unlocked && ScoreManager::GetCheckStatusFor(CurrentLevelNumber) == 1;
    setButton(object(), unlocked, unlocked && !done);
    LockImg->setActive(!unlocked);
    LevelNo->setActive(unlocked);
    LevelCheck->setActive(done);
}

} // namespace kb
