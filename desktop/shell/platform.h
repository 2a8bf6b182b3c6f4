#pragma once

// The narrow interface a windowing back end (GTK + WebKitGTK here, WebView2 on Windows)
// implements for the shell. Nothing above it knows the toolkit.

#include "shell/application_context.h"
#include "shell/result.h"
#include "shell/service.h"
#include "shell/window.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarmelo::shell {

inline constexpr std::string_view app_scheme = "tarmelo-app";
inline constexpr std::string_view app_origin = "tarmelo-app://localhost";

// How a window's web view is set up.
struct WebViewConfig {
  // The first page: an address under the app scheme, or the dev server's in development builds.
  std::string start_url;
  // Origins ("scheme://host[:port]") a frame may navigate to; every other navigation is refused.
  std::vector<std::string> allowed_origins;
  // Run at document start in the top frame only, in this order.
  std::vector<std::string> document_start_scripts;
  const assets::EmbeddedFileTable *files = nullptr;
  // Sent with every page served from the embedded files.
  std::optional<std::string> content_security_policy;
  const Icon *icon = nullptr;
  // Folder name under the user's data directory for the persistent web data.
  std::string data_folder;
  bool console_to_stdout = false;
  // A bridge message from the page (UI thread): its text, the origin of the page that holds it,
  // and the function that answers it once with the encoded reply.
  std::function<void(std::string message, std::string page_origin,
                     std::function<void(std::string reply)> answer)>
      on_message;
  // The page started loading a new document (its callbacks are gone).
  std::function<void()> on_new_document;
  // Run in the page as the body of an async function when the person asks to close the window;
  // the window closes once it settles, or after `close_request_wait` at most. Empty: at once.
  std::string close_request_script;
  std::chrono::milliseconds close_request_wait{1000};
};

class PlatformWindow : public Window {
public:
  virtual void evaluate_script(const std::string &script) = 0;
};

class Platform {
public:
  virtual ~Platform() = default;

  virtual UiPost ui_post() = 0;
  virtual std::vector<std::string> process_arguments() const = 0;
  // Fails when the window or its web view cannot be made. UI thread only.
  virtual Result<std::unique_ptr<PlatformWindow>> create_window(const WindowSettings &settings,
                                                                WebViewConfig config) = 0;
  // Runs the event loop: `on_ready` runs once on the UI thread when the loop is ready. Ends the
  // process when the last window closes; never returns.
  [[noreturn]] virtual void run(std::function<void()> on_ready) = 0;
  // Ends the loop and the process; callable from any thread.
  virtual void exit_process(int code) = 0;
  // Makes this process the one running instance of `app_id` on the desktop session, by the
  // toolkit's own means. A later start hands its start-up address (its one argument, if it has
  // exactly one) to this process and ends with exit code 0 before opening a window; here the
  // windows come to the front and `on_open` receives the addresses (UI thread). Without a session
  // bus every start runs on its own. Called at most once, before run().
  virtual void claim_single_instance(const std::string &app_id,
                                     std::function<void(std::vector<std::string>)> on_open) = 0;
  // Lets the next start be the instance, before this process starts the program again and ends.
  virtual void release_single_instance() = 0;
};

} // namespace tarmelo::shell
