/*
 * Runs the pick-ups of the free drive from their fall to the car's touch. The outer component
 * lowers the object until a ray meets the ground and later shrinks it away; the pick-up on its
 * child chooses a look, waits for the car and credits it. A credited touch goes through `taken`,
 * which switches off the collider and starts the outer component's `DestroyThis`. The looks still
 * to be drawn are shared by all pick-ups, and the floating text is reached through its `instance`.
 */
#include "game/events/seasonal/seasonal_collectible.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/events/seasonal/seasonal_milestones.hpp"
#include "game/level/game_manager.hpp"
#include "game/open_world/free_drive/free_drive_preview_timer.hpp"
#include "game/open_world/free_drive/stars.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {
namespace {

constexpr float kBob = 0.3f;         // metres up and down
constexpr float kBobSeconds = 1;     // each way
constexpr float kGrowSeconds = 0.5f; // into view, and away

} // namespace

void SeasonalEventCollectible::onEnable() {
    if (!collectible) return;
    const Vec3 at = collectible->localPosition();
    // From a height of 1 it goes up to 1.3, then down to 0.7, and the yoyo plays that back. This
    // moves the visible part alone, while growing and shrinking scale the outer object, so the
    // tweens do not clash.
    bobbing_ = tween::sequence(*collectible)
                   .append(tween::moveLocal(*collectible, {at.x, at.y + kBob, 0}, kBobSeconds).ease(Ease::Linear))
                   .append(tween::moveLocal(*collectible, {at.x, at.y - kBob, 0}, kBobSeconds).ease(Ease::Linear))
                   .loops(Tween::kForever, Loop::Yoyo);
}

void SeasonalEventCollectible::onDisable() { bobbing_.kill(); }

void SeasonalEventCollectible::onFixedUpdate() {
    if (leaving_ || !collectible) return;
    const Ray down{object().position(), -kUp};
    // The ray is as long as the wanted height, so a miss means that the ground is still further
    // off. At a speed of 5 and steps of 0.02 seconds it then sinks 0.1 metres a step.
    if (!Physics::raycast(down, starSpawnHeightFromGround, {.layers = l})) {
        object().setPosition(object().position() - kUp * (static_cast<float>(moveSpeed) * Time::deltaTime()));
        collectible->setActive(false);
    } else if (!collectible->activeSelf()) {
        // Runs once on landing: the part is active from here on, so the next steps skip this
        // branch.
        object().setLocalScale(Vec3{0});
        collectible->setActive(true);
        tween::scale(object(), 1, kGrowSeconds);
    }
}

void SeasonalEventCollectible::DestroyThis() {
    // `leaving_` also stops `onFixedUpdate`, which would otherwise switch the hidden part on again
    // while the object shrinks.
    if (std::exchange(leaving_, true)) return;
    // A grow tween still running would pull the scale the other way.
    tween::killAll(object());
    tween::scale(object(), 0, kGrowSeconds).onComplete([this] { object().destroy(); });
}

void SeasonalEventCollectiblePickup::onAwake() {
    for (int i = 0; i < numberOfRenders; ++i) renderIndex.push_back(i);
}

void SeasonalEventCollectiblePickup::onEnable() {
    if (ZivGameConstants::isRbPCollectible) {
        // The request is for one pick-up, so the first to be enabled spends it.
        ZivGameConstants::isRbPCollectible = false;
        setActiveIfAny(bluePrint, true);
        return;
    }
    if (renderIndex.empty() || numberOfRenders <= 0) return;
    const auto drawn = renderIndex.begin() + rng().range(0, static_cast<int>(renderIndex.size()));
    const int look = *drawn;
    renderIndex.erase(drawn);
    // Refilled as soon as the last look is drawn, so the next pick-up finds a full list.
    if (renderIndex.empty())
        for (int i = 0; i < numberOfRenders; ++i) renderIndex.push_back(i);
    for (int i = 0; i < object().childCount(); ++i) object().child(i).setActive(i == look);
}

void SeasonalEventCollectiblePickup::onStart() {
    // The time runs from the pick-up's start, not from its landing.
    invoke("DestroyTheCollectible", static_cast<float>(ZivGameConstants::FreeDrive_Destruct_Time.get()),
           [this] { DestroyTheCollectible(); });
}

void SeasonalEventCollectiblePickup::DestroyTheCollectible() {
    if (auto* collectible = object().getInParent<SeasonalEventCollectible>()) collectible->DestroyThis();
}

void SeasonalEventCollectiblePickup::onTriggerEnter(Collider& other) {
    if (!other.hasTag(ZivGameConstants::PLAYER_TAG)) return;
    auto* box = object().get<Collider>();
    if (box && !box->enabled()) return; // the car's other colliders, in the same step
    const bool adBreak = FreeDrivePreviewTimer::IsShowingInterstialRewardedAdOrUI();
    // Blueprints are dealt with before the ad break is looked at, so they pay even during one.
    if (isBluePrint()) {
        AnalyticsEvent("collectibles_collected").comboTag().chapter().add("item_name", "rare_bps").send();
        ScoreManager::UpdateRBPBalance(ZivGameConstants::RBPPayoutCount);
        if (StarSpawner::instance) StarSpawner::instance->ResetRbpTimer();
        taken(SeasonalEventManager::GetRbpCountString());
        return;
    }
    if (adBreak) {
        // The ad break catches it: gone, with no credit.
        if (box) box->setEnabled(false);
        DestroyTheCollectible();
        if (auto* collectible = object().getInParent<SeasonalEventCollectible>())
            collectible->collectible->setActive(false);
        return;
    }
    // Without a manager the collider stays on and nothing is credited.
    if (!SeasonalEventManager::instance) return;
    SeasonalEventManager& manager = *SeasonalEventManager::instance;
    AnalyticsEvent("collectibles_collected").comboTag().chapter().add("item_name", "ow_collectible").send();
    taken(SeasonalEventManager::GetCollectibleCountString());
    manager.IncrementCollectableCollected();
    SeasonalCollectibleHit.raise();
    // Follows the increment so that this pick-up counts towards the milestone.
    SeasonalMilestones::checkAfterPickUp(manager);
    if (StarSpawner::instance) StarSpawner::instance->resetTimer();
}

void SeasonalEventCollectiblePickup::taken(const std::string& shown) {
    if (SeasonalEventManager::instance) SeasonalEventManager::instance->PlaySeasonalEventCollectibleSound();
    if (auto* text = SeasonalEventCollectibleTextAnimation::instance.get()) {
        text->AddTheRequiredText(shown);
        text->Play();
    }
    if (auto* box = object().get<Collider>()) box->setEnabled(false);
    if (auto* collectible = object().getInParent<SeasonalEventCollectible>()) {
        collectible->DestroyThis();
        // Hidden at once; the shrink goes on unseen and then destroys the object.
        setActiveIfAny(collectible->collectible, false);
    }
}

void SeasonalEventCollectibleTextAnimation::onAwake() {
    instance = this;
    setActiveIfAny(shown, false);
}

void SeasonalEventCollectibleTextAnimation::onDestroy() {
    if (instance.get() == this) instance = {};
}

void SeasonalEventCollectibleTextAnimation::AddTheRequiredText(const std::string& text) {
    if (label) label->setText(text);
}

void SeasonalEventCollectibleTextAnimation::Play() {
    setActiveIfAny(shown, true);
    if (animator) animator->setTrigger(kTrigger);
}

void SeasonalEventCollectibleTextAnimation::DisableThis() { setActiveIfAny(shown, false); }

} // namespace kb
