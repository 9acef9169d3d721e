/*
 * Grants a rating prompt if the device is online, and shows it at most once per grant. request()
 * has to be answered before launch() does anything.
 */
#include "platform/local/local_review.hpp"

#include "platform/device.hpp"
#include "platform/local/replies.hpp"
#include "platform/local/system_sheet.hpp"

#include <utility>

namespace kb::platform {
namespace {

constexpr float kAnswerSeconds = 0.2f;

} // namespace

void LocalReview::request(std::function<void(bool)> done) {
    replies_.after(kAnswerSeconds, [this, done = std::move(done)] {
        // The network is checked when the answer falls due, not when it is requested.
        granted_ = device_.online();
        done(granted_);
    });
}

void LocalReview::launch() {
    // Taking the grant clears it, so a second launch() shows nothing.
    if (std::exchange(granted_, false))
        showSystemSheet(ui::plain("Enjoying Kerbside?"), ui::plain("A rating helps other drivers to find the game."),
                        {{"Not now", {}, true}, {"Rate"}});
}

} // namespace kb::platform
