#pragma once

// The GTK window behind a shell window, for services that show native children of it.

#include "shell/window.h"

#include <gtk/gtk.h>

namespace tarmelo::shell::gtk {

inline GtkWindow *native_window(const Window &window) {
  return static_cast<GtkWindow *>(window.native_handle());
}

} // namespace tarmelo::shell::gtk
