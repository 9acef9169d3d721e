/*
 * Keeps a player's sign-in and unlocked achievements in one text file, whose mere existence means
 * signed in. The constructor restores both from it, while signIn() and reportProgress() change
 * them in memory and rewrite the file through save(). Progress counts only once the player has
 * signed in.
 */
#include "platform/local/local_games_services.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "platform/device.hpp"
#include "platform/local/replies.hpp"
#include "platform/local/system_sheet.hpp"

namespace kb::platform {
namespace {

constexpr float kSignInSeconds = 0.3f;
constexpr double kComplete = 100;

// An id such as "first_win" is shown as "First win". The id must not be empty, because substr(1)
// throws on an empty string.
std::string titleOf(const std::string& id) { return toUpper(id.substr(0, 1)) + replaceAll(id.substr(1), "_", " "); }

} // namespace

LocalGamesServices::LocalGamesServices(const Device& device, Replies& replies)
    : device_(device), replies_(replies), path_(device.dataFolder() + "/achievements.txt") {
    const std::optional<std::string> account = readFile(path_);
    signedIn_ = account.has_value();
    unlocked_ = split(account.value_or(""), '\n');
    // An account with nothing unlocked is an empty file, and no blank entry from it may reach
    // titleOf().
    std::erase(unlocked_, "");
}

void LocalGamesServices::signIn(std::function<void(SignInStatus)> done) {
    replies_.after(kSignInSeconds, [this, done = std::move(done)] {
        if (!device_.online()) return done(SignInStatus::InternalError);
        signedIn_ = true;
        // Writes the file even with nothing unlocked, so that the next run finds the player signed
        // in.
        save();
        done(SignInStatus::Success);
    });
}

void LocalGamesServices::reportProgress(std::string_view achievementId, double percent) {
    // Partial progress is dropped, not stored: 99.5 leaves no trace, and 100 unlocks.
    if (!signedIn_ || percent < kComplete || achievementId.empty()) return;
    if (std::ranges::count(unlocked_, achievementId) > 0) return;
    unlocked_.emplace_back(achievementId);
    save();
}

void LocalGamesServices::showAchievements() {
    if (!signedIn_) return;
    std::vector<std::string> titles;
    for (const std::string& id : unlocked_) titles.push_back(titleOf(id));
    const std::string list = titles.empty() ? "Nothing yet. Keep driving!" : "Unlocked: " + join(titles, ", ");
    showSystemSheet(ui::plain("Achievements"), ui::plain(list), {{"Done", {}, true}});
}

void LocalGamesServices::save() const {
    if (!writeFileAtomically(path_, join(unlocked_, "\n"))) Log::warn("Cannot keep the achievements in {}", path_);
}

} // namespace kb::platform
