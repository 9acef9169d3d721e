/*
 * Throws a burst of icons out of one place and flies them into a counter. A collection shows the
 * blast, then runs two routines side by side: one for the sound, and one that launches the icons a
 * beat apart, waits for the last to finish, takes them back and calls the callback. An icon is
 * either in the pool or in the active list, and `takeItem` and `putBack` move it between the two.
 * Overlapping collections share the pool, the blast and the unused burst directions.
 */
#include "game/shell/rewards/item_collector.hpp"

#include "engine/core/random.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/data/screens.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "game/shell/toolkit_links.hpp"

namespace kb {
namespace {

constexpr int kIcons = 6;
constexpr float kBurstSeconds = 0.125f;
// Twice the burst, so an icon rests where it was thrown from 0.125 s to 0.25 s before it flies on.
constexpr float kFlightStart = 2 * kBurstSeconds;
constexpr float kFlightSeconds = 0.125f;
constexpr float kFadeSeconds = 0.5f;
// 0.5 / (6 * 2.5) is about 0.033 s, so the six icons are out after about 0.2 s, while the first is
// still animating.
constexpr float kSpawnDelay = kFadeSeconds / (kIcons * 2.5f);
constexpr float kSplashDelay = 0.2f;

Vec3 middleOf(const Object& widget) {
    const auto* element = widget.get<ui::Element>();
    return element ? element->worldCentre() : widget.position();
}

} // namespace

void ItemHandler::resetColor(Ref<ui::Image> image) {
    img_ = image;
    resetColor();
}

void ItemHandler::resetColor() {
    if (img_) img_->color = kWhite;
    object().setLocalScale(Vec3(1));
}

// Without an image it waits for the same time, so that the length that `launch` returns stays the
// same.
Sequence ItemHandler::Fade(float time) {
    const Sequence fading = tween::sequence(*this);
    return img_ ? fading.append(tween::color(*img_, kWhite.withAlpha(0), time)) : fading.wait(time);
}

ui::Canvas* ItemCollector::GetRootCanvas() const { return ui::Canvas::rootOf(object()); }

bool ItemCollector::collectsCoins() const { return contains(itemPrefab.name(), "Coin"); }

/// In world units, which under a camera's canvas depend on how each screen has placed that camera.
float ItemCollector::burstDistance() const {
    constexpr float kOverlay = 120, kCrates = 12, kResults = 13, kLevelList = 1.1f, kHome = 12, kElsewhere = 3.5f;
    const ui::Canvas* canvas = GetRootCanvas();
    if (canvas && canvas->mode == ui::Canvas::Mode::Overlay) return kOverlay;
    if (!canvas || canvas->mode != ui::Canvas::Mode::Camera || !canvas->camera) return kElsewhere;
    // The camera's name is tested before the screen, so a crate or results canvas keeps its own
    // distance even while the level list or the home screen is up.
    const std::string& camera = canvas->camera->object().name();
    if (contains(camera, "CrateUI")) return kCrates;
    if (contains(camera, "InterimCamera")) return kResults;
    if (links::isComboLevelSelectUp() || isScreenUp(GameScreen::LevelSelect)) return kLevelList;
    return isScreenUp(GameScreen::Home) ? kHome : kElsewhere;
}

void ItemCollector::Collect(const Object& from, const Object& to, std::function<void()> completionCallback) {
    Collect(middleOf(from), middleOf(to), std::move(completionCallback));
}

void ItemCollector::Collect(Vec3 startPosition, Vec3 endPosition, std::function<void()> completionCallback) {
    startPosition_ = startPosition;
    endPosition_ = endPosition;
    showBlast(startPosition);
    run(splash());
    run(collect(startPosition, endPosition, std::move(completionCallback)));
}

void ItemCollector::showBlast(Vec3 position) {
    if (const Template blast = Template::find("SourceBlastEffect"); blast && !particleToPlay_)
        particleToPlay_ = blast.instantiate(&object());
    if (!particleToPlay_) return;
    ui::updateLayout(object());
    particleToPlay_->setPosition(position);
    // It plays as it is activated.
    particleToPlay_->setActive(false);
    // Switched off first, because a blast still active from the last collection would not be
    // activated again.
    particleToPlay_->setActive(true);
}

Routine ItemCollector::splash() {
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
    co_await seconds(kSplashDelay);
    if (AudioManager::instance) AudioManager::instance->PlayCoinSplash();
}

Routine ItemCollector::collect(Vec3 from, Vec3 to, std::function<void()> done) {
    std::vector<Ref<Object>> items;
    float flight = 0;
    for (int i = 0; i < kIcons; ++i) {
        co_await realSeconds(kSpawnDelay);
        flight = launch(*items.emplace_back(takeItem()), from, to);
    }
    auto& count = collectsCoins() ? CoinBalance::HighlightTextValueAction : RbpBalance::HighlightTextValueAction;
    // `flight` is 0.75 s, the end of an icon's fade, which makes these 0.45 and 0.25.
    count.raise(flight - flight / 2.5f, flight - flight / 1.5f);

    // The icons last equally long, so waiting out the last one launched covers the earlier ones
    // too.
    co_await realSeconds(flight);
    for (const Ref<Object>& item : items) putBack(item);
    if (done) done();
}

// Reuses the icon that has rested longest and makes one when the pool is empty, so the pool grows
// to the largest number in use at once.
Object& ItemCollector::takeItem() {
    if (itemPool_.empty()) {
        Object& made = itemPrefab.instantiate(&object());
        made.add<ItemHandler>().resetColor(made.getInChildren<ui::Image>());
        itemPool_.emplace_back(made);
    }
    Object& item = *activeItems_.emplace_back(itemPool_.front());
    itemPool_.pop_front();
    item.setActive(true);
    if (particleToPlay_) particleToPlay_->setAsLastSibling();
    ui::updateLayout(item);
    return item;
}

// Draws without repeats: the list is refilled when it runs out, so six draws from a full list give
// each of the slots 0 to 5 once. `count` matters only at a refill, and a `count` of 0 gives slot
// 0.
int ItemCollector::GetAnglesIndex(int count) {
    if (anglesIndex_.empty())
        for (int slot = 0; slot < count; ++slot) anglesIndex_.push_back(slot);
    if (anglesIndex_.empty()) return 0;
    const int slot = rng().pick(anglesIndex_);
    std::erase(anglesIndex_, slot);
    return slot;
}

/// Returns how long the icon's animation lasts.
float ItemCollector::launch(Object& item, Vec3 from, Vec3 to) {
    // Slot 2 of 6 turns the up direction by 120 degrees.
    const Vec3 direction = angleAxis(static_cast<float>(360 / kIcons * GetAnglesIndex(kIcons)), kForward) * kUp;
    const float reach = rng().range(burstDistance() / 2, burstDistance());
    auto& pulse = collectsCoins() ? CoinBalance::HighlightIcon : RbpBalance::HighlightIcon;
    item.setPosition(from);
    // The flight ends at 0.375 s, a quarter of the way through the fade, so the icon is still
    // visible when it reaches the counter and pulses it.
    return tween::sequence(item)
        .insert(0, tween::move(item, from + object().transformDirection(direction) * reach, kBurstSeconds))
        .insert(kFlightStart, tween::move(item, to, kFlightSeconds).onComplete([&pulse] { pulse.raise(); }))
        .insert(kFlightStart, item.require<ItemHandler>().Fade(kFadeSeconds))
        .realTime()
        .duration();
}

// An icon that is no longer in the active list is skipped, so a second call cannot put it into the
// pool twice. Its tweens are killed before the reset, or they would go on moving and fading a
// pooled icon.
void ItemCollector::putBack(const Ref<Object>& item) {
    if (!item || std::erase(activeItems_, item) == 0) return;
    tween::killAll(*item);
    item->require<ItemHandler>().resetColor();
    item->setActive(false);
    itemPool_.push_back(item);
}

void ItemCollector::onDisable() {
    if (object().activeInHierarchy()) return;
    // Goes through a copy, because `putBack` erases from `activeItems_`.
    for (const Ref<Object>& item : std::vector(activeItems_)) putBack(item);
}

} // namespace kb
