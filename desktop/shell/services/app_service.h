#pragma once

#include "shell/service.h"

#include <memory>

namespace tarmelo::services {

inline constexpr std::string_view shell_version = "1.0.8";

// The application's own facts: name, version, identifier.
class AppService final : public shell::Service {
public:
  std::string_view name() const override { return "app"; }
  void setup(shell::ServiceHost &host, const nlohmann::json &settings) override;
  void handle(const shell::CommandRequest &request, shell::Reply reply) override;

private:
  shell::ServiceHost *host_ = nullptr;
};

std::unique_ptr<shell::Service> make_app_service();

} // namespace tarmelo::services
