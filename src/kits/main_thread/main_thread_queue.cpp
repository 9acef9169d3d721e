/*
 * Collects work from any thread under a lock and runs it on the main thread at the start of a
 * frame.
 */
#include "kits/main_thread/main_thread_queue.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/faults.hpp"

#include <mutex>
#include <thread>

namespace kb::MainThreadQueue {
namespace {

using Batch = std::vector<std::function<void()>>;

// Set during static initialisation, so the thread that loads the program counts as the main one.
const std::thread::id kMainThread = std::this_thread::get_id();
std::mutex queueLock;
Batch queue;

Batch takeAll() {
    const std::lock_guard lock(queueLock);
    return std::exchange(queue, {});
}

struct Drain : System {
    ~Drain() override { takeAll(); } // what is left refers to a run that has ended
    void beginFrame() override {
        // The batch is taken out first and runs unlocked, so work may itself `post`; that waits
        // for the next frame.
        for (const auto& work : takeAll()) guarded(nullptr, work);
    }
};

} // namespace

void start() { engineSystem<Drain>(); }

void post(std::function<void()> work) {
    if (std::this_thread::get_id() == kMainThread) start();
    const std::lock_guard lock(queueLock);
    queue.push_back(std::move(work));
}

} // namespace kb::MainThreadQueue
