#pragma once

// Owning handles for the GLib, GTK and WebKit objects the back end keeps.

#include <glib-object.h>
#include <glib.h>
#include <memory>

namespace tarmelo::shell::gtk {

struct GObjectDeleter {
  void operator()(gpointer object) const {
    if (object)
      g_object_unref(object);
  }
};
template <class T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

struct GFreeDeleter {
  void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

struct GBytesDeleter {
  void operator()(GBytes *b) const { g_bytes_unref(b); }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesDeleter>;

struct GErrorDeleter {
  void operator()(GError *e) const { g_error_free(e); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

} // namespace tarmelo::shell::gtk
