#include "game/level_ui/ui_manager.hpp"

#include "engine/core/resources.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using enum CharacterFaceType;

constexpr auto kHideNotice = "HideNotificationPanel";
/// Some rules ask for so little time that their notice would never be seen.
constexpr int kShortestNoticeSeconds = 2;
constexpr float kCustomNoticeSeconds = 5;
/// The level's `notificationTime` from the first verdict on a rule.
constexpr int kRuleNoticeTime = 4;
constexpr Color kRuleFollowedColor = Color::hex(0xBDF5D2);

GameManager& level() { return *GameManager::gameManager; }

TexturePtr chosenInstructor(std::string_view mood) {
    return Resources::find<Texture>(fmt::format("Char/{}_{}", CurrentlyChosenCharacter.get(), mood));
}

} // namespace

void UIManager::ShowNotificationPanel(const std::string& message, bool isImportant, CharacterFaceType face,
                                      bool isForTrafficSignal) {
    if (message.empty() || !runningKind().own().notices()) return;
    if (gameMode == GameMode::FREE_DRIVE && !isForTrafficSignal) return;
    if (!isImportant && isShowingImportantNotifiacation) {
        pendingNotification = message;
        return;
    }
    showFace(face);
    showNotice(message, isImportant);
}

TexturePtr UIManager::faceFor(CharacterFaceType face) const {
    TexturePtr portrait =
        CharacterManager::instance ? CharacterManager::instance->GetCharacterSprite(static_cast<int>(face)) : nullptr;
    if (portrait) return portrait;
    // Where no instructor has been cast, as in free drive and the event levels, the one in charge gives the notices.
    constexpr const char* kMoods[] = {"happy", "sad", "stern"};
    return Resources::load<Texture>(
        fmt::format("Char/{}_{}", ZivGameConstants::instructorInCharge(), kMoods[static_cast<int>(face)]));
}

void UIManager::showFace(CharacterFaceType face) {
    if (TexturePtr portrait = faceFor(face)) CharacterImage->sprite = portrait;
}

/// In free drive only the traffic lights give notices, with a face pleased or sad.
void UIManager::paintFacesBehindTheCover() {
    if (gameMode != GameMode::FREE_DRIVE || !runningKind().own().notices()) return;
    for (const CharacterFaceType face : {HAPPY, SAD}) {
        noticeFaces_.push_back(faceFor(face));
        paintBehindTheCover(noticeFaces_.back());
    }
}

void UIManager::showNotice(const std::string& message, bool isImportant) {
    // Some zones repeat their notice for as long as the car is in them.
    if (!notificationPanel->activeSelf() || notificationText->text() != message)
        AudioManager::playScreenSound("Sound/Notice");
    notificationText->setText(message);
    NotificationBgImg->color = kWhite;
    notificationPanel->setActive(true);
    isShowingImportantNotifiacation = isImportant;
    pendingNotification.clear();
    cancelInvoke(kHideNotice);
    const int stays = std::max(level().notificationTime - (isImportant ? 1 : 2), kShortestNoticeSeconds);
    invoke(kHideNotice, static_cast<float>(stays), [this] { HideNotificationPanel(); });
}

void UIManager::HideNotificationPanel() {
    ShowHealth(true);
    notificationPanel->setActive(false);
    cancelInvoke(kHideNotice);
    isShowingImportantNotifiacation = false;
    ShowNotificationPanel(std::exchange(pendingNotification, {}), false, HAPPY);
}

void UIManager::ShowNotificationForRulesFollowed(const std::string& message, bool isRuleFollowed) {
    level().notificationTime = kRuleNoticeTime;
    ShowNotificationPanel(message, true, isRuleFollowed ? HAPPY : SAD, true);
    if (isRuleFollowed) NotificationBgImg->color = kRuleFollowedColor;
}

/// The instructor speaks at the first hit and at the last but one; any other takes the notice down.
void UIManager::ShowInGamePopup(int health) {
    const ChapterConfig* chapter = ChapterConfig::find(gameMode);
    if (!chapter || isPlayingBonusLevel) return;
    const bool isLast = health == 1;
    if (!isLast && health + 1 != level().maxDamage) return notificationPanel->setActive(false);
    showFace(isLast ? ANGRY : SAD);
    showNotice(Localisation::text(isLast ? chapter->LastDamageText : chapter->FirstDamageText), false);
}

void UIManager::ShowNotificationFull(const std::string& text) {
    FullNotificationText->setText(text);
    notificationPanelFull->setActive(true);
}

void UIManager::OKOnFullNotification() { notificationPanelFull->setActive(false); }

void UIManager::ShowCustomNotification(const std::string& message) {
    customNotificationText->setText(message);
    customNotificationPanel->setActive(true);
    customNoticeTimer_.stop();
    customNoticeTimer_ = run(timeCustomNotification());
}

Routine UIManager::timeCustomNotification() {
    // It sits among the driving controls: until they show, nobody has read it.
    while (!isPlayerDriving()) co_await nextFrame();
    co_await seconds(kCustomNoticeSeconds);
    HideCustomNotification();
}

void UIManager::HideCustomNotification() { customNotificationPanel->setActive(false); }

void UIManager::UpdateCharacter() {
    // The notices come from the same person.
    if (CharacterManager::instance) CharacterManager::instance->useInstructorInCharge();
    happyFace = chosenInstructor("happy");
    angryFace = chosenInstructor("stern");
    instructorFace->sprite = level().mCurrentDamage > 1 ? happyFace : angryFace;
    instructorFace->object().setActive(static_cast<bool>(happyFace));
}

} // namespace kb
