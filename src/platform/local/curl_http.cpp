/*
 * Runs the game's web requests on one curl multi handle, stepped by the game's clock. Each request
 * is a Transfer, which owns the curl handle and shares an HttpState with the game's handles.
 * Starting one only sets it up: advance() spends the frame's time, lets curl move bytes,
 * optionally waits for the server, then publishes to the states and drops what is done. An outcome
 * found by curl or at the start is held in the Transfer until publish() hands it over, so nothing
 * ends outside advance().
 */
#include "platform/local/curl_http.hpp"

#include "platform/device.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

namespace kb::platform {
namespace {

using namespace std::chrono_literals;
using WallClock = std::chrono::steady_clock;

constexpr std::int64_t kMaxBodyBytes = 32 << 20;
constexpr int kPollMilliseconds = 5;
constexpr long kFirstFailureStatus = 300; // redirects are not followed: they could lead anywhere

/// How long a stepped frame waits for a download that has gone quiet. After that the clock runs on, so
/// that the game can notice the stall.
constexpr auto kDownloadPatience = 2s;

// Fields a = "1 2" and b = "" give "a=1%202&b=": a space is written as %20, and an empty value
// keeps its name.
std::string encodeForm(const FormFields& fields) {
    std::string form;
    for (const auto& [name, value] : fields)
        form += fmt::format("{}{}={}", form.empty() ? "" : "&", urlEncode(name), urlEncode(value));
    return form;
}

struct Outcome {
    HttpError error = HttpError::None;
    std::string text;
};

const Outcome kTimedOut{HttpError::TimedOut, "Request timeout"};
const Outcome kAborted{HttpError::Aborted, "Request aborted"};
const Outcome kOffline{HttpError::Network, "No network connection"};
const Outcome kCannotWrite{HttpError::Disk, "Cannot write the file"};
const Outcome kTooLong{HttpError::TooLong, "The body is longer than expected"};
const Outcome kNoRoom{HttpError::Disk, "No room on the disk"};

} // namespace

struct CurlHttp::Transfer {
    explicit Transfer(CURLM* multi) : multi(multi) {}

    ~Transfer() {
        // The handle leaves the multi handle before it is freed, as curl requires. This also cuts
        // short a transfer that was aborted or timed out.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        std::error_code ignored;
        // After a success the draft has been renamed and there is nothing to remove; after a
        // failure this clears the partial file.
        if (isDownload()) std::filesystem::remove(draftPath, ignored);
    }

    bool isDownload() const { return !path.empty(); }

    // Curl's write callback; the ignored argument is a size that is always 1. Returning less than
    // count makes curl end the transfer with CURLE_WRITE_ERROR, whose cause classify() then works
    // out from the counts.
    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.lastHeard = WallClock::now();
        transfer.received += static_cast<std::int64_t>(count);
        // Tested before writing, so the piece that crosses the limit is dropped whole. It still
        // counts in received, which is how classify() recognises the overrun.
        if (transfer.received > transfer.mostBytes()) return 0;
        if (transfer.isDownload()) return transfer.file.write(bytes, static_cast<std::streamsize>(count)) ? count : 0;
        transfer.body.append(bytes, count);
        return count;
    }

    Outcome classify(CURLcode result) const {
        // The status goes first, so a 404 is reported as such even if its body also broke a limit.
        // With no answer the status is 0 and curl's result decides.
        if (status() >= kFirstFailureStatus) return {HttpError::Status, fmt::format("HTTP status {}", status())};
        if (result == CURLE_OK) return {};
        if (result == CURLE_OPERATION_TIMEDOUT) return kTimedOut;
        // Room is tested before length, as mostBytes() is the smaller of the two. With 100
        // expected and room for 60, 70 bytes mean no room; with room for 500, 120 bytes are too
        // long.
        if (result == CURLE_WRITE_ERROR && isDownload() && received > limits.room) return kNoRoom;
        if (result == CURLE_WRITE_ERROR && received > mostBytes()) return kTooLong;
        if (result == CURLE_WRITE_ERROR && isDownload()) return kCannotWrite;
        return {HttpError::Network, curl_easy_strerror(result)};
    }

    long status() const {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    std::int64_t contentLength() const {
        curl_off_t length = 0;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // Curl gives -1 for an unknown length, which becomes the 0 that HttpState uses for it.
        return std::max<curl_off_t>(length, 0);
    }

    /// The answer's own length where it announces one, at which curl stops by itself; else the one expected. Never
    /// more than the room.
    std::int64_t mostBytes() const {
        const std::int64_t announced = contentLength();
        return std::min(announced > 0 ? announced : limits.unannounced, limits.room);
    }

    /// The bytes that the game may know of.
    std::int64_t delivered() const {
        // A download is shown no faster than its simulated speed: at 1000 bytes a second, half a
        // second after the start the game sees 500 bytes even if 800 have come.
        return isDownload() ? std::min(received, static_cast<std::int64_t>(bytesDue)) : received;
    }

    // True while a waiting frame should hold for the server: an ordinary request until it has an
    // outcome, a download until it is ahead of the bytes due or has been quiet too long.
    bool keepsClockWaiting() const {
        if (outcome || state->abortWanted) return false;
        if (!isDownload()) return true;
        return static_cast<double>(received) <= bytesDue && WallClock::now() - lastHeard < kDownloadPatience;
    }

    bool moveFileIntoPlace() {
        // Closing flushes the last bytes, and a failure there marks the stream, so an incomplete
        // draft is not renamed.
        file.close();
        std::error_code error;
        if (file) std::filesystem::rename(draftPath, path, error);
        return file && !error;
    }

    void finish(Outcome ending) {
        // A download counts as a success only once its file is in place, so this comes before the
        // state is filled in.
        if (ending.error == HttpError::None && isDownload() && !moveFileIntoPlace()) ending = kCannotWrite;
        state->done = true;
        state->error = ending.error;
        state->errorText = std::move(ending.text);
        state->status = static_cast<int>(status());
        state->body = std::move(body);
    }

    CURLM* multi;
    CURL* easy = curl_easy_init();
    std::shared_ptr<HttpState> state = std::make_shared<HttpState>();
    std::optional<Outcome> outcome;
    float timeoutSeconds = 0;
    /// A download's clock starts again whenever bytes reach the game.
    float secondsLeft = 0;

    std::string body;
    std::int64_t received = 0;
    // The limits of an ordinary request; download() puts the caller's in their place.
    DownloadLimits limits{kMaxBodyBytes, kMaxBodyBytes};

    std::string path;
    std::string draftPath;
    std::ofstream file;
    double bytesDue = 0;
    WallClock::time_point lastHeard = WallClock::now();
};

CurlHttp::CurlHttp(std::string serverUrl, const Device& device)
    : serverUrl_(std::move(serverUrl)), device_(device),
      multi_(curl_multi_init(), [](void* multi) { curl_multi_cleanup(multi); }) {}

// Defined here because destroying the transfers needs the whole of Transfer, which the header only
// declares.
CurlHttp::~CurlHttp() = default;

CurlHttp::Transfer& CurlHttp::begin(std::string_view address, float timeoutSeconds) {
    if (timeoutSeconds <= 0) timeoutSeconds = kDefaultTimeoutSeconds;
    // Each Transfer has its own allocation, so the pointer given to curl below stays valid as the
    // list grows.
    Transfer& transfer = *transfers_.emplace_back(std::make_unique<Transfer>(multi_.get()));
    transfer.timeoutSeconds = timeoutSeconds;
    transfer.secondsLeft = timeoutSeconds;

    const std::string url = address.starts_with('/') ? serverUrl_ + std::string(address) : std::string(address);
    // The slash matters: without it, a server at port 4012 would also match an address at port
    // 40123. A refused request never joins the multi handle and ends at the next advance().
    if (!url.starts_with(serverUrl_ + '/')) {
        transfer.outcome = {HttpError::Network, "Not an address on the game's server"};
    } else if (!device_.online()) {
        transfer.outcome = kOffline;
    } else {
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // An empty proxy makes curl ignore any set in the environment.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        // Curl does nothing with it until perform(), so the callers can still set options after
        // this returns.
        curl_multi_add_handle(multi_.get(), easy);
    }
    return transfer;
}

HttpRequest CurlHttp::get(std::string_view address, float timeoutSeconds) {
    return HttpRequest(begin(address, timeoutSeconds).state);
}

HttpRequest CurlHttp::head(std::string_view address, float timeoutSeconds) {
    Transfer& transfer = begin(address, timeoutSeconds);
    curl_easy_setopt(transfer.easy, CURLOPT_NOBODY, 1L);
    return HttpRequest(transfer.state);
}

HttpRequest CurlHttp::postForm(std::string_view address, const FormFields& fields, float timeoutSeconds) {
    Transfer& transfer = begin(address, timeoutSeconds);
    // Curl must copy the form, since the string dies with this statement. It measures it by its
    // terminating zero, which is sound as urlEncode() turns zero bytes into %00.
    curl_easy_setopt(transfer.easy, CURLOPT_COPYPOSTFIELDS, encodeForm(fields).c_str());
    return HttpRequest(transfer.state);
}

HttpRequest CurlHttp::download(std::string_view address, const std::string& path, DownloadLimits limits,
                               float timeoutSeconds) {
    Transfer& transfer = begin(address, timeoutSeconds);
    // The path is still empty here, so a refused download creates no folder and has no draft to
    // remove.
    if (transfer.outcome) return HttpRequest(transfer.state);

    transfer.limits = limits;
    // In place of a limit on the whole transfer: one that has gone quiet for the time-out.
    const long quietSeconds = std::max(1L, std::lround(transfer.timeoutSeconds));
    curl_easy_setopt(transfer.easy, CURLOPT_TIMEOUT_MS, 0L);
    curl_easy_setopt(transfer.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.timeoutSeconds * 1000));
    curl_easy_setopt(transfer.easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_LOW_SPEED_TIME, quietSeconds);

    // A retry can start before the attempt that it replaces has been cleared away.
    transfer.path = path;
    // An empty name forces the first pass, which tries ".partial-1"; the number rises while
    // another transfer holds that draft. Two transfers sharing one would mix their bytes, and the
    // first to go would delete the other's.
    for (int number = 1; transfer.draftPath.empty() || draftInUse(transfer); ++number)
        transfer.draftPath = fmt::format("{}.partial-{}", path, number);

    std::error_code ignored;
    // A failure here shows up when the draft cannot be opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    transfer.file.open(transfer.draftPath, std::ios::binary);
    if (!transfer.file) transfer.outcome = kCannotWrite;
    return HttpRequest(transfer.state);
}

bool CurlHttp::draftInUse(const Transfer& transfer) const {
    return std::ranges::any_of(transfers_, [&](const auto& other) {
        return other.get() != &transfer && other->draftPath == transfer.draftPath;
    });
}

void CurlHttp::advance(float seconds, bool wait) {
    if (transfers_.empty()) return;
    // Time is charged before the network runs, because waitForServer() compares what has arrived
    // with the bytes due by this frame.
    for (const auto& transfer : transfers_) {
        transfer->secondsLeft -= seconds;
        transfer->bytesDue += bytesPerSecond_ * seconds;
    }
    if (device_.online()) {
        perform();
        if (wait) waitForServer();
    }
    for (const auto& transfer : transfers_) publish(*transfer);
    std::erase_if(transfers_, [](const auto& transfer) { return transfer->state->done; });
}

void CurlHttp::perform() {
    int count = 0;
    curl_multi_perform(multi_.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
        for (const auto& transfer : transfers_) {
            // An outcome already set stands, such as a draft that could not be opened.
            if (transfer->easy == message->easy_handle && !transfer->outcome)
                transfer->outcome = transfer->classify(message->data.result);
        }
    }
}

void CurlHttp::waitForServer() {
    while (std::ranges::any_of(transfers_, &Transfer::keepsClockWaiting)) {
        // Sleeps until there is traffic or a few milliseconds pass, so that the loop does not spin
        // and quiet downloads are looked at again.
        curl_multi_poll(multi_.get(), nullptr, 0, kPollMilliseconds, nullptr);
        perform();
    }
}

void CurlHttp::publish(Transfer& transfer) {
    transfer.state->contentLength = transfer.contentLength();
    // Progress is measured by what the game is shown, so bytes held back by the simulated speed do
    // not restart the clock until they are delivered.
    if (transfer.isDownload() && transfer.delivered() > transfer.state->bytesReceived)
        transfer.secondsLeft = transfer.timeoutSeconds;
    transfer.state->bytesReceived = transfer.delivered();

    // The order decides between endings that fall in one frame: an abort beats everything, and a
    // finished transfer beats the time-out. An outcome waits until all received bytes are
    // delivered, so a download that curl has completed stays open while its simulated speed
    // catches up.
    if (transfer.state->abortWanted)
        transfer.finish(kAborted);
    else if (!device_.online())
        transfer.finish(kOffline);
    else if (transfer.outcome && transfer.delivered() == transfer.received)
        transfer.finish(*transfer.outcome);
    else if (transfer.secondsLeft <= 0)
        transfer.finish(kTimedOut);
}

} // namespace kb::platform
