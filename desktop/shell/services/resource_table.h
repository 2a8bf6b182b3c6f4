#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace tarmelo::services {

// Objects the page refers to by number (a pending update, an HTTP request or body). Ids are never
// reused within a process, so a stale id cannot reach a newer object. Safe from any thread.
template <typename T> class ResourceTable {
public:
  std::int64_t add(std::shared_ptr<T> value) {
    std::lock_guard lock(mutex_);
    auto id = next_id_++;
    entries_.emplace(id, std::move(value));
    return id;
  }

  std::shared_ptr<T> get(std::int64_t id) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second;
  }

  std::shared_ptr<T> take(std::int64_t id) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    if (it == entries_.end())
      return nullptr;
    auto value = std::move(it->second);
    entries_.erase(it);
    return value;
  }

private:
  mutable std::mutex mutex_;
  std::int64_t next_id_ = 1;
  std::map<std::int64_t, std::shared_ptr<T>> entries_;
};

} // namespace tarmelo::services
