#pragma once

#include "shell/service.h"

#include <memory>

namespace tarmelo::services {

// The window commands the page may use: badge, dragging, maximise toggle and read-only queries.
class WindowService final : public shell::Service {
public:
  std::string_view name() const override { return "window"; }
  shell::CommandManifest commands() const override;
  Status setup(shell::ServiceHost &host, const nlohmann::json &settings) override;
  void handle(const shell::CommandRequest &request, shell::Reply reply) override;

private:
  shell::ServiceHost *host_ = nullptr;
};

std::unique_ptr<shell::Service> make_window_service();

} // namespace tarmelo::services
