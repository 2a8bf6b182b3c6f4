#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarmelo::shell {

struct Size {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

struct Position {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

struct Monitor {
  std::string name;
  Size size;         // physical pixels
  Position position; // physical pixels
  double scale_factor = 1;
};

// One window of the shell, as the window service and other services see it. UI thread only.
// Sizes and positions are in physical pixels.
class Window {
public:
  virtual ~Window() = default;

  virtual const std::string &label() const = 0;
  virtual std::string title() const = 0;
  virtual Size inner_size() const = 0;
  virtual Size outer_size() const = 0;
  virtual Position inner_position() const = 0;
  virtual Position outer_position() const = 0;
  virtual double scale_factor() const = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_minimized() const = 0;
  virtual bool is_fullscreen() const = 0;
  virtual bool is_focused() const = 0;
  virtual bool is_visible() const = 0;
  virtual bool is_decorated() const = 0;
  virtual bool is_resizable() const = 0;
  virtual bool is_maximizable() const = 0;
  virtual bool is_minimizable() const = 0;
  virtual bool is_closable() const = 0;
  virtual bool is_always_on_top() const = 0;
  virtual bool is_enabled() const = 0;
  // "light" or "dark", as the system theme reads.
  virtual std::string theme() const = 0;
  virtual std::optional<Monitor> current_monitor() const = 0;
  virtual std::optional<Monitor> primary_monitor() const = 0;
  virtual std::vector<Monitor> available_monitors() const = 0;
  virtual Position cursor_position() const = 0;

  // Sets the taskbar or dock badge where the desktop offers one; nullopt clears it.
  virtual void set_badge_count(std::optional<std::int64_t> count) = 0;
  // Moves the window with the pointer until the button is released (during a button press).
  virtual void start_dragging() = 0;
  virtual void toggle_maximize() = 0;

  // The toolkit's own window object (a GtkWindow * with GTK), for code of the same back end that
  // must own a native child of the window, such as a modal dialog; null once the window is gone.
  virtual void *native_handle() const = 0;
};

} // namespace tarmelo::shell
