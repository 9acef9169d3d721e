/*
 * Builds the local services around one profile, wires them together and moves them on once a
 * frame. They talk to the server at the given address, or to one started here if there is none.
 * The free functions at the end reach the services through the Platform installed in the engine.
 */
#include "platform/platform.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/background.hpp"
#include "engine/core/time.hpp"

namespace kb::platform {
namespace {

// Null means that the options name a server, and then serverUrl_ comes from them.
std::unique_ptr<LocalServer> startServer(const Options& options, const ProfileFolder& profile) {
    if (!options.serverUrl.empty()) return nullptr;
    const std::string folder = options.serverFolder.empty() ? installFolder() + "/server" : options.serverFolder;
    return std::make_unique<LocalServer>(folder, profile.path() + "/feedback.txt");
}

std::string checkedServerUrl(std::string url) {
    while (url.ends_with('/')) url.pop_back();
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        throw StartupError("the server's address must begin with http:// or https:// and name a host");
    return url;
}

} // namespace

// Later members take earlier ones as arguments: the server needs the profile, serverUrl_ needs the
// server, and the services need the device. Members are initialised in the order of their
// declaration, so the class must declare them in a matching order.
Platform::Platform(const Options& options)
    : waitForRequests_(options.waitForRequests), profile_(options.profileFolder), preferences_(profile_.path()),
      server_(startServer(options, profile_)),
      serverUrl_(server_ ? server_->url() : checkedServerUrl(options.serverUrl)),
      device_(profile_.path(), serverUrl_, options.openLinks, replies_), http_(serverUrl_, device_),
      analytics_(profile_.path(), replies_), remoteConfig_(profile_.path(), http_, replies_), ads_(device_, replies_),
      consent_(device_, replies_), push_(replies_), gamesServices_(device_, replies_), review_(device_, replies_),
      purchases_(device_, replies_) {
    device_.setOnline(!options.offline);
    // This setting is static and outlives the object, so the destructor turns it off again.
    if (waitForRequests_) Background::setStepped(true);
}

Platform::~Platform() {
    if (waitForRequests_) Background::setStepped(false);
}

Platform& Platform::current() {
    Platform* const installed = Engine::findSystem<Platform>();
    // Throws instead of returning null, so the accessors below can hand out references unchecked.
    if (!installed) throw std::logic_error("no platform is installed in the engine");
    return *installed;
}

void Platform::beginFrame() {
    // Unscaled time, so replies still arrive while the game's time is slowed or stopped.
    const float seconds = Time::unscaledDeltaTime();
    if (server_) server_->setTime(Clock::utcNow().time_since_epoch().count());
    // Requests advance before the replies that poll them, so one that finishes in this frame can
    // be answered in it.
    http_.advance(seconds, waitForRequests_);
    ads_.advance(seconds);
    replies_.advance(seconds);
}

Preferences& preferences() { return Platform::current().preferences(); }
Device& device() { return Platform::current().device(); }
Http& http() { return Platform::current().http(); }
Analytics& analytics() { return Platform::current().analytics(); }
RemoteConfig& remoteConfig() { return Platform::current().remoteConfig(); }
Ads& ads() { return Platform::current().ads(); }
Consent& consent() { return Platform::current().consent(); }
Push& push() { return Platform::current().push(); }
GamesServices& gamesServices() { return Platform::current().gamesServices(); }
Review& review() { return Platform::current().review(); }
Purchases& purchases() { return Platform::current().purchases(); }

} // namespace kb::platform
