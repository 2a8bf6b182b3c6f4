/*
 * Shows one web view in a GTK window and connects it to the program: page messages go to the
 * config's handler, navigation stays within the allowed origins, and media requests are decided by
 * the microphone rule. make_gtk_window registers the bridge handler first, then builds the window,
 * which connects its signals before it loads the start page. Closing may first run a script in the
 * page, with a timeout beside it; whichever ends first destroys the window. GTK owns the widgets,
 * so the object can outlive them, and its methods check for that.
 */
#include "shell/platform/gtk/gtk.platform.h"

#include "shell/address.h"
#include "shell/media_permission.h"

#include <algorithm>
#include <gtk/gtk.h>

namespace tarmelo::shell::gtk {
namespace {

// The signal connected in the constructor carries this name after its double colon. Both have to
// change together, or page messages no longer reach on_message.
constexpr const char *bridge_handler = "shellBridge";

// GDK reports logical pixels, and the results here are physical ones: an area of 1920 by 1080 at
// scale 2 becomes 3840 by 2160, and its position is scaled the same way. A monitor without a model
// name keeps the default name.
Monitor monitor_info(GdkMonitor *monitor) {
  Monitor m;
  GdkRectangle area{};
  gdk_monitor_get_geometry(monitor, &area);
  int scale = gdk_monitor_get_scale_factor(monitor);
  if (const char *model = gdk_monitor_get_model(monitor))
    m.name = model;
  m.size = {static_cast<std::int64_t>(area.width) * scale,
            static_cast<std::int64_t>(area.height) * scale};
  m.position = {static_cast<std::int64_t>(area.x) * scale,
                static_cast<std::int64_t>(area.y) * scale};
  m.scale_factor = scale;
  return m;
}

// Either side can end first. When GTK destroys the window, on_destroy clears the two widget
// pointers and this object lives on with neutral answers such as false or an empty size. When the
// object goes first, its destructor takes the window with it.
class ShellWindow final : public PlatformWindow {
public:
  // `content` already carries the bridge's message handler.
  ShellWindow(GtkPlatform &platform, WebKitWebContext *context, const WindowSettings &settings,
              WebViewConfig config, GObjectPtr<WebKitUserContentManager> content);
  ~ShellWindow() override;

  const std::string &label() const override { return settings_.label; }
  std::string title() const override {
    // The constructor sets a title, so GTK does not return null here while the window lives.
    return alive() ? gtk_window_get_title(GTK_WINDOW(window_)) : std::string();
  }
  Size inner_size() const override;
  Size outer_size() const override;
  Position inner_position() const override;
  Position outer_position() const override;
  double scale_factor() const override {
    return alive() ? gtk_widget_get_scale_factor(window_) : 1;
  }
  bool is_maximized() const override {
    return alive() && gtk_window_is_maximized(GTK_WINDOW(window_));
  }
  bool is_minimized() const override { return has_state(GDK_WINDOW_STATE_ICONIFIED); }
  bool is_fullscreen() const override { return has_state(GDK_WINDOW_STATE_FULLSCREEN); }
  bool is_focused() const override { return alive() && gtk_window_is_active(GTK_WINDOW(window_)); }
  bool is_visible() const override { return alive() && gtk_widget_is_visible(window_); }
  bool is_decorated() const override {
    return alive() && gtk_window_get_decorated(GTK_WINDOW(window_));
  }
  bool is_resizable() const override {
    return alive() && gtk_window_get_resizable(GTK_WINDOW(window_));
  }
  // Both the setting and the live state count: a window set as maximizable but not resizable
  // answers false.
  bool is_maximizable() const override { return settings_.maximizable && is_resizable(); }
  bool is_minimizable() const override { return settings_.minimizable; }
  bool is_closable() const override {
    return alive() && gtk_window_get_deletable(GTK_WINDOW(window_));
  }
  bool is_always_on_top() const override { return settings_.always_on_top; }
  bool is_enabled() const override { return alive() && gtk_widget_is_sensitive(window_); }
  std::string theme() const override;
  std::optional<Monitor> current_monitor() const override;
  std::optional<Monitor> primary_monitor() const override;
  std::vector<Monitor> available_monitors() const override;
  Position cursor_position() const override;

  void set_badge_count(std::optional<std::int64_t> count) override;
  void start_dragging() override;
  void toggle_maximize() override;
  void evaluate_script(const std::string &script) override;
  // Null once the window is destroyed, so callers have to check it.
  void *native_handle() const override { return window_; }

private:
  bool alive() const { return window_ != nullptr; }
  bool has_state(GdkWindowState state) const;
  // Also null for a live window that has not been realized yet, which is why the geometry methods
  // need an answer for that case.
  GdkWindow *gdk_window() const { return alive() ? gtk_widget_get_window(window_) : nullptr; }

  static void on_destroy(GtkWidget *, gpointer self);
  static gboolean on_delete(GtkWidget *, GdkEvent *, gpointer self);
  static void on_close_script_done(GObject *view, GAsyncResult *result, gpointer self);
  static gboolean on_close_wait_over(gpointer self);
  void finish_close();
  static gboolean on_message(WebKitUserContentManager *, JSCValue *value,
                             WebKitScriptMessageReply *reply, gpointer self);
  static gboolean on_decide_policy(WebKitWebView *, WebKitPolicyDecision *decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static void on_load_changed(WebKitWebView *, WebKitLoadEvent event, gpointer self);
  static gboolean on_permission_request(WebKitWebView *, WebKitPermissionRequest *request,
                                        gpointer self);
  bool navigation_allowed(const char *uri) const;

  GtkPlatform &platform_;
  WindowSettings settings_;
  WebViewConfig config_;
  GtkWidget *window_ = nullptr; // owned by GTK; cleared when the window is destroyed
  // Owned by the window that contains it, and cleared together with window_.
  WebKitWebView *view_ = nullptr;
  // Our own reference, so it can outlive the window; the destructor therefore disconnects its
  // signal separately from the widgets' signals.
  GObjectPtr<WebKitUserContentManager> content_;
  // Set while the page runs its close-request script; cancelled once the window goes.
  GObjectPtr<GCancellable> closing_;
  // Zero when no timeout is pending. It has to be zeroed once the source ends, because
  // g_source_remove must not get the id of a finished source.
  guint close_wait_source_ = 0;
};

// Scripts and signal handlers are attached before the page is loaded, so they already apply to the
// first document.
ShellWindow::ShellWindow(GtkPlatform &platform, WebKitWebContext *context,
                         const WindowSettings &settings, WebViewConfig config,
                         GObjectPtr<WebKitUserContentManager> content)
    : platform_(platform), settings_(settings), config_(std::move(config)),
      content_(std::move(content)) {
  // The scripts are added in the config's order and run in the top frame only, before the page's
  // own scripts. The manager keeps its own reference, so ours is dropped at once.
  for (const auto &script : config_.document_start_scripts) {
    auto *user_script =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_.get(), user_script);
    webkit_user_script_unref(user_script);
  }
  g_signal_connect(content_.get(), "script-message-with-reply-received::shellBridge",
                   G_CALLBACK(on_message), this);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                       "user-content-manager", content_.get(), nullptr));
  auto *web_settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_write_console_messages_to_stdout(web_settings,
                                                              config_.console_to_stdout);
  webkit_settings_set_javascript_can_open_windows_automatically(web_settings, FALSE);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  // Only the main window records sound (voice messages, dictation); every other window has no
  // media capture at all.
  webkit_settings_set_enable_media_stream(web_settings, settings_.label == main_window_label);
  g_signal_connect(view_, "permission-request", G_CALLBACK(on_permission_request), this);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto *gtk_window = GTK_WINDOW(window_);
  gtk_window_set_title(gtk_window, settings_.title.c_str());
  gtk_window_set_default_size(gtk_window, static_cast<int>(settings_.width),
                              static_cast<int>(settings_.height));
  // A side that is not given becomes 0, which sets no minimum: a min_width of 400 alone gives 400
  // by 0.
  if (settings_.min_width || settings_.min_height) {
    GdkGeometry hints{};
    hints.min_width = static_cast<int>(settings_.min_width.value_or(0));
    hints.min_height = static_cast<int>(settings_.min_height.value_or(0));
    gtk_window_set_geometry_hints(gtk_window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  if (settings_.center)
    gtk_window_set_position(gtk_window, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(gtk_window, settings_.resizable);
  gtk_window_set_decorated(gtk_window, settings_.decorations);
  gtk_window_set_deletable(gtk_window, settings_.closable);
  gtk_window_set_keep_above(gtk_window, settings_.always_on_top);
  gtk_window_set_skip_taskbar_hint(gtk_window, settings_.skip_taskbar);
  if (config_.icon && !config_.icon->rgba.empty()) {
    const auto &icon = *config_.icon;
    // The pixbuf borrows the pixels instead of copying them, so they have to stay in config_ while
    // it is in use. A row takes four bytes per pixel, 128 bytes for an icon 32 wide.
    GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_data(
        icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
        static_cast<int>(icon.height), static_cast<int>(icon.width * 4), nullptr, nullptr));
    gtk_window_set_icon(gtk_window, pixbuf.get());
  }
  // The window takes over the view's floating reference, so destroying the window releases the
  // view too.
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);

  // Comes after the decide-policy connection, so the start address itself has to pass
  // navigation_allowed.
  webkit_web_view_load_uri(view_, config_.start_url.c_str());
  // Requested before the window is shown, so it appears in this state instead of changing to it in
  // view.
  if (settings_.maximized)
    gtk_window_maximize(gtk_window);
  if (settings_.fullscreen)
    gtk_window_fullscreen(gtk_window);
  // The view is a hidden child until it is shown as well, hence show_all. A window that starts
  // invisible still loads its page.
  if (settings_.visible)
    gtk_widget_show_all(window_);
  if (settings_.focus)
    gtk_widget_grab_focus(GTK_WIDGET(view_));
}

ShellWindow::~ShellWindow() {
  // The script's callback holds a bare pointer to this object. Cancelling makes it return before
  // it uses that pointer.
  if (closing_)
    g_cancellable_cancel(closing_.get());
  // The timeout holds the same bare pointer, so it must not fire after this.
  if (close_wait_source_)
    g_source_remove(close_wait_source_);
  if (content_)
    g_signal_handlers_disconnect_by_data(content_.get(), this);
  if (window_) {
    // Disconnected before the destroy, so that GTK cannot call on_destroy on an object that is
    // being torn down.
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(window_);
  }
}

// Runs when GTK destroys the window, from finish_close or from the default answer to a close. The
// pointers are cleared first, so the object already counts as closed when the platform is told,
// which may end the main loop.
void ShellWindow::on_destroy(GtkWidget *, gpointer self) {
  auto *w = static_cast<ShellWindow *>(self);
  w->window_ = nullptr;
  w->view_ = nullptr;
  w->platform_.window_closed();
}

gboolean ShellWindow::on_delete(GtkWidget *, GdkEvent *, gpointer self) {
  // WebKit tells the page nothing when the last window is destroyed, so the page gets its close
  // first: the window goes once the page's close-request script settles, or after a moment.
  auto *w = static_cast<ShellWindow *>(self);
  // A close is already under way. Further clicks on the close button are swallowed, so the script
  // runs once.
  if (w->closing_)
    return TRUE;
  // With no script to run, or no page to run it in, FALSE lets GTK destroy the window right away.
  if (w->config_.close_request_script.empty() || !w->view_)
    return FALSE;
  w->closing_.reset(g_cancellable_new());
  webkit_web_view_call_async_javascript_function(w->view_, w->config_.close_request_script.c_str(),
                                                 -1, nullptr, nullptr, nullptr, w->closing_.get(),
                                                 on_close_script_done, w);
  // Limits the wait for a page that hangs or never settles its script. The timeout and the
  // script's callback both lead to finish_close.
  w->close_wait_source_ = g_timeout_add(static_cast<guint>(w->config_.close_request_wait.count()),
                                        on_close_wait_over, w);
  // TRUE stops GTK from destroying the window now; finish_close does it later.
  return TRUE;
}

void ShellWindow::on_close_script_done(GObject *view, GAsyncResult *result, gpointer self) {
  // The finish call is needed on every outcome to collect the result or the error. The value
  // itself is not used, and a script that threw still closes the window, since only a cancelled
  // call returns early.
  GError *raw = nullptr;
  GObjectPtr<JSCValue> value(
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &raw));
  GErrorPtr error(raw);
  // Cancelled: the window is gone already, and `self` with it.
  if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED))
    return;
  static_cast<ShellWindow *>(self)->finish_close();
}

gboolean ShellWindow::on_close_wait_over(gpointer self) {
  auto *w = static_cast<ShellWindow *>(self);
  // Zeroed first, so finish_close does not remove the source that is running right now; the return
  // value below removes it.
  w->close_wait_source_ = 0;
  w->finish_close();
  return G_SOURCE_REMOVE;
}

// Reached from the script's callback or from the timeout, and it stops the other one. After a
// timeout, the cancel makes the script's late callback return early; after the script, the pending
// timeout is removed. Destroying the window comes last because it runs on_destroy, which clears
// the widget pointers.
void ShellWindow::finish_close() {
  if (close_wait_source_) {
    g_source_remove(close_wait_source_);
    close_wait_source_ = 0;
  }
  if (closing_)
    g_cancellable_cancel(closing_.get());
  if (window_)
    gtk_widget_destroy(window_);
}

// An origin has to equal an entry of the list in full; there is no match by prefix or pattern. A
// missing address is refused.
bool ShellWindow::navigation_allowed(const char *uri) const {
  if (!uri)
    return false;
  std::string_view address(uri);
  // about:blank and about:srcdoc frames take the origin of the page that made them.
  if (address.starts_with("about:"))
    return true;
  auto origin = shell::origin_of(uri);
  return std::find(config_.allowed_origins.begin(), config_.allowed_origins.end(), origin) !=
         config_.allowed_origins.end();
}

gboolean ShellWindow::on_decide_policy(WebKitWebView *, WebKitPolicyDecision *decision,
                                       WebKitPolicyDecisionType type, gpointer self) {
  // No frame may show a page of another origin: the bridge cannot tell frames apart, so only
  // this program's own pages may ever run in the window. New windows are never opened.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // TRUE tells WebKit that the decision has been made here. FALSE, further down, leaves it to
    // WebKit, whose default lets the load go on.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Response decisions are left to WebKit, because the address was already judged when the
  // navigation began.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
    return FALSE;
  auto *action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char *uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (static_cast<ShellWindow *>(self)->navigation_allowed(uri))
    return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Committed is the point where the new document has replaced the old one, so state kept for the
// old page can be dropped. The callback is optional.
void ShellWindow::on_load_changed(WebKitWebView *, WebKitLoadEvent event, gpointer self) {
  auto *w = static_cast<ShellWindow *>(self);
  if (event == WEBKIT_LOAD_COMMITTED && w->config_.on_new_document)
    w->config_.on_new_document();
}

gboolean ShellWindow::on_permission_request(WebKitWebView *view, WebKitPermissionRequest *request,
                                            gpointer self) {
  // Other kinds of request are left unhandled, and WebKit denies those by default.
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request))
    return FALSE;
  auto *w = static_cast<ShellWindow *>(self);
  auto *media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
  const char *page = webkit_web_view_get_uri(view);
  // A view without an address asks with an empty origin.
  std::string origin = page ? shell::origin_of(page) : std::string();
  // The comparisons with FALSE turn GLib's integer booleans into bool, which the braces would
  // otherwise reject as narrowing.
  MediaRequest asked{w->settings_.label, origin,
                     webkit_user_media_permission_is_for_audio_device(media) != FALSE,
                     webkit_user_media_permission_is_for_video_device(media) != FALSE};
  if (microphone_granted(asked, w->config_.allowed_origins))
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
  return TRUE;
}

// The reply may be given long after this returns. TRUE tells WebKit that it will come from here,
// and the references taken below keep it usable until then.
gboolean ShellWindow::on_message(WebKitUserContentManager *, JSCValue *value,
                                 WebKitScriptMessageReply *reply, gpointer self) {
  auto *w = static_cast<ShellWindow *>(self);
  // An extra reference, because the value and its context belong to the caller, while the answer
  // has to create its string in that context later.
  GObjectPtr<JSCContext> context(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))));
  std::shared_ptr<WebKitScriptMessageReply> held(webkit_script_message_reply_ref(reply),
                                                 webkit_script_message_reply_unref);
  // Shared pointers make the function copyable while each reference is still released once, with
  // the last copy.
  auto answer = [held, context = std::shared_ptr<JSCContext>(context.release(), g_object_unref)](
                    std::string text) {
    GObjectPtr<JSCValue> result(jsc_value_new_string(context.get(), text.c_str()));
    webkit_script_message_reply_return_value(held.get(), result.get());
  };
  // The manager can outlive the window, so a message may arrive with no view left. It gets the
  // same error text as a message that is not a string, so the page is not left waiting.
  if (!jsc_value_is_string(value) || !w->view_) {
    answer(R"({"ok":false,"error":"Invalid bridge message"})");
    return TRUE;
  }
  GCharPtr text(jsc_value_to_string(value));
  // This is the origin of the page in the view, not of the frame that sent the message, which is
  // why on_decide_policy keeps other origins out of every frame.
  const char *page = webkit_web_view_get_uri(w->view_);
  w->config_.on_message(text.get(), page ? shell::origin_of(page) : std::string(),
                        std::move(answer));
  return TRUE;
}

// State is a set of bits, so only the asked one is tested. Before the window is realized and after
// it is destroyed the answer is false.
bool ShellWindow::has_state(GdkWindowState state) const {
  auto *gdk = gdk_window();
  return gdk && (gdk_window_get_state(gdk) & state) != 0;
}

// GTK measures in logical pixels, so 800 by 600 at scale 2 is returned as 1600 by 1200. The window
// manager's frame is not included.
Size ShellWindow::inner_size() const {
  if (!alive())
    return {};
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
  auto scale = gtk_widget_get_scale_factor(window_);
  return {static_cast<std::int64_t>(width) * scale, static_cast<std::int64_t>(height) * scale};
}

// The frame extents include the title bar and borders the window manager adds. They are unknown
// before the window is realized, so the inner size stands in until then.
Size ShellWindow::outer_size() const {
  auto *gdk = gdk_window();
  if (!gdk)
    return inner_size();
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gdk, &frame);
  auto scale = gdk_window_get_scale_factor(gdk);
  return {static_cast<std::int64_t>(frame.width) * scale,
          static_cast<std::int64_t>(frame.height) * scale};
}

// The origin is where the content area starts on the desktop, while outer_position takes the
// corner of the frame. With a title bar above the content, the two differ by its height.
Position ShellWindow::inner_position() const {
  auto *gdk = gdk_window();
  if (!gdk)
    return {};
  int x = 0, y = 0;
  gdk_window_get_origin(gdk, &x, &y);
  auto scale = gdk_window_get_scale_factor(gdk);
  return {static_cast<std::int64_t>(x) * scale, static_cast<std::int64_t>(y) * scale};
}

Position ShellWindow::outer_position() const {
  auto *gdk = gdk_window();
  if (!gdk)
    return {};
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gdk, &frame);
  auto scale = gdk_window_get_scale_factor(gdk);
  return {static_cast<std::int64_t>(frame.x) * scale, static_cast<std::int64_t>(frame.y) * scale};
}

// Dark when either sign is present: the preference flag, or a theme name ending in -dark, as in
// Example-dark. g_object_get returns a copy of the name, which theme_name frees after the test.
std::string ShellWindow::theme() const {
  auto *settings = gtk_settings_get_default();
  gboolean prefer_dark = FALSE;
  gchar *name = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &name,
               nullptr);
  GCharPtr theme_name(name);
  bool dark = prefer_dark || (name && g_str_has_suffix(name, "-dark"));
  return dark ? "dark" : "light";
}

std::optional<Monitor> ShellWindow::current_monitor() const {
  auto *gdk = gdk_window();
  // A window that is not realized is on no monitor yet.
  if (!gdk)
    return std::nullopt;
  auto *monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(gdk), gdk);
  if (!monitor)
    return std::nullopt;
  return monitor_info(monitor);
}

std::optional<Monitor> ShellWindow::primary_monitor() const {
  auto *monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
  // A display need not name a primary monitor, as under Wayland; the first one is used then. With
  // no monitor at all the answer is empty.
  if (!monitor)
    monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
  if (!monitor)
    return std::nullopt;
  return monitor_info(monitor);
}

std::vector<Monitor> ShellWindow::available_monitors() const {
  std::vector<Monitor> out;
  auto *display = gdk_display_get_default();
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
    out.push_back(monitor_info(gdk_display_get_monitor(display, i)));
  return out;
}

// Left in GDK's logical units, unlike the window positions above, because start_dragging passes it
// straight back to GTK. Without a seat or pointer the result is the default position.
Position ShellWindow::cursor_position() const {
  auto *seat = gdk_display_get_default_seat(gdk_display_get_default());
  auto *pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer)
    return {};
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return {x, y};
}

void ShellWindow::set_badge_count(std::optional<std::int64_t> count) {
  // Desktop docks on Linux read the launcher-entry signal on the session bus; without a bus or a
  // dock nothing shows, which is the system's answer.
  GErrorPtr error;
  GError *raw = nullptr;
  GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw));
  error.reset(raw);
  if (!bus)
    return;
  GVariantBuilder properties;
  g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
  // No count, zero and a negative number all hide the badge; a count of 5 sends 5 and makes it
  // visible. Both keys are sent each time, so an earlier badge is cleared.
  g_variant_builder_add(&properties, "{sv}", "count", g_variant_new_int64(count.value_or(0)));
  g_variant_builder_add(&properties, "{sv}", "count-visible",
                        g_variant_new_boolean(count.has_value() && *count > 0));
  // Docks match the signal to a launcher by its desktop file, so a data_folder of app needs a
  // launcher named app.desktop.
  std::string app_uri = "application://" + config_.data_folder + ".desktop";
  // With no destination the signal goes to every listener on the bus. Building the message
  // consumes the properties builder, so it needs no clearing.
  g_dbus_connection_emit_signal(bus.get(), nullptr, "/com/tarmelo/desktop/launcher",
                                "com.canonical.Unity.LauncherEntry", "Update",
                                g_variant_new("(sa{sv})", app_uri.c_str(), &properties), nullptr);
}

void ShellWindow::start_dragging() {
  if (!alive())
    return;
  // The drag is started by a script call and not by a GTK event, so the pointer is read now,
  // button 1 is assumed, and the current time stands in for the event's.
  auto pointer = cursor_position();
  gtk_window_begin_move_drag(GTK_WINDOW(window_), 1, static_cast<int>(pointer.x),
                             static_cast<int>(pointer.y), GDK_CURRENT_TIME);
}

// Only asks the window manager, so is_maximized may still give the old answer right after this.
void ShellWindow::toggle_maximize() {
  if (!alive())
    return;
  if (gtk_window_is_maximized(GTK_WINDOW(window_)))
    gtk_window_unmaximize(GTK_WINDOW(window_));
  else
    gtk_window_maximize(GTK_WINDOW(window_));
}

// Nothing waits for the script: its result and errors are dropped. The length of -1 means the text
// runs to its closing zero byte. After the window is gone the call does nothing.
void ShellWindow::evaluate_script(const std::string &script) {
  if (view_)
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

} // namespace

Result<std::unique_ptr<PlatformWindow>> make_gtk_window(GtkPlatform &platform,
                                                        WebKitWebContext *context,
                                                        const WindowSettings &settings,
                                                        WebViewConfig config) {
  // Registered before the window is built, because a constructor could not return this failure as
  // a result. On failure no GTK window has been made, and the manager is released on return.
  GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(
          content.get(), bridge_handler, nullptr))
    return fail("the web view refused the bridge's message handler");
  return std::unique_ptr<PlatformWindow>(std::make_unique<ShellWindow>(
      platform, context, settings, std::move(config), std::move(content)));
}

} // namespace tarmelo::shell::gtk
