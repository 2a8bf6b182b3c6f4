#pragma once

#include "shell/service.h"

#include <memory>
#include <string>

namespace tarmelo::services {

// Stands in for a service this build does not have yet: every command is refused with a clear text.
class UnsupportedService final : public shell::Service {
public:
  explicit UnsupportedService(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }
  void handle(const shell::CommandRequest &request, shell::Reply reply) override;

private:
  std::string name_;
};

std::unique_ptr<shell::Service> make_unsupported_service(std::string name);

} // namespace tarmelo::services
