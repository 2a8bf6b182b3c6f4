/*
 * Gives service tests a host built around a locked queue of callbacks, which run on whichever
 * thread calls run_until. Emitted events and channel messages pass through this queue too, so a
 * test sees them in the recorded lists only after the queue has run. call() builds on this by
 * sending a command and running the queue until the reply has been stored.
 */
#include "tests/services/fake_host.h"

namespace tarmelo::services::testing_support {

FakeHost::FakeHost() {
  metadata.name = "Tarmelo";
  metadata.version = *shell::Semver::parse("1.0.8");
  metadata.package_name = "tarmelo";
}

void FakeHost::emit(std::string event, nlohmann::json payload) {
  post_to_ui([this, event = std::move(event), payload = std::move(payload)] {
    events.emplace_back(event, payload);
  });
}

// The window label is dropped, so an event for one window is recorded like one for all.
void FakeHost::emit_to(std::string, std::string event, nlohmann::json payload) {
  emit(std::move(event), std::move(payload));
}

std::optional<shell::Channel> FakeHost::channel(const shell::CommandRequest &,
                                                const nlohmann::json &value) {
  // Only the prefix is checked; the channel gets 1 as its first argument whatever follows.
  if (!value.is_string() || !value.get<std::string>().starts_with("__CHANNEL__:"))
    return std::nullopt;
  return shell::Channel(
      1, [this](std::function<void()> fn) { post_to_ui(std::move(fn)); },
      [this](nlohmann::json message) { channel_messages.push_back(std::move(message)); });
}

shell::Window *FakeHost::window(std::string_view label) {
  return label == "main" ? main_window : nullptr;
}

void FakeHost::post_to_ui(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
  }
  // Notifying after the lock is released lets the woken thread take the mutex at once.
  wake_.notify_all();
}

void FakeHost::exit_process(int code) { exit_code = code; }

// `done` is tested before each callback, so work left over once it holds stays queued. The timeout
// limits the waiting, not a callback that is already running.
bool FakeHost::run_until(const std::function<bool()> &done, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    std::function<void()> next;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait_until(lock, deadline, [this] { return !queue_.empty(); }))
        return done();
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs without the lock, because a callback may post more work and the mutex is not recursive.
    next();
  }
  return true;
}

Answer call(shell::Service &service, FakeHost &host, const std::string &command,
            nlohmann::json args, std::optional<shell::UrlScope> scope) {
  Answer answer;
  shell::CommandRequest request;
  request.service = std::string(service.name());
  request.command = command;
  request.args = std::move(args);
  request.window_label = "main";
  request.origin = "local";
  request.scope = std::move(scope);
  shell::Reply reply([&host](std::function<void()> fn) { host.post_to_ui(std::move(fn)); },
                     [&answer](bool ok, nlohmann::json payload) {
                       answer.arrived = true;
                       answer.ok = ok;
                       answer.payload = std::move(payload);
                     });
  service.handle(request, std::move(reply));
  // If the 20 seconds run out, the answer goes back with `arrived` and `ok` false.
  host.run_until([&answer] { return answer.arrived; });
  return answer;
}

} // namespace tarmelo::services::testing_support
