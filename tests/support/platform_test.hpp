#pragma once

#include "platform/platform.hpp"
#include "support/engine_test.hpp"
#include "support/temporary_folder.hpp"

namespace kb {

/// A base of its own, so that the folders outlive the engine and the platform in it.
struct PlatformTestFolders {
    TemporaryFolder profile;
    TemporaryFolder serverFolder;
};

/// An engine with the platform on a fresh profile. Each frame waits for the requests in flight.
class PlatformTest : protected PlatformTestFolders, public EngineTest {
protected:
    /// The server starts with the game's own files, which `serve` and `stopServing` change for this test.
    PlatformTest();
    /// For a test that puts files in the profile before the game opens it.
    explicit PlatformTest(const std::function<void(const TemporaryFolder& profile)>& prepare);

    void serve(const std::string& path, std::string_view bytes);
    void stopServing(const std::string& path);

    /// The analytics events so far, each as "name first=1 second=two"; all of them, or those of one name.
    std::vector<std::string> loggedEvents(std::string_view name = {}) const;
    /// The last of them, or "none logged", so that a check of it fails rather than reading past the end.
    std::string lastLoggedEvent(std::string_view name) const;

    platform::Platform& services;
};

} // namespace kb
