#pragma once

#include "platform/http.hpp"

namespace kb::platform {

class Device;

/// The web client, on libcurl. It has no thread: transfers move when the frame calls advance().
///
/// A download is handed to the game no faster than a phone's connection would carry it, measured on the
/// game's clock. So its progress can be watched, and a stepped run sees the same progress every time.
class CurlHttp final : public Http {
public:
    static constexpr double kDefaultBytesPerSecond = 2'000'000;

    CurlHttp(std::string serverUrl, const Device& device);
    ~CurlHttp() override;

    HttpRequest get(std::string_view address, float timeoutSeconds) override;
    HttpRequest head(std::string_view address, float timeoutSeconds) override;
    HttpRequest postForm(std::string_view address, const FormFields& fields, float timeoutSeconds) override;
    HttpRequest download(std::string_view address, const std::string& path, DownloadLimits limits,
                         float timeoutSeconds) override;
    const std::string& serverUrl() const override { return serverUrl_; }

    void setDownloadSpeed(double bytesPerSecond) { bytesPerSecond_ = bytesPerSecond; }

    /// Moves the transfers on by one frame and tells their handles. With `wait`, it first blocks until each
    /// request has been answered and each download has the bytes that are due by now.
    void advance(float seconds, bool wait);

private:
    struct Transfer;

    Transfer& begin(std::string_view address, float timeoutSeconds);
    bool draftInUse(const Transfer& transfer) const;
    void perform();
    void waitForServer();
    void publish(Transfer& transfer);

    std::string serverUrl_;
    const Device& device_;
    double bytesPerSecond_ = kDefaultBytesPerSecond;
    std::unique_ptr<void, void (*)(void*)> multi_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace kb::platform
