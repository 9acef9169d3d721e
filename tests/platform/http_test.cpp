/*
 * Exercises requests and downloads against the platform's local server, and time limits against a
 * bare socket. A request is a handle that is not done when it is returned and gets its result
 * while frames run, so the tests start it, let time pass and then look at it. Downloads are slowed
 * to a known speed so that their state partway can be calculated.
 */
#include "engine/core/assets.hpp"
#include "engine/core/time.hpp"
#include "support/platform_test.hpp"

#include <arpa/inet.h>
#include <gmock/gmock.h>

#include <filesystem>

namespace kb::platform {
namespace {

class HttpTest : public PlatformTest {
protected:
    // Insists that the request is still open on entry, so even an address that is refused at once
    // must report its error later, not from within the call. Returns a copy, as the argument is
    // often a temporary.
    HttpRequest completed(const HttpRequest& request) {
        EXPECT_FALSE(request.done());
        EXPECT_TRUE(runUntil([&] { return request.done(); }));
        return request;
    }

    static constexpr DownloadLimits kAnyLength{1 << 30, 1 << 30};
    // At the 100,000 bytes per second set below, these 300,000 bytes take 3 s.
    const std::string pack = std::string(300'000, 'p');
    const std::string target = profile / "packs/city";
};

TEST_F(HttpTest, GetsHeadsAndPostsAnswerOnTheNextFrame) {
    serve("/hello.txt", "hello");
    const HttpRequest get = http().get(http().serverUrl() + "/hello.txt");
    const HttpRequest head = http().head("/hello.txt");
    // The value holds an ampersand, a space and a line break, which must be escaped to keep the
    // fields apart and the stored form on one line.
    const HttpRequest post = http().postForm("/feedback/submit", {{"feedback", "a&b c\n"}, {"v", "8.0"}});
    const HttpRequest time = http().get("/api/json/est/now");
    runFrames();

    EXPECT_EQ(get.body(), "hello");
    EXPECT_EQ(head.contentLength(), 5);
    EXPECT_EQ(head.body(), "");
    EXPECT_TRUE(post.ok());
    EXPECT_EQ(readFile(profile / "feedback.txt"), "feedback=a%26b%20c%0A&v=8.0\n");
    EXPECT_EQ(Json::parse(time.body(), "time")["currentDateTime"].asText(), "2025-06-02T05:00:00.033-05:00");
}

TEST_F(HttpTest, ReachesNothingButTheServersFolder) {
    // The file really exists, so the refusals below cannot be put down to it being absent.
    writeFileAtomically(profile / "secret", "secret");
    // The escaped dots stand for the parent folder, and the profile's own name then leads back
    // down to the file.
    const std::string escape = "/%2e%2e/" + std::filesystem::path(profile.path()).filename().string() + "/secret";
    // The first two addresses are answered with an error status, while the others must fail as
    // network errors. In the one with "@", the server's address becomes the user part of the URL
    // and example.com the host, so comparing only the beginning would not be enough.
    const std::pair<std::string, HttpError> cases[] = {
        {"/missing.json", HttpError::Status},
        {escape, HttpError::Status},
        {"file://" + profile / "secret", HttpError::Network},
        {"http://example.com/", HttpError::Network},
        {http().serverUrl() + "@example.com/", HttpError::Network},
        {"", HttpError::Network},
    };
    for (const auto& [address, error] : cases) EXPECT_EQ(completed(http().get(address)).error(), error) << address;
}

TEST_F(HttpTest, ADownloadAdvancesWithTheClockAndAppearsWhole) {
    serve("/pack", pack);
    services.http().setDownloadSpeed(100'000);
    // The length that the answer announces counts for more than the one that was expected.
    const HttpRequest request = http().download("/pack", target, {1, 1 << 30});

    runSeconds(1.5);
    // After 1.5 s, 150,000 of 300,000 bytes have come. Measured against the expected length of 1,
    // progress would not be a half.
    EXPECT_NEAR(request.progress(), 0.5f, 0.001f);
    EXPECT_FALSE(readFile(target));
    EXPECT_TRUE(completed(request).ok());
    EXPECT_EQ(readFile(target), pack);
}

TEST_F(HttpTest, ASlowDownloadThatKeepsComingIsNotTimedOut) {
    serve("/pack", pack);
    services.http().setDownloadSpeed(100'000);
    // The download takes 3 s with a timeout of 1 s, so the limit has to apply to silence and not
    // to the whole transfer.
    const HttpRequest request = http().download("/pack", target, kAnyLength, 1);
    EXPECT_TRUE(completed(request).ok()) << request.errorText();
    EXPECT_EQ(readFile(target), pack);
}

TEST_F(HttpTest, AFailedDownloadLeavesNoFile) {
    serve("/pack", pack);
    services.http().setDownloadSpeed(100'000);
    EXPECT_EQ(completed(http().download("/missing", target, kAnyLength)).error(), HttpError::Status);
    const auto length = static_cast<std::int64_t>(pack.size());
    // The second number is the most that may be stored, here one byte less than the pack.
    EXPECT_EQ(completed(http().download("/pack", target, {length, length - 1})).error(), HttpError::Disk);
    EXPECT_EQ(completed(http().download("/pack", profile / "lock/city", kAnyLength)).error(), HttpError::Disk);

    const HttpRequest aborted = http().download("/pack", target, kAnyLength);
    const HttpRequest cutOff = http().download("/pack", target, kAnyLength);
    // Both downloads are now about a third through, so there is partial data to clean up when they
    // fail.
    runSeconds(1);
    aborted.abort();
    EXPECT_EQ(completed(aborted).error(), HttpError::Aborted);
    services.device().setOnline(false);
    EXPECT_EQ(completed(cutOff).error(), HttpError::Network);

    // The folder remains but must be empty: neither the target nor a partial file may be left.
    EXPECT_TRUE(std::filesystem::is_empty(profile / "packs"));
}

TEST_F(HttpTest, AServerThatIsSilentTimesOutAndOneThatIsGoneFails) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system pick a free one; getsockname reads it back for the
    // client's address.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    // Connections succeed because the system completes them for a listening socket, but nothing
    // ever accepts or answers them.
    ASSERT_EQ(listen(listener, 1), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    CurlHttp client("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), device());

    const HttpRequest unanswered = client.get("/", 0.1f);
    const HttpRequest unfed = client.download("/", target, kAnyLength, 0.1f);
    // One call must see both requests finished, although its step of 0.01 is shorter than their
    // timeouts of 0.1.
    client.advance(0.01f, true);
    EXPECT_EQ(unanswered.error(), HttpError::TimedOut);
    EXPECT_EQ(unfed.error(), HttpError::TimedOut);

    close(listener);
    // With the listener closed the connection is refused. The long timeout makes sure that this is
    // not mistaken for silence.
    const HttpRequest refused = client.get("/", 10);
    client.advance(0.01f, true);
    EXPECT_EQ(refused.error(), HttpError::Network);
}

} // namespace
} // namespace kb::platform
