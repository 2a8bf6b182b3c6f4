#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace tarmelo::services {

// The worker threads of one service: each task gets its own thread, finished threads are reaped
// as new ones start, and the destructor asks the rest to stop and waits for them. A service
// declares this member last, so its threads end before the state they use.
class WorkerThreads {
public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads &) = delete;
  WorkerThreads &operator=(const WorkerThreads &) = delete;
  ~WorkerThreads();

  // `task` is called with the thread's stop token; it may be move-only (it usually holds a reply).
  template <typename Task> void start(Task task) {
    std::lock_guard lock(mutex_);
    reap_finished();
    auto &worker = *workers_.emplace_back(std::make_unique<Worker>());
    worker.thread =
        std::jthread([&done = worker.done, task = std::move(task)](std::stop_token stop) mutable {
          task(stop);
          done = true;
        });
  }

private:
  struct Worker {
    std::atomic<bool> done{false};
    std::jthread thread;
  };
  void reap_finished();

  std::mutex mutex_;
  std::list<std::unique_ptr<Worker>> workers_;
};

} // namespace tarmelo::services
