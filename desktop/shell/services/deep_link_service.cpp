/*
 * Passes deep links to the page as an event, both the one this process was started with and those
 * that later starts hand over. Set-up filters them through shell::startup_link_from_arguments with
 * the configured schemes. Only this process's own link is kept, and the page can ask for it with
 * get_current.
 */
#include "shell/services/deep_link_service.h"

#include "shell/startup_link.h"

namespace tarmelo::services {
namespace {

std::vector<std::string> desktop_schemes(const nlohmann::json &settings) {
  std::vector<std::string> schemes;
  auto desktop = settings.find("desktop");
  if (desktop == settings.end() || !desktop->is_object())
    return schemes;
  auto list = desktop->find("schemes");
  if (list == desktop->end() || !list->is_array())
    return schemes;
  for (const auto &scheme : *list)
    if (scheme.is_string())
      schemes.push_back(scheme.get<std::string>());
  return schemes;
}

} // namespace

Status DeepLinkService::setup(shell::ServiceHost &host, const nlohmann::json &settings) {
  if (!settings.is_object())
    return Done{};
  auto schemes = desktop_schemes(settings);
  // A later start ends at once; its link, held to the same rule as our own, reaches the page.
  host.hand_later_starts_to([&host, schemes](std::vector<std::string> addresses) {
    std::vector<std::string> links;
    // Each address is tested as an argument list of its own, so one that yields no link is left
    // out without costing the others.
    for (const auto &address : addresses)
      if (auto link = shell::startup_link_from_arguments({"", address}, schemes))
        links.push_back(*link);
    if (!links.empty())
      host.emit(std::string(deep_link_event), links);
  });
  auto link = shell::startup_link_from_arguments(host.process_arguments(), schemes);
  if (!link)
    return Done{};
  std::vector<std::string> links{*link};
  {
    // Stored before the event goes out, so a page that answers it with get_current finds the link.
    // The lock ends first because current_links takes the same mutex.
    std::lock_guard lock(mutex_);
    links_ = links;
  }
  host.emit(std::string(deep_link_event), links);
  return Done{};
}

std::optional<std::vector<std::string>> DeepLinkService::current_links() const {
  std::lock_guard lock(mutex_);
  return links_;
}

void DeepLinkService::handle(const shell::CommandRequest &request, shell::Reply reply) {
  if (request.command != "get_current") {
    reply.reject("The deep-link service has no command " + request.command);
    return;
  }
  auto links = current_links();
  reply.resolve(links ? nlohmann::json(*links) : nlohmann::json(nullptr));
}

} // namespace tarmelo::services
