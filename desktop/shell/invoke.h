#pragma once

// The program's own commands: every page command whose name does not begin with "plugin:".

#include "shell/result.h"
#include "shell/service.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarmelo::shell {

// The application as a command handler reaches it.
class AppHandle {
public:
  virtual ~AppHandle() = default;
  // The registered service with this name, or nullptr.
  virtual Service *service(std::string_view name) = 0;
};

struct InvokeRequest {
  std::string command;
  nlohmann::json args;
  std::string window_label; // the calling window, as the shell knows it
  AppHandle &app;
  Reply reply;
};

// Answers true when it took the command (and answers `request.reply`); false leaves the request
// untouched and the shell rejects it as not found.
using InvokeHandler = std::function<bool(InvokeRequest &request)>;

// Runs once after the configured windows exist; a failure stops the start-up.
using SetupHook = std::function<Status(AppHandle &app)>;

} // namespace tarmelo::shell
