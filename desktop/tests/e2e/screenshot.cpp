// Saves the whole X screen as a PNG: the window test's picture of the real window.
#include <cstdio>
#include <gtk/gtk.h>
#include <memory>

// Exits with 2 for wrong arguments, 1 when the picture cannot be taken or saved, and 0 once the
// file is written.
int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
    return 2;
  }
  // Unlike gtk_init, this returns false without a display instead of ending the program.
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "screenshot: no display\n");
    return 1;
  }
  GdkWindow *root = gdk_get_default_root_window();
  std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> shot(
      gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                 gdk_window_get_height(root)),
      g_object_unref);
  GError *error = nullptr;
  if (!shot || !gdk_pixbuf_save(shot.get(), argv[1], "png", &error, nullptr)) {
    // A failed capture leaves error null, hence the fallback text.
    std::fprintf(stderr, "screenshot: %s\n", error ? error->message : "cannot read the screen");
    if (error)
      g_error_free(error);
    return 1;
  }
  return 0;
}
