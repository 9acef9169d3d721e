#pragma once

#include "game/data/named_enum.hpp"

#include <string>

namespace kb::content {

KB_NAMED_ENUM(RequestProviderType, HTTPCLIENT, WEBREQUEST)

/// The downloader's settings. An address is a path on the game's server.
struct DownloadConfig {
    static constexpr auto ResourcePath = "Configs/DownloadConfig";

    bool useLocalHostUrl = false;
    RequestProviderType requestProvider = RequestProviderType::HTTPCLIENT;
    std::string remoteBaseURL = "/content/downloadTest";
    std::string localHostBaseURL = "/";
    /// The folder of the files that ship with the game.
    std::string clientPath;
    std::string relativeDownloadPath;
    /// Carry on from what an earlier try left; only the provider without a transport of its own does.
    bool isResumable = true;
    /// Seconds without progress after which a transfer counts as stuck.
    int progressCheckInterval = 15;
    /// Seconds for one attempt.
    int requestTimeout = 60;
    int retryCount = 3;
    std::string CacheFolderName = "Ziv";
    bool isLogOn = false;

    bool IsResumable() const { return requestProvider == RequestProviderType::HTTPCLIENT && isResumable; }
    const std::string& baseURL() const { return useLocalHostUrl ? localHostBaseURL : remoteBaseURL; }
    std::string GetDownloadURL(bool isFileLocal) const;
    std::string addressOf(const std::string& relativeFilePath, bool isFileLocal = false) const;
};

/// With one "/" between them; a `second` that begins with one replaces `first`.
std::string joinPaths(const std::string& first, const std::string& second);

} // namespace kb::content
