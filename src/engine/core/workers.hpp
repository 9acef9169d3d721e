#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kb {

/// A few threads that share out independent pieces of one job with the thread that asks for it, which waits until
/// every piece is done. Meant for short jobs many times a frame: the threads are made once and sleep in between.
class Workers {
public:
    /// Starts `threads` threads besides the caller's; with none, every job runs on the caller's thread alone.
    explicit Workers(std::size_t threads);
    /// Joins the threads; no job may be running.
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// Calls `work(i)` once for each `i` below `count`, in no set order, and returns when all have returned. Each
    /// piece must touch only what is its own; the caller writes results by `i` to keep them in a set order. One
    /// caller at a time.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& work);

    /// The same job, left to the threads while the caller does something else; `finish` waits for it, and must come
    /// before the next job. With no threads, it is done before this returns.
    void start(std::size_t count, std::function<void(std::size_t)> work);
    /// Helps with what is left of the started job, and returns when it is all done. Does nothing if none was started.
    void finish();
    /// Returns when the started job is all done, leaving its pieces to the threads. Does nothing if none was started.
    void wait();

    std::size_t threads() const { return threads_.size(); }

    /// The engine's, made the first time it is asked for.
    static Workers& shared();

private:
    void serve();
    void takePieces(std::unique_lock<std::mutex>& lock);
    /// `callerHelps` if the caller takes pieces at once, rather than after doing something else.
    void begin(std::size_t count, const std::function<void(std::size_t)>& work, bool callerHelps);
    void waitForPieces(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::function<void(std::size_t)> started_; ///< the work of a job begun by `start`
    std::size_t count_ = 0, next_ = 0, finished_ = 0, chunk_ = 1;
    std::size_t job_ = 0;    ///< counts the jobs, so that a sleeping thread knows a new one from the last
    std::size_t toWake_ = 0; ///< how many more threads the job may wake
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace kb
