#pragma once

#include "shell/platform.h"
#include "shell/platform/gtk/gtk.handles.h"

#include <webkit2/webkit2.h>

#include <atomic>

namespace tarmelo::shell::gtk {

// Made by make_platform() once GTK has a display.
class GtkPlatform final : public Platform {
public:
  UiPost ui_post() override;
  std::vector<std::string> process_arguments() const override;
  Result<std::unique_ptr<PlatformWindow>> create_window(const WindowSettings &settings,
                                                        WebViewConfig config) override;
  [[noreturn]] void run(std::function<void()> on_ready) override;
  void exit_process(int code) override;
  void claim_single_instance(const std::string &app_id,
                             std::function<void(std::vector<std::string>)> on_open) override;

  void release_single_instance() override;

  void window_closed();
  // A later start reached this instance: windows to the front, its addresses to the handler.
  void later_start(std::vector<std::string> addresses);

  // What the app scheme's handler serves: the embedded files, and the policy sent with them.
  struct SchemePages {
    const assets::EmbeddedFileTable *files = nullptr;
    std::optional<std::string> content_security_policy;
  };

private:
  WebKitWebContext *web_context(const WebViewConfig &config);

  GObjectPtr<WebKitWebContext> context_;
  SchemePages pages_;
  int open_windows_ = 0;
  GObjectPtr<GApplication> instance_;
  std::function<void(std::vector<std::string>)> on_open_;
  std::atomic<int> exit_code_{0};
};

// A GTK window holding one web view.
Result<std::unique_ptr<PlatformWindow>> make_gtk_window(GtkPlatform &platform,
                                                        WebKitWebContext *context,
                                                        const WindowSettings &settings,
                                                        WebViewConfig config);

} // namespace tarmelo::shell::gtk
