#pragma once

#include <condition_variable>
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
        NoLength,     ///< announces no length, to a length query or with the body
        Endless,      ///< announces no length with the body, and sends it over and over
        Trickle,      ///< announces no length with the body, and sends it a piece at a time, as `trickle` lets it
    };

    explicit UnreliableServer(std::string folder);
    ~UnreliableServer();

    const std::string& url() const { return url_; }
    /// For the next `downloads` downloads; those that touch length queries last until this is called again.
    void misbehave(Fault fault, int downloads = 1000);
    /// How often a file of that name has been asked for.
    int downloadsOf(const std::string& fileName);
    /// Lets a trickled body go on by one more piece: called once a frame, its pace is the game's clock, whatever the
    /// wall clock's.
    void trickle();

private:
    void answer(int connection);
    Fault takeFault(const std::string& path, bool isDownload);
    /// On a thread of its own, so that the server goes on answering. It ends by itself.
    void sendSlowly(int connection, std::string head, std::string body, Fault fault);

    std::string folder_;
    std::string url_;
    int listener_;
    std::vector<int> leftHanging_;
    std::vector<std::thread> senders_;
    std::mutex mutex_;
    Fault fault_ = Fault::None;
    int faultsLeft_ = 0;
    std::map<std::string, int> downloads_;
    std::condition_variable trickled_;
    int piecesLet_ = 0;
    bool closing_ = false;
    std::thread thread_;
};

} // namespace kb
