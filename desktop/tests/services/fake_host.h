#pragma once

#include "shell/service.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarmelo::services::testing_support {

// A shell stand-in: the "UI thread" is whichever test thread calls run_until().
class FakeHost final : public shell::ServiceHost {
public:
  FakeHost();

  void emit(std::string event, nlohmann::json payload) override;
  void emit_to(std::string window_label, std::string event, nlohmann::json payload) override;
  std::optional<shell::Channel> channel(const shell::CommandRequest &request,
                                        const nlohmann::json &value) override;
  shell::Window *window(std::string_view label) override;
  void post_to_ui(std::function<void()> fn) override;
  std::vector<std::string> process_arguments() const override { return arguments; }
  void exit_process(int code) override;
  const shell::PackageMetadata &package() const override { return metadata; }

  // Runs posted work until `done` holds or the time is up; false on timeout.
  bool run_until(const std::function<bool()> &done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20));

  shell::PackageMetadata metadata;
  shell::Window *main_window = nullptr; // what window("main") answers
  std::vector<std::string> arguments = {"/usr/bin/tarmelo"};
  std::vector<std::pair<std::string, nlohmann::json>> events;
  std::vector<nlohmann::json> channel_messages;
  std::optional<int> exit_code;

private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
};

// The answer a command got, once it arrived on the "UI thread".
struct Answer {
  bool arrived = false;
  bool ok = false;
  nlohmann::json payload;
};

// Sends one command to a service and runs the host's loop until it answers.
Answer call(shell::Service &service, FakeHost &host, const std::string &command,
            nlohmann::json args = nlohmann::json::object(),
            std::optional<shell::UrlScope> scope = std::nullopt);

} // namespace tarmelo::services::testing_support
