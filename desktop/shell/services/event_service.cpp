/*
 * Turns the page's event commands into calls on two objects: listen and unlisten go to the shared
 * EventHub under the calling window's label, while emit and emit_to go out through the host that
 * setup keeps. setup must therefore run before the first emit. Arguments are checked before either
 * object is touched, and a request that fails a check is rejected with the reason.
 */
#include "shell/services/event_service.h"

#include <limits>

namespace tarmelo::services {
namespace {

std::optional<std::string> event_name(const nlohmann::json &args) {
  auto it = args.find("event");
  if (it == args.end() || !it->is_string() ||
      !shell::EventHub::is_valid_event_name(it->get_ref<const std::string &>()))
    return std::nullopt;
  return it->get<std::string>();
}

// Only whole, non-negative numbers that fit 32 bits pass: 7 is accepted, -1 and 1.5 are not, and
// 4294967296 is refused rather than cut down to 0.
std::optional<std::uint32_t> id_argument(const nlohmann::json &args, const char *key) {
  auto it = args.find(key);
  if (it == args.end() || !it->is_number_unsigned() ||
      it->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  return it->get<std::uint32_t>();
}

// A target is a window label, or an object whose `label` names one; "Any" means every window.
std::optional<std::string> target_label(const nlohmann::json &target) {
  if (target.is_string())
    return target.get<std::string>();
  if (target.is_object()) {
    if (auto label = target.find("label"); label != target.end() && label->is_string())
      return label->get<std::string>();
  }
  return std::nullopt;
}

const char *const invalid_event =
    "Event name must contain only letters, digits, \"-\", \"/\", \":\" and \"_\"";

} // namespace

Status EventService::setup(shell::ServiceHost &host, const nlohmann::json &) {
  host_ = &host;
  return Done{};
}

void EventService::handle(const shell::CommandRequest &request, shell::Reply reply) {
  const auto &args = request.args;
  // Checked ahead of the command, so a bad event name is the error reported even for an unknown
  // command. Success also proves that args is an object, which the value() calls below need, as
  // they throw on other types.
  auto event = event_name(args);
  if (!event) {
    reply.reject(invalid_event);
    return;
  }
  const auto payload = args.value("payload", nlohmann::json());
  if (request.command == "listen") {
    auto handler = id_argument(args, "handler");
    if (!handler)
      return reply.reject("listen needs the page callback in `handler`");
    reply.resolve(events_.listen(*event, request.window_label, *handler));
  } else if (request.command == "unlisten") {
    auto id = id_argument(args, "eventId");
    if (!id)
      return reply.reject("unlisten needs the listener id in `eventId`");
    events_.unlisten(*event, *id, request.window_label);
    reply.resolve(nullptr);
  } else if (request.command == "emit") {
    host_->emit(*event, payload);
    reply.resolve(nullptr);
  } else if (request.command == "emit_to") {
    // A missing target becomes null, which target_label turns down.
    auto label = target_label(args.value("target", nlohmann::json()));
    if (!label)
      return reply.reject("emit_to needs a target window label");
    host_->emit_to(*label, *event, payload);
    reply.resolve(nullptr);
  } else {
    reply.reject("The event service has no command " + request.command);
  }
}

std::unique_ptr<shell::Service> make_event_service(shell::EventHub &events) {
  return std::make_unique<EventService>(events);
}

} // namespace tarmelo::services
