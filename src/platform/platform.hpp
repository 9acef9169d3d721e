#pragma once

#include "engine/core/engine.hpp"
#include "platform/local/curl_http.hpp"
#include "platform/local/local_ads.hpp"
#include "platform/local/local_analytics.hpp"
#include "platform/local/local_consent.hpp"
#include "platform/local/local_device.hpp"
#include "platform/local/local_games_services.hpp"
#include "platform/local/local_purchases.hpp"
#include "platform/local/local_push.hpp"
#include "platform/local/local_remote_config.hpp"
#include "platform/local/local_review.hpp"
#include "platform/local/local_server.hpp"
#include "platform/local/replies.hpp"
#include "platform/preferences.hpp"
#include "platform/profile_folder.hpp"
#include "platform/startup_error.hpp"

namespace kb::platform {

struct Options {
    /// Empty: the default, under the XDG data home.
    std::string profileFolder;
    /// Empty: start a server of our own on a free loopback port.
    std::string serverUrl;
    /// What that server serves. Empty: server/ beside the executable.
    std::string serverFolder;
    bool offline = false;
    /// For a stepped clock: each frame first waits for the requests in flight, and each wait for work in the background
    /// holds up its frame until it is done, so that a run is repeatable.
    bool waitForRequests = false;
    /// Hand links to the desktop's browser; otherwise they are only recorded.
    bool openLinks = false;
};

/// Owns the stand-ins for a phone's services, and delivers their answers at the start of each frame.
///
///     auto& services = engine.install<platform::Platform>(options);
///
/// The game sees only the interfaces, through `preferences()`, `http()`, `device()` and the like. The
/// stand-ins' own controls are for the program's owner: `main`, a test or the play-test runner.
class Platform final : public System {
public:
    /// Throws StartupError.
    explicit Platform(const Options& options);
    ~Platform() override;

    /// Throws if none is installed.
    static Platform& current();

    Preferences& preferences() { return preferences_; }
    LocalDevice& device() { return device_; }
    CurlHttp& http() { return http_; }
    LocalAnalytics& analytics() { return analytics_; }
    LocalRemoteConfig& remoteConfig() { return remoteConfig_; }
    LocalAds& ads() { return ads_; }
    LocalConsent& consent() { return consent_; }
    LocalPush& push() { return push_; }
    LocalGamesServices& gamesServices() { return gamesServices_; }
    LocalReview& review() { return review_; }
    LocalPurchases& purchases() { return purchases_; }

private:
    void beginFrame() override;

    bool waitForRequests_;
    ProfileFolder profile_;
    Preferences preferences_;
    std::unique_ptr<LocalServer> server_;
    std::string serverUrl_;
    Replies replies_;
    LocalDevice device_;
    CurlHttp http_;
    LocalAnalytics analytics_;
    LocalRemoteConfig remoteConfig_;
    LocalAds ads_;
    LocalConsent consent_;
    LocalPush push_;
    LocalGamesServices gamesServices_;
    LocalReview review_;
    LocalPurchases purchases_;
};

} // namespace kb::platform
