#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

struct EventListener {
  std::uint32_t id = 0;
  std::string event;
  std::string window_label;
  std::uint32_t handler = 0; // the page's callback id
};

// The page listeners of every window. UI thread only.
class EventHub {
public:
  // Event names are letters, digits and "-", "/", ":", "_"; anything else is refused.
  static bool is_valid_event_name(std::string_view name);

  std::uint32_t listen(std::string event, std::string window_label, std::uint32_t handler);
  // Removes the listener only when it belongs to `window_label`, so one page cannot drop
  // another's listeners.
  void unlisten(std::string_view event, std::uint32_t id, std::string_view window_label);
  // Listeners of `event`, all windows or only `window_label`.
  std::vector<EventListener> listeners(std::string_view event,
                                       std::optional<std::string_view> window_label) const;
  // A page reload loses its callbacks; its listeners go with them.
  void forget_window(std::string_view window_label);

private:
  std::uint32_t next_id_ = 1;
  std::vector<EventListener> listeners_;
};

} // namespace tarmelo::shell
