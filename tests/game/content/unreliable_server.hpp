#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kb {

/// A web server on loopback that serves a folder, and misbehaves when told to.
class UnreliableServer {
public:
    enum class Fault {
        None,
        NotFound,
        ServerError,
        Stall,        ///< half of the body, then silence
        Cut,          ///< half of the body, then it hangs up
        SilentOnHead, ///< never answers a length query
        HugeLength,   ///< answers a length query with more than any disk holds
    };

    explicit UnreliableServer(std::string folder);
    ~UnreliableServer();

    const std::string& url() const { return url_; }
    /// For the next `downloads` downloads; the last two faults last until this is called again.
    void misbehave(Fault fault, int downloads = 1000);
    /// How often a file of that name has been asked for.
    int downloadsOf(const std::string& fileName);

private:
    void answer(int connection);
    Fault takeFault(const std::string& path, bool isDownload);

    std::string folder_;
    std::string url_;
    int listener_;
    std::vector<int> leftHanging_;
    std::mutex mutex_;
    Fault fault_ = Fault::None;
    int faultsLeft_ = 0;
    std::map<std::string, int> downloads_;
    std::thread thread_;
};

} // namespace kb
