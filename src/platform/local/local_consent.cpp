/*
 * Answers consent requests after a short delay and keeps the player's choice as a string in a
 * file. update() settles the status, showFormIfRequired() puts up the sheet only when that status
 * is Required, and the sheet's buttons lead to record(). The saved string is also the sign that an
 * answer exists: empty means that there is none.
 */
#include "platform/local/local_consent.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "platform/device.hpp"
#include "platform/local/replies.hpp"
#include "platform/local/system_sheet.hpp"

#include <filesystem>

namespace kb::platform {
namespace {

constexpr float kAnswerSeconds = 0.2f;
const ConsentError kNoNetwork{.code = 2, .message = "No network connection"};

// 2878 is the ad-mediation provider: among those consented to, or only among those disclosed.
constexpr const char* kConsented = "2~2878~dv.";
constexpr const char* kDeclined = "2~~dv.2878";

} // namespace

LocalConsent::LocalConsent(const Device& device, Replies& replies)
    : device_(device), replies_(replies), path_(device.dataFolder() + "/consent.txt"),
      additionalConsent_(readFile(path_).value_or("")) {
    // A saved answer counts at once, before any update().
    if (!additionalConsent_.empty()) status_ = ConsentStatus::Obtained;
}

void LocalConsent::update(const ConsentRequest& request, Done done) {
    if (unresponsive_) return;
    // Worked out now, because the request is only a reference and may be gone when the reply
    // comes. Both conditions must hold, and the test id matches only in capitals.
    const bool regulated = request.debugGeographyEea && request.testDeviceId == toUpper(device_.uniqueId());
    replies_.after(kAnswerSeconds, [this, regulated, done = std::move(done)] {
        // Offline, the status stays as it was, so an answer from an earlier run still allows ads.
        if (!device_.online()) return done(kNoNetwork);
        if (!regulated)
            status_ = ConsentStatus::NotRequired;
        else
            status_ = additionalConsent_.empty() ? ConsentStatus::Required : ConsentStatus::Obtained;
        done(std::nullopt);
    });
}

void LocalConsent::showFormIfRequired(Done done) {
    const auto answer = [this, done](bool consented) {
        return [=, this] {
            record(consented);
            done(std::nullopt);
        };
    };
    replies_.after(0, [this, done, answer] {
        if (status_ != ConsentStatus::Required) return done(std::nullopt);
        showSystemSheet(ui::plain("Your privacy choice"),
                        ui::plain("May the ads in this game use your personal data, so that they suit you better? "
                                  "You will see as many ads either way."),
                        {{"Do not consent", answer(false)}, {"Consent", answer(true)}});
    });
}

bool LocalConsent::canRequestAds() const {
    // Obtained covers a refusal too: it means that the player has answered, not agreed.
    return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

void LocalConsent::reset() {
    status_ = ConsentStatus::Unknown;
    additionalConsent_.clear();
    std::error_code error;
    // A file that does not exist is no error here, so resetting twice gives no warning.
    std::filesystem::remove(path_, error);
    if (error) Log::warn("Cannot forget the consent answer in {}: {}", path_, error.message());
}

void LocalConsent::record(bool consented) {
    // The status changes even if the write below fails; the answer then holds for this run.
    status_ = ConsentStatus::Obtained;
    additionalConsent_ = consented ? kConsented : kDeclined;
    if (!writeFileAtomically(path_, additionalConsent_)) Log::warn("Cannot keep the consent answer in {}", path_);
}

} // namespace kb::platform
