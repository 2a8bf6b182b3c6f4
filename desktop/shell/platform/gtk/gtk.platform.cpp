/*
 * Runs the program's GTK main loop, owns the one WebKit context its windows share, and keeps the
 * program to a single instance through a GApplication. make_platform must succeed first, because
 * it initialises GTK. Each window made is counted and reports its end to window_closed, which
 * stops the loop when the count returns to zero. Work for the UI thread goes through post,
 * including the quit that exit_process asks for. run does not return: once the loop ends it leaves
 * the process with the stored exit code.
 */
#include "shell/platform/gtk/gtk.platform.h"

#include "shell/address.h"
#include "shell/assets/serve.h"
#include "shell/platform/gtk/gtk.services.h"

#include <fstream>
#include <gtk/gtk.h>
#include <iterator>

namespace tarmelo::shell::gtk {
namespace {

// Runs for each request on the app scheme. data is the address of the platform's pages_ member, so
// the platform has to outlive the web context's requests. Each path through here finishes the
// request exactly once, with an error or with a response.
void serve_app_request(WebKitURISchemeRequest *request, gpointer data) {
  const auto &pages = *static_cast<const GtkPlatform::SchemePages *>(data);
  // Split by the shell itself rather than a strict URI parser, so an address with a malformed
  // escape still reaches the path decoder, which answers it with the app page.
  auto address = address_parts(webkit_uri_scheme_request_get_uri(request));
  // The host is checked before the file table is consulted, so a known path under another host
  // still ends as not found.
  if (!address || address->host != "localhost") {
    GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown host"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  auto served = assets::serve_request(*pages.files, address->path);
  if (!served) {
    GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, served.error().c_str()));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  auto &file = *served;
  auto size = file.body.size();
  // g_bytes_new copies the body. WebKit reads the stream after this handler has returned, when the
  // served file is already gone.
  GBytesPtr bytes(g_bytes_new(file.body.data(), size));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_content_type(response.get(), file.content_type.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  if (pages.content_security_policy) {
    auto *headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy",
                                pages.content_security_policy->c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers); // takes it over
  }
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Joins the parts with the system's separator: a base of /home/u/.cache, the folder app and the
// leaf webcache give /home/u/.cache/app/webcache. The text is copied into the result before path
// frees it.
std::string user_dir(const gchar *base, const std::string &folder, const char *leaf) {
  GCharPtr path(g_build_filename(base, folder.c_str(), leaf, nullptr));
  return path.get();
}

// Removing the source after one call is what makes a posted function run once; GLib then calls
// delete_posted.
gboolean run_posted(gpointer data) {
  (*static_cast<std::function<void()> *>(data))();
  return G_SOURCE_REMOVE;
}

// Being the source's destroy notify, this frees the function even when the source goes away
// without having run.
void delete_posted(gpointer data) { delete static_cast<std::function<void()> *>(data); }

// Runs in the first instance when a later start passes addresses. The files belong to
// GApplication, so their addresses are copied out as text.
void instance_opened(GApplication *, GFile **files, gint count, gchar *, gpointer data) {
  std::vector<std::string> addresses;
  for (gint i = 0; i < count; ++i) {
    GCharPtr uri(g_file_get_uri(files[i]));
    addresses.emplace_back(uri.get());
  }
  static_cast<GtkPlatform *>(data)->later_start(std::move(addresses));
}

// A later start without a single address: the empty list makes later_start raise the windows and
// leave the handler alone.
void instance_activated(GApplication *, gpointer data) {
  static_cast<GtkPlatform *>(data)->later_start({});
}

// The default priority, higher than GLib's usual idle priority, keeps posted work from waiting
// behind redraws.
void post(std::function<void()> fn) {
  // g_idle_add is safe from any thread; the queue keeps the order of posts.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_posted, new std::function<void()>(std::move(fn)),
                  delete_posted);
}

} // namespace

Result<std::unique_ptr<Platform>> make_platform() {
  // Unlike gtk_init, this returns false when no display opens instead of ending the program, so
  // the caller gets an error to show.
  if (!gtk_init_check(nullptr, nullptr))
    return fail("cannot open the display");
  return std::unique_ptr<Platform>(std::make_unique<GtkPlatform>());
}

UiPost GtkPlatform::ui_post() { return post; }

// The kernel ends each argument with a zero byte, so "app\0--x\0" gives app and --x, the program's
// own name first. An empty argument is kept as an empty string, and an unreadable file gives an
// empty list.
std::vector<std::string> GtkPlatform::process_arguments() const {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  std::size_t start = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == '\0') {
      arguments.push_back(all.substr(start, i - start));
      start = i + 1;
    }
  return arguments;
}

// Built for the first window and reused after that, so the data folder, files and policy of later
// configs have no effect on it.
WebKitWebContext *GtkPlatform::web_context(const WebViewConfig &config) {
  if (context_)
    return context_.get();
  // Persistent web data (local storage, cookies, caches) under the user's own folders.
  auto data_dir = user_dir(g_get_user_data_dir(), config.data_folder, "webdata");
  auto cache_dir = user_dir(g_get_user_cache_dir(), config.data_folder, "webcache");
  GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
  context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
  auto cookies_path = data_dir + "/cookies.sqlite";
  webkit_cookie_manager_set_persistent_storage(
      webkit_web_context_get_cookie_manager(context_.get()), cookies_path.c_str(),
      WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

  // Filled before the scheme is registered, because the handler gets the address of this member
  // and reads it on each request. A config without files leaves the scheme unregistered.
  pages_ = {config.files, config.content_security_policy};
  if (pages_.files) {
    std::string scheme(app_scheme);
    webkit_web_context_register_uri_scheme(context_.get(), scheme.c_str(), serve_app_request,
                                           &pages_, nullptr);
    auto *security = webkit_web_context_get_security_manager(context_.get());
    // A secure context (storage, crypto.randomUUID) that may reach the backend across origins.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  }
  return context_.get();
}

Result<std::unique_ptr<PlatformWindow>> GtkPlatform::create_window(const WindowSettings &settings,
                                                                   WebViewConfig config) {
  // Has to come before config is moved into the window.
  auto *context = web_context(config);
  auto window = make_gtk_window(*this, context, settings, std::move(config));
  // A window that failed to open is not counted; it would never report its end, and the loop would
  // run on after the last real window closed.
  if (window)
    ++open_windows_;
  return window;
}

// Called from a window's destroy handler. With two windows open, the first close takes the count
// from 2 to 1 and the loop goes on; the second takes it to 0 and ends it.
void GtkPlatform::window_closed() {
  if (--open_windows_ == 0)
    gtk_main_quit();
}

// on_ready is posted, so it runs inside the loop, where a quit takes effect. The exit code stays 0
// when the last window closes without a call to exit_process. std::exit does not unwind the
// callers' stack, so their local objects are not destroyed.
void GtkPlatform::run(std::function<void()> on_ready) {
  post(std::move(on_ready));
  gtk_main();
  std::exit(exit_code_.load());
}

// Returns in the first instance, and also when the check cannot be made; in a later start it
// passes its address on and ends the process.
void GtkPlatform::claim_single_instance(const std::string &app_id,
                                        std::function<void(std::vector<std::string>)> on_open) {
  if (!g_application_id_is_valid(app_id.c_str()))
    return;
  // GApplication owns the name on the session bus; a later start finds it taken and becomes a
  // remote for this process. Its D-Bus calls arrive on the default main context, which the
  // window loop runs, so the loop stays ours.
  instance_.reset(g_application_new(app_id.c_str(), G_APPLICATION_HANDLES_OPEN));
  GError *raw_error = nullptr;
  if (!g_application_register(instance_.get(), nullptr, &raw_error)) {
    GErrorPtr error(raw_error);
    g_warning("running without the single-instance check: %s", error->message);
    // A null instance_ is how release_single_instance knows that there is no name to give up.
    instance_.reset();
    return;
  }
  if (g_application_get_is_remote(instance_.get())) {
    auto arguments = process_arguments();
    // Two arguments mean the program and one address, which is handed over. The program alone, or
    // with two or more further arguments, only brings the first instance to the front.
    if (arguments.size() == 2) {
      GObjectPtr<GFile> file(g_file_new_for_uri(arguments[1].c_str()));
      GFile *files[] = {file.get()};
      g_application_open(instance_.get(), files, 1, "");
    } else {
      g_application_activate(instance_.get());
    }
    // The call above only queues its message. Without the flush the process could end before the
    // message is sent.
    g_dbus_connection_flush_sync(g_application_get_dbus_connection(instance_.get()), nullptr,
                                 nullptr);
    std::exit(0);
  }
  // Messages from later starts are dispatched by the main loop, so none is missed between the
  // registration and these connections as long as control stays here.
  on_open_ = std::move(on_open);
  g_signal_connect(instance_.get(), "open", G_CALLBACK(instance_opened), this);
  g_signal_connect(instance_.get(), "activate", G_CALLBACK(instance_activated), this);
}

void GtkPlatform::release_single_instance() {
  if (!instance_ || g_application_get_is_remote(instance_.get()))
    return;
  // Synchronous, so the name is free before the caller starts the next process.
  GError *raw_error = nullptr;
  // The new variant is floating and the call takes it over, which leaves only the answer to
  // release.
  GVariant *answer = g_dbus_connection_call_sync(
      g_application_get_dbus_connection(instance_.get()), "org.freedesktop.DBus",
      "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
      g_variant_new("(s)", g_application_get_application_id(instance_.get())), nullptr,
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &raw_error);
  if (answer) {
    g_variant_unref(answer);
    return;
  }
  GErrorPtr error(raw_error);
  g_warning("could not give up the single-instance name: %s", error->message);
}

void GtkPlatform::later_start(std::vector<std::string> addresses) {
  // The list is ours to free but the windows in it are not. Hidden windows are skipped, so a later
  // start does not reveal them.
  GList *windows = gtk_window_list_toplevels();
  for (GList *item = windows; item; item = item->next)
    if (gtk_widget_get_visible(GTK_WIDGET(item->data)))
      gtk_window_present(GTK_WINDOW(item->data));
  g_list_free(windows);
  if (on_open_ && !addresses.empty())
    on_open_(std::move(addresses));
}

// The code is stored before the quit is posted, because run reads it as soon as the loop ends. An
// atomic and a post make this callable from any thread; it returns to its caller, and the loop
// ends later.
void GtkPlatform::exit_process(int code) {
  exit_code_.store(code);
  post([] { gtk_main_quit(); });
}

} // namespace tarmelo::shell::gtk
