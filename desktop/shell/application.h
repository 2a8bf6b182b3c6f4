#pragma once

// The shell application: services, the bridge and the command check over a platform back end.

#include "shell/application_context.h"
#include "shell/bridge_message.h"
#include "shell/command_access.h"
#include "shell/event_hub.h"
#include "shell/invoke.h"
#include "shell/platform.h"
#include "shell/result.h"
#include "shell/service.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarmelo::shell {

class Application;

class Builder {
public:
  explicit Builder(std::unique_ptr<Platform> platform);

  // Services are set up in registration order.
  Builder &service(std::unique_ptr<Service> service);
  Builder &invoke_handler(InvokeHandler handler);
  Builder &setup(SetupHook hook);
  // The page listeners, for the event area.
  EventHub &events() { return *events_; }
  // Resolves the command grants over the services' manifests and sets the services up with their
  // plugin settings; fails when a grant names a command no service offers or a service fails.
  Result<std::unique_ptr<Application>> build(ApplicationContext context);

private:
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<EventHub> events_;
  std::vector<std::unique_ptr<Service>> services_;
  InvokeHandler invoke_handler_;
  SetupHook setup_hook_;
};

class Application final : public ServiceHost, public AppHandle {
public:
  Application(std::unique_ptr<Platform> platform, std::unique_ptr<EventHub> events,
              ApplicationContext context, CommandAccessTable access, LaunchKey key,
              std::vector<std::unique_ptr<Service>> services, InvokeHandler handler,
              SetupHook hook);
  ~Application() override;

  // Sets every service up in order; fails with the first service that fails.
  Status setup_services();
  // Creates the configured windows when the loop is ready, then runs the set-up hook. Never
  // returns: the process ends with the event loop.
  void run();
  // What run() does once the loop is ready: the configured windows, then the set-up hook.
  void open_windows();

  // A bridge message from the page of `window_label` (UI thread).
  void handle_message(const std::string &window_label, std::string_view text,
                      std::string_view page_origin, std::function<void(std::string)> answer);

  const LaunchKey &key() const { return key_; }
  const ApplicationContext &context() const { return context_; }
  const CommandAccessTable &access() const { return access_; }
  void add_window(std::string label, std::unique_ptr<PlatformWindow> window);

  // ServiceHost
  void emit(std::string event, nlohmann::json payload) override;
  void emit_to(std::string window_label, std::string event, nlohmann::json payload) override;
  std::optional<Channel> channel(const CommandRequest &request,
                                 const nlohmann::json &value) override;
  Window *window(std::string_view label) override;
  void post_to_ui(std::function<void()> fn) override;
  std::vector<std::string> process_arguments() const override;
  void exit_process(int code) override;
  const PackageMetadata &package() const override { return context_.package; }
  std::vector<std::string> window_labels() const override;
  std::string identifier() const override { return context_.config.identifier; }
  void hand_later_starts_to(std::function<void(std::vector<std::string>)> on_open) override;
  void release_single_instance() override { platform_->release_single_instance(); }

  // AppHandle
  Service *service(std::string_view name) override;

private:
  bool is_local_origin(std::string_view origin) const;
  void deliver(const std::string &window_label, std::uint64_t generation, std::uint32_t handler,
               const nlohmann::json &data);
  void emit_on_ui(const std::string &event, std::optional<std::string> window_label,
                  const nlohmann::json &payload);
  WebViewConfig web_view_config(const WindowSettings &settings);

  struct WindowEntry {
    std::unique_ptr<PlatformWindow> window;
    std::uint64_t generation = 0; // counts the documents the window has loaded
  };

  std::unique_ptr<Platform> platform_;
  std::unique_ptr<EventHub> events_;
  ApplicationContext context_;
  CommandAccessTable access_;
  std::vector<std::unique_ptr<Service>> services_;
  InvokeHandler invoke_handler_;
  SetupHook setup_hook_;
  LaunchKey key_;
  UiPost post_;
  std::map<std::string, WindowEntry, std::less<>> windows_;
};

// The bridge script with this launch's key and the window's label filled in.
std::string bridge_script(const LaunchKey &key, std::string_view window_label);

} // namespace tarmelo::shell
