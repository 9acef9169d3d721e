/*
 * Gives the content tests a fixture that runs the game's scenes and dialogs against a local server
 * and a profile folder of their own. The constructor copies the shipped packs into the server's
 * folder, so that a test can damage them there, and sets the download speed by the size of the
 * chapters' pack. Tests change the loaded configuration, start a download through the facade, and
 * follow it by the dialog in front and the two counters.
 */
#pragma once

#include "engine/assets/archive.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/content/bundles/asset_handler.hpp"
#include "game/content/downloader/download_manager.hpp"
#include "kits/dialogs/dialog.hpp"
#include "scenes/content/content.hpp"
#include "scenes/scenes.hpp"
#include "support/fingers.hpp"
#include "support/platform_test.hpp"
#include "unreliable_server.hpp"

#include <filesystem>

namespace kb {

/// A base of its own, so that the server outlives the engine.
struct ContentTestServer : PlatformTestFolders {
    UnreliableServer server{serverFolder.path()};
};

/// The game's real packs and dialogs against a server that can misbehave. Each download lasts about two seconds.
class ContentTest : protected ContentTestServer, public EngineTest {
protected:
    using Facade = AssetBundleDownloadManager;
    using ServerFault = UnreliableServer::Fault;

    ContentTest() {
        std::filesystem::copy(installFolder() + "/server", serverFolder.path(),
                              std::filesystem::copy_options::recursive);
        scenes::registerAll();
        scenes::addContentObjects(SceneManager::active());
        paceFor("chapters");
    }

    static content::AssetHandler& handler() { return content::AssetHandler::Instance(); }
    static content::DownloadConfig& downloadConfig() {
        return *Resources::load<content::DownloadConfig>(content::DownloadConfig::ResourcePath);
    }
    static content::AssetHandlerConfig& handlerConfig() {
        return *Resources::load<content::AssetHandlerConfig>("Android/Configs/AssetHandlerConfig");
    }

    static std::string addressOf(const std::string& pack) { return Facade::AssetBundleURL + ("android/" + pack); }
    std::string onServer(const std::string& pack) const { return serverFolder.path() + addressOf(pack); }
    std::string inCache(const std::string& pack) const { return profile / ("Ziv/" + pack); }
    // Half the file's size per second makes two seconds. The size is read now, so call this again
    // after resizing the pack.
    void paceFor(const std::string& pack) {
        services.http().setDownloadSpeed(static_cast<double>(std::filesystem::file_size(onServer(pack))) / 2);
    }

    /// Has the game fetch this manifest in place of the shipped one.
    void serveManifest(const std::string& text) {
        // Without this the text written below would not be asked for.
        handlerConfig().manifestLocation = content::Locations::REMOTE;
        Archive::write(onServer("Android"), {{"AssetBundleManifest.json", text}});
    }
    void initialise() {
        Facade::instance->Init();
        // A failed ASSERT leaves just this function; the calling test runs on.
        ASSERT_TRUE(runUntil(Facade::IsInitialised, 10));
    }

    /// The template's name of the dialog in front, or "".
    static std::string dialog() {
        const std::string name = Dialogs::top() ? Dialogs::top()->object().name() : "";
        // Cuts a suffix such as "(Clone)"; with no bracket, find gives npos and the whole name
        // stays.
        return name.substr(0, name.find('('));
    }
    // Fails nothing by itself, so the result must be checked. An empty name waits until no dialog
    // is left.
    [[nodiscard]] bool shows(const std::string& name, double withinSeconds = 10) {
        return runUntil([&] { return dialog() == name; }, withinSeconds);
    }
    /// Lets the dialog pop in first.
    void answer(const std::string& button) {
        runSeconds(0.4);
        tapWidget(button);
    }

    platform::Platform& services = engine.install<platform::Platform>(
        platform::Options{.profileFolder = profile.path(), .serverUrl = server.url(), .waitForRequests = true});
    // Neither counter is reset within a test, so a check sees the total since the test began.
    int completions = 0;
    int failures = 0;
    const Facade::Callback completed = [this] { ++completions; };
    const Facade::Callback failed = [this] { ++failures; };
};

} // namespace kb
