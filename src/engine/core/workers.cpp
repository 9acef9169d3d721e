#include "engine/core/workers.hpp"

#include <algorithm>
#include <utility>

namespace kb {

Workers::Workers(std::size_t threads) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { serve(); });
}

Workers::~Workers() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

Workers& Workers::shared() {
    // The rasteriser's own threads are idle while the pieces before a frame's draws are worked on; a few more are
    // enough, as most jobs have only a few hundred small pieces.
    static Workers workers(std::clamp<std::size_t>(std::thread::hardware_concurrency() / 3, 1, 4));
    return workers;
}

void Workers::forEach(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    if (threads_.empty() || count == 1) {
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    std::unique_lock lock(mutex_);
    begin(count, work, true);
    waitForPieces(lock);
}

void Workers::start(std::size_t count, std::function<void(std::size_t)> work) {
    if (count == 0) return;
    if (threads_.empty()) {
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    const std::lock_guard lock(mutex_);
    started_ = std::move(work);
    begin(count, started_, false);
}

void Workers::finish() {
    std::unique_lock lock(mutex_);
    if (!work_) return;
    waitForPieces(lock);
    started_ = nullptr;
}

void Workers::wait() {
    std::unique_lock lock(mutex_);
    if (!work_) return;
    done_.wait(lock, [&] { return finished_ == count_; });
    work_ = nullptr;
    started_ = nullptr;
}

/// With the lock held.
void Workers::begin(std::size_t count, const std::function<void(std::size_t)>& work, bool callerHelps) {
    work_ = &work;
    count_ = count;
    next_ = finished_ = 0;
    // Pieces are taken a few at a time, so that the lock is seldom fought over.
    chunk_ = std::max<std::size_t>(1, count / (4 * (threads_.size() + 1)));
    ++job_;
    // At most as many threads are woken as there are handfuls for them: a thread woken for nothing costs two switches,
    // taken from the rasteriser's threads. A job left to the threads wakes them all at once; where the caller helps,
    // the threads are woken two at a time as a thread takes its first handful and sees more left (see `takePieces`),
    // so that a job that its first takers finish, as most of a small view's are, wakes no more of them.
    const std::size_t handfuls = (count + chunk_ - 1) / chunk_ - (callerHelps ? 1 : 0);
    toWake_ = callerHelps ? std::min(handfuls, threads_.size()) : 0;
    if (callerHelps) return;
    if (handfuls >= threads_.size()) return wake_.notify_all();
    for (std::size_t i = 0; i < handfuls; ++i) wake_.notify_one();
}

void Workers::waitForPieces(std::unique_lock<std::mutex>& lock) {
    takePieces(lock);
    done_.wait(lock, [&] { return finished_ == count_; });
    work_ = nullptr;
}

void Workers::serve() {
    std::unique_lock lock(mutex_);
    std::size_t seen = 0; // the jobs before this thread began are none, though it may begin after the first
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
        if (stopping_) return;
        seen = job_;
        takePieces(lock);
    }
}

/// Called and left with the lock held; it is let go while a piece is worked on. A thread's first handful of a job, with
/// more left after it, wakes up to two more threads of those the job may wake.
void Workers::takePieces(std::unique_lock<std::mutex>& lock) {
    bool first = true;
    while (work_ && next_ < count_) {
        const std::size_t begun = next_, end = std::min(count_, begun + chunk_);
        next_ = end;
        const std::size_t wakes = std::exchange(first, false) && next_ < count_ ? std::min<std::size_t>(toWake_, 2) : 0;
        toWake_ -= wakes;
        const auto& work = *work_;
        lock.unlock();
        for (std::size_t i = 0; i < wakes; ++i) wake_.notify_one();
        for (std::size_t piece = begun; piece < end; ++piece) work(piece);
        lock.lock();
        finished_ += end - begun;
        if (finished_ == count_) done_.notify_all();
    }
}

} // namespace kb
