#include "shell/services/app_service.h"

namespace tarmelo::services {

shell::CommandManifest AppService::commands() const {
  return {{"bundle_type", "identifier", "name", "register_listener", "remove_listener",
           "shell_version", "version"},
          {}};
}

Status AppService::setup(shell::ServiceHost &host, const nlohmann::json &) {
  host_ = &host;
  return Done{};
}

void AppService::handle(const shell::CommandRequest &request, shell::Reply reply) {
  const auto &package = host_->package();
  const auto &command = request.command;
  // The shell is built with the program, so it carries the program's version.
  if (command == "version" || command == "shell_version")
    reply.resolve(package.version.to_string());
  else if (command == "name")
    reply.resolve(package.name);
  else if (command == "identifier")
    reply.resolve(host_->identifier());
  else if (command == "bundle_type")
    // Run from a build tree or a plain install: no installer bundle.
    reply.resolve(nullptr);
  else if (command == "register_listener" || command == "remove_listener")
    // The desktop sends no application-level events; listening is accepted and never fires.
    reply.resolve(nullptr);
  else
    reply.reject("The app service has no command " + command);
}

std::unique_ptr<shell::Service> make_app_service() { return std::make_unique<AppService>(); }

} // namespace tarmelo::services
