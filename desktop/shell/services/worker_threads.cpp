#include "shell/services/worker_threads.h"

namespace tarmelo::services {

WorkerThreads::~WorkerThreads() {
  std::list<std::unique_ptr<Worker>> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto &worker : workers)
    worker->thread.request_stop();
  // Each jthread joins as the list goes.
}

void WorkerThreads::reap_finished() {
  // Finished threads only have their exit left, so joining them here is quick.
  workers_.remove_if([](const std::unique_ptr<Worker> &worker) { return worker->done.load(); });
}

} // namespace tarmelo::services
