#pragma once

#include "shell/service.h"

#include <memory>
#include <string>

namespace tarmelo::services {

// Stands in for an area the page's interface knows but this shell does not offer: it names the
// area's commands, so they can be granted as the page expects, and refuses each with a clear text.
class UnsupportedService final : public shell::Service {
public:
  UnsupportedService(std::string name, std::vector<std::string> commands)
      : name_(std::move(name)), commands_(std::move(commands)) {}
  std::string_view name() const override { return name_; }
  shell::CommandManifest commands() const override { return {commands_, {}}; }
  void handle(const shell::CommandRequest &request, shell::Reply reply) override;

private:
  std::string name_;
  std::vector<std::string> commands_;
};

std::unique_ptr<shell::Service> make_unsupported_service(std::string name,
                                                         std::vector<std::string> commands);

} // namespace tarmelo::services
