/*
 * Plays the part of a phone's system on a desktop computer: disk space, links, permission prompts
 * and language. No prompt is drawn; the answer set beforehand comes back through replies_ after a
 * short delay. Links are checked against a list of allowed beginnings, recorded, and handed to the
 * desktop only when useDesktop_ is set.
 */
#include "platform/local/local_device.hpp"

#include "engine/core/log.hpp"
#include "platform/local/replies.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <thread>

namespace kb::platform {
namespace {

constexpr float kPromptSeconds = 0.2f;
constexpr std::uintmax_t kBytesPerMb = 1 << 20;

constexpr std::array<std::string_view, 4> kOpenableLinks = {"http://", "https://", Device::kStoreLink,
                                                            Device::kShareLink};

constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"ar", "Arabic"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},  {"el", "Greek"},
    {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},    {"fr", "French"},  {"he", "Hebrew"},
    {"hi", "Hindi"},     {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},
    {"ko", "Korean"},    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"pl", "Polish"},  {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sv", "Swedish"},    {"th", "Thai"},    {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

bool isOpenable(std::string_view address) {
    // Unsigned, because plain char may be signed, and the bytes of non-ASCII letters would then be
    // negative and count as control characters.
    const auto isControl = [](unsigned char letter) { return letter < ' '; };
    const auto begins = [&](std::string_view prefix) { return address.starts_with(prefix); };
    return std::ranges::any_of(kOpenableLinks, begins) && std::ranges::none_of(address, isControl);
}

/// The address is a single argument to the opener; no shell reads it.
void openOnDesktop(std::string address) {
    std::string opener = "xdg-open";
    // posix_spawnp() takes pointers to writable text and a list that ends in null, hence the local
    // string and the address taken by value.
    const std::array<char*, 3> arguments = {opener.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        Log::warn("Nothing on this computer can open {}", address);
        return;
    }
    // The child must be waited for, or it stays behind as a zombie; a detached thread does so
    // without holding up the game.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

} // namespace

std::string languageOfLocale(std::string_view locale) {
    // "pt_BR.UTF-8" becomes "pt" and so Portuguese. With no separator the whole name is looked up,
    // and one that is not listed, such as "C", gives English.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    const auto known = std::ranges::find(kLanguages, code, &std::pair<std::string_view, std::string_view>::first);
    return std::string(known == std::end(kLanguages) ? "English" : known->second);
}

LocalDevice::LocalDevice(std::string dataFolder, std::string serverUrl, bool useDesktop, Replies& replies)
    : dataFolder_(std::move(dataFolder)), serverUrl_(std::move(serverUrl)), useDesktop_(useDesktop), replies_(replies) {
}

std::int64_t LocalDevice::freeDiskMb() const {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::space(dataFolder_, error).available;
    // After an error the byte count means nothing, so the answer is 0. Otherwise it is whole
    // megabytes, rounded down, and at most freeDiskLimitMb_.
    return error ? 0 : std::min(freeDiskLimitMb_, static_cast<std::int64_t>(bytes / kBytesPerMb));
}

bool LocalDevice::openLink(std::string_view address) {
    const std::string link = address.starts_with('/') ? serverUrl_ + std::string(address) : std::string(address);
    if (!isOpenable(link)) {
        Log::warn("Refused to open the link {}", link);
        return false;
    }
    // Kept as the caller gave it, without the server's address, and only for links that passed the
    // check.
    openedLinks_.emplace_back(address);
    if (useDesktop_) openOnDesktop(link);
    return true;
}

void LocalDevice::requestPermission(Permission permission, std::function<void(PermissionAnswer)> done) {
    replies_.after(kPromptSeconds, [this, permission, done = std::move(done)] {
        if (permissionAnswer_ == PermissionAnswer::Granted) granted_.insert(permission);
        if (done) done(permissionAnswer_);
    });
}

void LocalDevice::requestTracking(std::function<void(TrackingStatus)> done) {
    // With no answer set, the request is left open and done is not called.
    if (!trackingAnswer_) return;
    replies_.after(kPromptSeconds, [this, done = std::move(done)] {
        // The set answer applies only while the status is undetermined; after that, requests
        // report the status already settled.
        if (trackingStatus_ == TrackingStatus::NotDetermined) trackingStatus_ = *trackingAnswer_;
        done(trackingStatus_);
    });
}

} // namespace kb::platform
