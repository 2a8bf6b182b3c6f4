/*
 * Keeps the listeners of all windows in one vector, in the order they registered, and finds them
 * by scanning it. listen returns the id that unlisten later needs, together with the same event
 * name and window label.
 */
#include "shell/event_hub.h"

#include <algorithm>

namespace tarmelo::shell {

bool EventHub::is_valid_event_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '/' || c == ':' || c == '_';
  });
}

std::uint32_t EventHub::listen(std::string event, std::string window_label, std::uint32_t handler) {
  // Ids count up from 1, and removing a listener does not free its id for reuse.
  auto id = next_id_++;
  listeners_.push_back({id, std::move(event), std::move(window_label), handler});
  return id;
}

void EventHub::unlisten(std::string_view event, std::uint32_t id, std::string_view window_label) {
  std::erase_if(listeners_, [&](const EventListener &l) {
    return l.id == id && l.event == event && l.window_label == window_label;
  });
}

std::vector<EventListener> EventHub::listeners(std::string_view event,
                                               std::optional<std::string_view> window_label) const {
  // The matches are copied out, so a caller can walk them while listeners are added or removed.
  std::vector<EventListener> out;
  for (const auto &l : listeners_)
    if (l.event == event && (!window_label || l.window_label == *window_label))
      out.push_back(l);
  return out;
}

void EventHub::forget_window(std::string_view window_label) {
  std::erase_if(listeners_, [&](const EventListener &l) { return l.window_label == window_label; });
}

} // namespace tarmelo::shell
