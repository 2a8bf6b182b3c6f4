/*
 * Answers page commands about the program's own name, version and identifier with what the host
 * reports.
 */
#pragma once

#include "shell/service.h"

#include <memory>

namespace tarmelo::services {

// The application's own facts: name, version, identifier.
class AppService final : public shell::Service {
public:
  std::string_view name() const override { return "app"; }
  shell::CommandManifest commands() const override;
  Status setup(shell::ServiceHost &host, const nlohmann::json &settings) override;
  void handle(const shell::CommandRequest &request, shell::Reply reply) override;

private:
  // Borrowed, not owned; setup() must store it before handle() runs.
  shell::ServiceHost *host_ = nullptr;
};

std::unique_ptr<shell::Service> make_app_service();

} // namespace tarmelo::services
