#pragma once

#include "shell/service.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarmelo::services {

inline constexpr std::string_view deep_link_event = "deep-link://new-url";

// Keeps the deep-link address the process was started with. The list is written once, at set-up,
// before any window exists, and only read afterwards.
class DeepLinkService final : public shell::Service {
public:
  std::string_view name() const override { return "deep-link"; }
  shell::CommandManifest commands() const override { return {{"get_current"}, {}}; }
  Status setup(shell::ServiceHost &host, const nlohmann::json &settings) override;
  void handle(const shell::CommandRequest &request, shell::Reply reply) override;

  // A copy of the recorded list, or nullopt when no link was recorded.
  std::optional<std::vector<std::string>> current_links() const;

private:
  mutable std::mutex mutex_;
  std::optional<std::vector<std::string>> links_;
};

} // namespace tarmelo::services
