/*
 * Answers the page's window commands by finding the target window through the service host, then
 * reading a property or performing an action on it. The read-only queries live in one table that
 * feeds both the command manifest and the dispatch, so an entry added there is listed and answered
 * at once, while the other commands are named by hand in both places. Setup has to come before the
 * first request, because it stores the host pointer that request handling uses unchecked.
 */
#include "shell/services/window_service.h"

#include <functional>
#include <map>

namespace tarmelo::services {
namespace {

using shell::Window;

nlohmann::json size_json(shell::Size s) { return {{"width", s.width}, {"height", s.height}}; }
nlohmann::json position_json(shell::Position p) { return {{"x", p.x}, {"y", p.y}}; }

// An absent monitor becomes JSON null, so the page can tell "no monitor" from a monitor object.
nlohmann::json monitor_json(const std::optional<shell::Monitor> &m) {
  if (!m)
    return nullptr;
  return {{"name", m->name},
          {"size", size_json(m->size)},
          {"position", position_json(m->position)},
          {"scaleFactor", m->scale_factor}};
}

// The monitor whose area holds the point (physical pixels), if any.
std::optional<shell::Monitor> monitor_at(const std::vector<shell::Monitor> &monitors, double x,
                                         double y) {
  // Left and top edges count as inside, right and bottom edges do not, so side-by-side monitors
  // never both match: with 1920-wide monitors at x 0 and 1920, x = 1920 belongs to the second
  // alone. If areas overlap, the first in the list wins.
  for (const auto &m : monitors)
    if (x >= static_cast<double>(m.position.x) &&
        x < static_cast<double>(m.position.x + m.size.width) &&
        y >= static_cast<double>(m.position.y) &&
        y < static_cast<double>(m.position.y + m.size.height))
      return m;
  return std::nullopt;
}

using Query = std::function<nlohmann::json(const Window &)>;

// Built on the first call and shared from then on. The lambdas take a const Window, so an entry
// can't call a method that isn't const.
const std::map<std::string, Query, std::less<>> &queries() {
  static const std::map<std::string, Query, std::less<>> table{
      {"title", [](const Window &w) { return nlohmann::json(w.title()); }},
      {"inner_size", [](const Window &w) { return size_json(w.inner_size()); }},
      {"outer_size", [](const Window &w) { return size_json(w.outer_size()); }},
      {"inner_position", [](const Window &w) { return position_json(w.inner_position()); }},
      {"outer_position", [](const Window &w) { return position_json(w.outer_position()); }},
      {"scale_factor", [](const Window &w) { return nlohmann::json(w.scale_factor()); }},
      {"is_maximized", [](const Window &w) { return nlohmann::json(w.is_maximized()); }},
      {"is_minimized", [](const Window &w) { return nlohmann::json(w.is_minimized()); }},
      {"is_fullscreen", [](const Window &w) { return nlohmann::json(w.is_fullscreen()); }},
      {"is_focused", [](const Window &w) { return nlohmann::json(w.is_focused()); }},
      {"is_visible", [](const Window &w) { return nlohmann::json(w.is_visible()); }},
      {"is_decorated", [](const Window &w) { return nlohmann::json(w.is_decorated()); }},
      {"is_resizable", [](const Window &w) { return nlohmann::json(w.is_resizable()); }},
      {"is_maximizable", [](const Window &w) { return nlohmann::json(w.is_maximizable()); }},
      {"is_minimizable", [](const Window &w) { return nlohmann::json(w.is_minimizable()); }},
      {"is_closable", [](const Window &w) { return nlohmann::json(w.is_closable()); }},
      {"is_always_on_top", [](const Window &w) { return nlohmann::json(w.is_always_on_top()); }},
      {"is_enabled", [](const Window &w) { return nlohmann::json(w.is_enabled()); }},
      {"theme", [](const Window &w) { return nlohmann::json(w.theme()); }},
      {"current_monitor", [](const Window &w) { return monitor_json(w.current_monitor()); }},
      {"primary_monitor", [](const Window &w) { return monitor_json(w.primary_monitor()); }},
      {"available_monitors",
       [](const Window &w) {
         // Starts as an explicit array because a default json value is null; with no monitors the
         // page still gets [].
         auto list = nlohmann::json::array();
         for (const auto &m : w.available_monitors())
           list.push_back(monitor_json(m));
         return list;
       }},
      {"cursor_position", [](const Window &w) { return position_json(w.cursor_position()); }},
  };
  return table;
}

} // namespace

shell::CommandManifest WindowService::commands() const {
  shell::CommandManifest manifest{
      {"get_all_windows", "internal_toggle_maximize", "monitor_from_point"},
      {"set_badge_count", "start_dragging"}};
  // Appended in the map's key order. A name listed by hand above needs its own branch in handle(),
  // or it ends in the final reject.
  for (const auto &[query, answer] : queries())
    manifest.defaults.push_back(query);
  return manifest;
}

Status WindowService::setup(shell::ServiceHost &host, const nlohmann::json &) {
  // Kept but not owned: the host must outlive every later handle() call.
  host_ = &host;
  return Done{};
}

void WindowService::handle(const shell::CommandRequest &request, shell::Reply reply) {
  const auto &command = request.command;
  // Answered before any window is looked up, so it works even when the request's own label matches
  // no window.
  if (command == "get_all_windows")
    return reply.resolve(host_->window_labels());

  // The command acts on the window the page names, by default its own.
  std::string label = request.window_label;
  // A `label` that is missing or not a string is ignored rather than rejected, and the request's
  // own window is used.
  if (auto it = request.args.find("label"); it != request.args.end() && it->is_string())
    label = it->get<std::string>();
  Window *window = host_->window(label);
  if (!window)
    return reply.reject("There is no window " + label);

  if (auto query = queries().find(command); query != queries().end())
    return reply.resolve(query->second(*window));
  if (command == "monitor_from_point") {
    // Integers and fractions both pass. A point outside every monitor is no error: it resolves
    // with null.
    auto x = request.args.find("x"), y = request.args.find("y");
    if (x == request.args.end() || y == request.args.end() || !x->is_number() || !y->is_number())
      return reply.reject("monitor_from_point needs the numbers `x` and `y`");
    return reply.resolve(
        monitor_json(monitor_at(window->available_monitors(), x->get<double>(), y->get<double>())));
  }
  if (command == "set_badge_count") {
    // A missing or null value clears the badge, while 0 is passed on as a number. A fractional
    // type such as 3.0 is rejected, even though its value is whole.
    auto value = request.args.find("value");
    if (value == request.args.end() || value->is_null())
      window->set_badge_count(std::nullopt);
    else if (value->is_number_integer())
      window->set_badge_count(value->get<std::int64_t>());
    else
      return reply.reject("set_badge_count needs a whole number in `value`, or none to clear");
    return reply.resolve(nullptr);
  }
  if (command == "start_dragging") {
    window->start_dragging();
    return reply.resolve(nullptr);
  }
  if (command == "internal_toggle_maximize") {
    // A window that can't be maximised is left alone, and the page still gets a normal answer.
    if (window->is_maximizable())
      window->toggle_maximize();
    return reply.resolve(nullptr);
  }
  reply.reject("The window service does not support " + command + " on this system");
}

std::unique_ptr<shell::Service> make_window_service() { return std::make_unique<WindowService>(); }

} // namespace tarmelo::services
