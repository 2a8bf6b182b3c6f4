#pragma once

// What a shell service sees of the shell: the request it is asked, the reply it must give, the
// page channels it may stream on, and the small host interface for events, windows and the process.

#include "shell/package_metadata.h"
#include "shell/result.h"
#include "shell/url_scope.h"
#include "shell/window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

// Runs a function on the UI thread; callable from any thread.
using UiPost = std::function<void(std::function<void()>)>;

// One page command addressed to a service ("plugin:<service>|<command>"), already checked
// against the command access table. The window label and origin are the shell's, never the page's.
struct CommandRequest {
  std::string service;
  std::string command;
  nlohmann::json args = nlohmann::json::object();
  std::string window_label;
  std::string origin;
  // The grant's URL scope (only the HTTP commands carry one); the service must refuse addresses
  // outside it.
  std::optional<UrlScope> scope;
};

// The answer to one command. Movable, answered exactly once from any thread; the answer is
// delivered to the page on the UI thread. A reply dropped unanswered rejects, so no page promise
// waits forever. Answers after the first are ignored.
class Reply {
public:
  // `deliver` runs on the UI thread with ok=true and the value, or ok=false and the error text.
  using Deliver = std::function<void(bool ok, nlohmann::json payload)>;

  Reply(UiPost post, Deliver deliver);
  Reply(Reply &&) noexcept;
  Reply &operator=(Reply &&) noexcept;
  Reply(const Reply &) = delete;
  Reply &operator=(const Reply &) = delete;
  ~Reply();

  void resolve(nlohmann::json value);
  void reject(std::string message);
  // Resolves with the value, or rejects with the failure's message.
  void settle(Result<nlohmann::json> result);
  // Resolves with null, or rejects with the failure's message.
  void settle(const Status &status);

private:
  void finish(bool ok, nlohmann::json payload);
  struct State;
  std::unique_ptr<State> state_;
};

// A message channel the page passed as a command argument (for streamed answers such as
// download progress). Copyable; send() works from any thread and posts to the UI thread.
// Messages to a page that has gone away are dropped.
class Channel {
public:
  using Deliver = std::function<void(nlohmann::json message)>;

  Channel(std::uint32_t id, UiPost post, Deliver deliver);

  std::uint32_t id() const { return id_; }
  void send(nlohmann::json message) const;

private:
  std::uint32_t id_;
  UiPost post_;
  std::shared_ptr<const Deliver> deliver_;
};

// The shell as a service reaches it. Unless a method says otherwise it may be called from any
// thread.
class ServiceHost {
public:
  virtual ~ServiceHost() = default;

  // Sends an event to every page listener of `event`, in every window.
  virtual void emit(std::string event, nlohmann::json payload) = 0;
  // Sends an event to the listeners of `event` in the window `window_label` only.
  virtual void emit_to(std::string window_label, std::string event, nlohmann::json payload) = 0;
  // The channel a page passed as an argument value (for example args["onEvent"]) of `request`;
  // nullopt when the value is not a channel. UI thread only.
  virtual std::optional<Channel> channel(const CommandRequest &request,
                                         const nlohmann::json &value) = 0;
  // The window with this label, or nullptr. UI thread only; do not keep the pointer.
  virtual Window *window(std::string_view label) = 0;
  virtual void post_to_ui(std::function<void()> fn) = 0;
  // The process's command line, program path first.
  virtual std::vector<std::string> process_arguments() const = 0;
  // Ends the event loop and the process with this exit code.
  virtual void exit_process(int code) = 0;
  // The program's name, version ("1.0.8") and identifier, from the compiled package metadata.
  virtual const PackageMetadata &package() const = 0;
  // The program's identifier towards the system ("com.tarmelo.desktop").
  virtual std::string identifier() const { return {}; }
  // The labels of the open windows. UI thread only.
  virtual std::vector<std::string> window_labels() const { return {}; }
  // Keeps this process the program's only instance: a later start ends at once and its start-up
  // address reaches `on_open` here (UI thread). Set-up only.
  virtual void hand_later_starts_to(std::function<void(std::vector<std::string>)> on_open) {
    (void)on_open;
  }
  // Gives up being the one instance, so that a start made now runs on its own (restart).
  virtual void release_single_instance() {}
};

// The commands a service offers the page, for the command access table: the grant
// "<service>:default" allows `defaults`; "<service>:allow-<command>" (with "-" for "_") allows one
// command of either list.
struct CommandManifest {
  std::vector<std::string> defaults;
  std::vector<std::string> others;
};

// A shell service: one per service name ("http", "updater", ...). Created by its factory with no
// options; set up once, in registration order, when the application is built.
class Service {
public:
  virtual ~Service() = default;

  virtual std::string_view name() const = 0;
  // Every command handle() answers; the page may call only those its grants name.
  virtual CommandManifest commands() const = 0;
  // `settings` is the service's entry in the plugin settings, or null when it has none. The host
  // outlives the service. A failure stops the start-up with its message.
  virtual Status setup(ServiceHost &host, const nlohmann::json &settings) {
    (void)host;
    (void)settings;
    return Done{};
  }
  // Called on the UI thread for each granted command; must not block it (hand long work to a
  // worker thread and answer the reply from there).
  virtual void handle(const CommandRequest &request, Reply reply) = 0;
};

} // namespace tarmelo::shell
