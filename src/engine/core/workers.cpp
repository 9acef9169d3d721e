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
    // At most as many threads are woken as there are handfuls for them, and each only once a thread before it has
    // found a handful and seen more left (see `takePieces`): a thread woken for nothing costs two switches, taken from
    // the rasteriser's threads, and a job that its first takers finish wakes no more of them.
    const std::size_t handfuls = (count + chunk_ - 1) / chunk_ - (callerHelps ? 1 : 0);
    toWake_ = std::min(handfuls, threads_.size());
    // No one else takes the pieces of a job left to the threads; a caller that helps wakes the first as it takes its own.
    if (!callerHelps && toWake_ > 0) {
        --toWake_;
        wake_.notify_one();
    }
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
/// more left after it, wakes one more thread, so the threads join one after another for as long as there is work.
void Workers::takePieces(std::unique_lock<std::mutex>& lock) {
    bool first = true;
    while (work_ && next_ < count_) {
        const std::size_t begun = next_, end = std::min(count_, begun + chunk_);
        next_ = end;
        const bool wakeAnother = std::exchange(first, false) && next_ < count_ && toWake_ > 0;
        if (wakeAnother) --toWake_;
        const auto& work = *work_;
        lock.unlock();
        if (wakeAnother) wake_.notify_one();
        for (std::size_t piece = begun; piece < end; ++piece) work(piece);
        lock.lock();
        finished_ += end - begun;
        if (finished_ == count_) done_.notify_all();
    }
}

} // namespace kb
