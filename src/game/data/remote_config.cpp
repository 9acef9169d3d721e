/*
 * Seeds the chapter thresholds, asks for the remote values and writes them into the game's
 * settings. Two things must happen before anything is applied: the fetched values have been
 * activated and start-up has opened. Either can come last, so a repeating check waits for both and
 * cancels itself once it has applied the tables. The tables run in a fixed order, with crates,
 * bonus levels and CheckUpdateScenario working from values already written.
 */
#include "game/data/remote_config.hpp"

#include "engine/core/scene.hpp"
#include "game/data/links.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/text_values.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "platform/remote_config.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr float kCheckSeconds = 1;

// Fills only the thresholds that have no saved value, so a price stored from an earlier run's
// remote values survives the next start.
void seedUnlock(GameMode mode, int coins, int levels) {
    if (!keys::chapterPrice(mode).exists()) keys::chapterPrice(mode) = coins;
    if (!keys::chapterLevelsNeeded(mode).exists()) keys::chapterLevelsNeeded(mode) = levels;
}

/// A key that the document leaves out leaves its target alone, as a value that cannot be read does.
bool applyRow(const TuningRow& row) {
    const platform::RemoteConfig& config = platform::remoteConfig();
    return config.has(row.key()) && row.apply(config.text(row.key()));
}

void applyAll(const TuningTable& rows) {
    for (const TuningRow& row : rows) applyRow(row);
}

// Rows before the failing one stay applied; nothing is rolled back.
void applyUntilFailure(const TuningTable& rows) {
    for (const TuningRow& row : rows) {
        if (!applyRow(row)) return;
    }
}

} // namespace

std::optional<int> ZivFirebaseRemoteConfig::FetchInt(const std::string& key) { return parseWideInt(FetchString(key)); }

std::optional<float> ZivFirebaseRemoteConfig::FetchFloat(const std::string& key) {
    return parseDecimal(FetchString(key));
}

std::string ZivFirebaseRemoteConfig::FetchString(const std::string& key) { return platform::remoteConfig().text(key); }

void ZivFirebaseRemoteConfig::onAwake() { claimPersistentInstance(instance, this); }

void ZivFirebaseRemoteConfig::onStart() {
    links::analyticsReady.whenOpen(this, [this] { InitialiseRemoteConfig(); });
    invokeRepeating("TrySetValsOnce", kCheckSeconds, kCheckSeconds, [this] { TrySetValsOnce(); });
}

void ZivFirebaseRemoteConfig::InitialiseRemoteConfig() {
    seedUnlock(GameMode::School, 0, 0);
    seedUnlock(GameMode::Teacher, 15000, 25);
    seedUnlock(GameMode::Field, 30000, 50);
    seedUnlock(GameMode::VIP, 40000, 65);
    seedUnlock(GameMode::FREE_DRIVE, UnlockFreeDrive_Coins, UnlockFreeDrive_Levels);
    // Read back after seeding, so that a price or level count saved by an earlier run replaces the
    // built-in one.
    UnlockFreeDrive_Coins = keys::chapterPrice(GameMode::FREE_DRIVE, UnlockFreeDrive_Coins);
    UnlockFreeDrive_Levels = keys::chapterLevelsNeeded(GameMode::FREE_DRIVE, UnlockFreeDrive_Levels);

    FetchValues();
    OnFirebaseRemoteDataFetched.raise();
}

void ZivFirebaseRemoteConfig::FetchValues() {
    platform::remoteConfig().fetch(RemoteConfigCacheSeconds, [](bool succeeded) {
        // The reply can come much later, so it goes through the checked instance instead of a
        // captured this.
        if (instance) instance->FetchComplete(succeeded);
    });
}

void ZivFirebaseRemoteConfig::FetchComplete(bool succeeded) {
    if (!succeeded) return;
    platform::remoteConfig().activate([] {
        if (instance) instance->valsFetched_ = true;
    });
}

void ZivFirebaseRemoteConfig::TrySetValsOnce() {
    // The fetch may well end before the start-up controller has started the crates, which copy their shipped tables.
    if (!valsFetched_ || !links::startedUp.isOpen()) return;
    cancelInvoke("TrySetValsOnce");
    applyValues();
}

void ZivFirebaseRemoteConfig::applyValues() {
    applyAll(remoteKeys::general());
    applyUntilFailure(remoteKeys::chained());
    applyAll(remoteKeys::closing());
    links::fetchAlsoPlay();
    applyAll(remoteKeys::storePacks());
    OnFirebaseRemoteDataFetchedCompleted.raise();

    links::initialiseCrates();
    links::initBonusLevelData();
    // Set once crates and bonus levels have been started on the new values, and before
    // CheckUpdateScenario runs.
    isRemoteConfigDataReady = true;
    CheckUpdateScenario();
    applyAll(remoteKeys::afterUnlocks());
}

} // namespace kb
