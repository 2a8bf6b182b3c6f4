/*
 * Serves the page's event commands by joining the hub where listeners are registered with the host
 * that sends events out.
 */
#pragma once

#include "shell/event_hub.h"
#include "shell/service.h"

#include <memory>

namespace tarmelo::services {

// Page events: listening, and sending to every window or to one.
class EventService final : public shell::Service {
public:
  explicit EventService(shell::EventHub &events) : events_(events) {}
  std::string_view name() const override { return "event"; }
  shell::CommandManifest commands() const override {
    return {{"emit", "emit_to", "listen", "unlisten"}, {}};
  }
  Status setup(shell::ServiceHost &host, const nlohmann::json &settings) override;
  void handle(const shell::CommandRequest &request, shell::Reply reply) override;

private:
  // Held by reference, so the hub must outlive the service.
  shell::EventHub &events_;
  // Null until setup stores the host that emit and emit_to use.
  shell::ServiceHost *host_ = nullptr;
};

std::unique_ptr<shell::Service> make_event_service(shell::EventHub &events);

} // namespace tarmelo::services
