/*
 * Answers every command of one named area with a rejection that names it, such as "Command
 * plugin:http|fetch is not supported", without looking at the arguments.
 */
#include "shell/services/unsupported_service.h"

namespace tarmelo::services {

void UnsupportedService::handle(const shell::CommandRequest &request, shell::Reply reply) {
  reply.reject("Command plugin:" + name_ + "|" + request.command +
               " is not supported: this build has no " + name_ + " service");
}

std::unique_ptr<shell::Service> make_unsupported_service(std::string name,
                                                         std::vector<std::string> commands) {
  return std::make_unique<UnsupportedService>(std::move(name), std::move(commands));
}

} // namespace tarmelo::services
