/*
 * Turns the game's state into the labels that analytics events carry. One table gives each mode
 * its chapter name, number and letters, and the chapter functions read from it; others read the
 * saved settings and counters. Most functions only read, but booking a spend can change the bought
 * and earned totals, and the video event raises a saved count before sending it.
 */
#include "game/data/analytics_labels.hpp"

#include "engine/core/strings.hpp"
#include "game/data/links.hpp"
#include "game/data/ziv_game_constants.hpp"

#include <algorithm>

namespace kb::ZivGameConstants {
namespace {

struct ChapterLabels {
    const char* name;
    int number;
    const char* letters;
};

ChapterLabels labelsOf(GameMode mode) {
    switch (mode) {
    case GameMode::Field: return {"Field_Trips", 2, "FI"};
    case GameMode::Teacher: return {"Drive_Teachers", 1, "TE"};
    case GameMode::VIP: return {"VIP_Specials", 3, "VIP"};
    case GameMode::Safari: return {"Safari", 0, "SC"};
    case GameMode::FREE_DRIVE: return {"Free_Drive", 4, "SC"};
    // Covers the School mode and any mode not listed. Its number 0 is shared with Safari, and its
    // letters with Safari and Free Drive, so only the name tells these chapters apart.
    default: return {"School_Duty", 0, "SC"};
    }
}

std::string onOff(bool on) { return on ? "on" : "off"; }

/// The volumes never read as 0, so a slider at its lowest counts as off.
bool isAudible(float volume) {
    constexpr float kSilence = 0.0001f;
    return volume > kSilence;
}

std::string bookSpend(const Property<int>& boughtTotal, const Property<int>& earnedTotal, int amount) {
    // Both totals are copied first, so the label at the end compares them as they stood before the
    // spend.
    const int bought = boughtTotal;
    const int earned = earnedTotal;
    if (bought >= amount) {
        boughtTotal = bought - amount;
        return "BOUGHT";
    }
    if (earned >= amount) return "EARNED";
    // Neither total covers the amount alone, so the bought one is emptied and the earned one pays
    // the rest. With 30 bought, 50 earned and a spend of 60, bought becomes 0, earned becomes 20,
    // and the label is EARNED because 50 was the larger share. A tie reads BOUGHT.
    boughtTotal = 0;
    earnedTotal = earned - (amount - bought);
    return bought < earned ? "EARNED" : "BOUGHT";
}

} // namespace

std::string GetChapterName(GameMode mode) { return labelsOf(mode).name; }

int GetChapterNumber(GameMode mode) { return labelsOf(mode).number; }

std::string GetCurrentChapterName() { return GetChapterName(gameMode); }

int GetCurrentChapterNumber() { return GetChapterNumber(gameMode); }

std::string GiveMeCurrentModeShortLetters() { return labelsOf(gameMode).letters; }

std::string GetCurrentChapterNameForEvent() {
    return GetChapterName(IsChapterUnlocked(gameMode) ? gameMode.get() : GameMode::School);
}

std::string currentContentName() { return toLower(GetCurrentChapterName()); }

std::string CurrentSelectedControlForFirebaseEvents() {
    // Any value other than 1 or 2 reads as steering.
    return CurrentControl == 2 ? "tilt" : CurrentControl == 1 ? "arrow" : "steering";
}

std::string CurrentManualDriveOptionForFirebaseEvents() { return onOff(IsManualTransmission); }

std::string CurrentABSOptionForFirebaseEvents() { return onOff(ABSOn); }

std::string CurrentMusicOptionForFirebaseEvents() { return onOff(isAudible(music)); }

std::string CurrentSFXOptionForFirebaseEvents() { return onOff(isAudible(sfx)); }

std::string CurrentFlipOptionForFirebaseEvents() { return onOff(ControlsFlipped); }

std::string CurrentSteeringSensitivityForFirebaseEvents() {
    // The setting is kept per car; a car with nothing saved uses 2 and so reads as on.
    return onOff(SavedAt<float>{"sensitivity" + CurrentCar, 2} > 0);
}

std::string CustomiseOptionString(CustomiseOptions option) {
    switch (option) {
    case CustomiseOptions::COLORS: return "color";
    case CustomiseOptions::DECALS: return "decal";
    case CustomiseOptions::RIMS: return "rim";
    case CustomiseOptions::SPOILERS: return "spoiler";
    case CustomiseOptions::NEONS: return "neon";
    default: return "none";
    }
}

std::string GetGameplays() {
    constexpr int kBucket = 10;
    constexpr int kLastBucket = 60;
    const int plays = std::max(GamePlayCounter.get(), 1);
    // Rounds up to the next ten: 1 and 10 give 10, 11 gives 20, 60 gives 60, and 61 is the first
    // to give 61+. No plays at all count as one.
    return plays > kLastBucket ? "61+" : std::to_string((plays + kBucket - 1) / kBucket * kBucket);
}

std::string IsCoinsBought(int amt) { return bookSpend(CoinsBought, CoinsEarned, amt); }

std::string IsRbpBought(int amt) { return bookSpend(RbpBought, RBPEarned, amt); }

void GetVideoLevelWiseFirebaseEvent() {
    const std::string mode = VideoLevelwiseLastMode;
    const std::string level = VideoLevelwiseLastLevel;
    // Each pair of mode and level has its own saved counter, starting from 0, so the first video
    // reports 1.
    const SavedAt<int> count{KEY_VIDEOLEVELWISEADCOUNT + mode + level, 0, Flush::Later};
    ++count;

    const std::string event = "get_video_watched_count";
    links::addComboEventName(event);
    links::sendEvent(event, {{"count", count.get()}, {"level", level}, {"content_name", mode}});
}

} // namespace kb::ZivGameConstants
