// Asks every window shown on the X screen to close, as a window manager's close button does (the
// WM_DELETE_WINDOW message): the window tests' person closing the real window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdio>

namespace {

// A window without the WM_PROTOCOLS property makes XGetWMProtocols return zero; it then counts as
// not taking requests, and there is no list to free.
bool takes_close_requests(Display *display, Window window, Atom delete_window) {
  Atom *protocols = nullptr;
  int count = 0;
  if (!XGetWMProtocols(display, window, &protocols, &count))
    return false;
  bool takes = std::find(protocols, protocols + count, delete_window) != protocols + count;
  // Xlib allocated the list, so it is released here, after the search has read it.
  XFree(protocols);
  return takes;
}

} // namespace

int main() {
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "close_window: no display\n");
    return 1;
  }
  Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
  Window root = DefaultRootWindow(display);
  Window root_out = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  int asked = 0;
  if (XQueryTree(display, root, &root_out, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      // The tests run in this order so that the protocol list is read just for windows that are on
      // screen.
      if (!XGetWindowAttributes(display, children[i], &attributes) ||
          attributes.map_state != IsViewable ||
          !takes_close_requests(display, children[i], delete_window))
        continue;
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = children[i];
      event.xclient.message_type = protocols;
      // Format 32 means the data is read as five 32-bit items, which Xlib keeps in longs.
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(delete_window);
      event.xclient.data.l[1] = CurrentTime;
      // With an empty event mask the message goes to the client that created the window, whatever
      // events it selected.
      XSendEvent(display, children[i], False, NoEventMask, &event);
      ++asked;
    }
    XFree(children);
  }
  // Closing also flushes Xlib's output buffer, so the queued messages reach the server before the
  // program ends.
  XCloseDisplay(display);
  if (!asked)
    std::fprintf(stderr, "close_window: no window to close\n");
  return asked ? 0 : 1;
}
