#include "app/invoke_handler.h"

#include "shell/services/deep_link_service.h"

namespace tarmelo::app {

std::vector<std::string> startup_links_to_strings(std::vector<std::string> links) {
  // The parsed links are already kept as their full texts; the list is handed on as it is.
  return links;
}

nlohmann::json get_startup_deeplink(shell::AppHandle &app) {
  auto *service = dynamic_cast<services::DeepLinkService *>(app.service("deep-link"));
  if (!service)
    return nullptr;
  auto links = service->current_links();
  if (!links)
    return nullptr;
  return startup_links_to_strings(std::move(*links));
}

bool invoke_handler(shell::InvokeRequest &request) {
  if (request.command != "get_startup_deeplink")
    return false;
  request.reply.resolve(get_startup_deeplink(request.app));
  return true;
}

} // namespace tarmelo::app
