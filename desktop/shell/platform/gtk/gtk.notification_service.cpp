/*
 * Shows desktop notifications for the page through libnotify and reports whether a notification
 * service answers. handle rejects mobile-only and unknown commands at once and gives the rest to a
 * worker thread with its own copy of the arguments. There run picks the action, calls the Notifier
 * and settles the reply. Workers may overlap, so the Notifier's mutex lets one of them at a time
 * into libnotify.
 */
#include "shell/platform/gtk/gtk.handles.h"
#include "shell/platform/gtk/gtk.services.h"
#include "shell/result.h"
#include "shell/services/json_fields.h"
#include "shell/services/worker_threads.h"

#include <glib-object.h>
#include <libnotify/notify.h>

#include <mutex>
#include <set>

namespace tarmelo::shell::gtk {
namespace {

using nlohmann::json;
using services::text_field;

// Commands of the page's notification interface that only mobile systems offer.
const std::set<std::string> mobile_only = {
    "cancel",        "create_channel",    "delete_channel", "get_active",           "get_pending",
    "list_channels", "register_listener", "remove_active",  "register_action_types"};
// A name added here also needs a branch in run; without one it is handled like "notify" and
// "show", which share the last branch.
const std::set<std::string> desktop_commands = {
    "batch",  "check_permissions", "is_permission_granted",
    "notify", "permission_state",  "request_permission",
    "show"};

// Notification services read the body as markup; a page's text is shown as written, never as tags
// or entities.
std::string plain_body(const std::string &body) {
  // The escaped text is a new GLib string; it is copied into the result before GCharPtr frees it.
  GCharPtr escaped(g_markup_escape_text(body.c_str(), static_cast<gssize>(body.size())));
  return escaped.get();
}

// libnotify keeps one connection for the process; its calls are made one at a time.
class Notifier {
public:
  explicit Notifier(std::string app_name) : app_name_(std::move(app_name)) {}

  // Asks the notification service for its details only to see whether it answers. The strings
  // belong to the caller and are freed unread; after a failure they may still be null, which
  // g_free accepts.
  bool reachable() {
    std::lock_guard lock(mutex_);
    if (!initialised())
      return false;
    gchar *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    bool ok = notify_get_server_info(&name, &vendor, &version, &spec);
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    return ok;
  }

  Status show(const json &options) {
    // The title is checked before the lock, so a bad request fails without waiting for another
    // thread's call.
    auto title = text_field(options, "title");
    if (title.empty())
      return fail("A notification needs a title");
    auto body = plain_body(text_field(options, "body"));
    auto icon = text_field(options, "icon");
    std::lock_guard lock(mutex_);
    if (!initialised())
      return fail("Desktop notifications are not available");
    GObjectPtr<NotifyNotification> notification(
        notify_notification_new(title.c_str(), body.empty() ? nullptr : body.c_str(),
                                icon.empty() ? nullptr : icon.c_str()));
    GError *raw_error = nullptr;
    if (!notify_notification_show(notification.get(), &raw_error)) {
      // Takes ownership of the error so that it is freed once its message has been copied into the
      // result.
      GErrorPtr error(raw_error);
      return fail(std::string("No desktop notification service answered: ") +
                  (error ? error->message : "unknown error"));
    }
    return Done{};
  }

private:
  // Call with mutex_ held. A failed start is not remembered, so the next command tries again.
  bool initialised() { return notify_is_initted() || notify_init(app_name_.c_str()); }

  std::string app_name_;
  std::mutex mutex_;
};

class NotificationService final : public Service {
public:
  std::string_view name() const override { return "notification"; }

  CommandManifest commands() const override {
    CommandManifest manifest;
    // The mobile-only names are declared too, so a page with the default permission reaches handle
    // and learns why the command fails, instead of being refused by the access check.
    for (const auto *list : {&mobile_only, &desktop_commands})
      manifest.defaults.insert(manifest.defaults.end(), list->begin(), list->end());
    return manifest;
  }

  Status setup(ServiceHost &host, const json &) override {
    // Must run before the first command: workers use notifier_ without guarding the pointer
    // itself.
    notifier_ = std::make_unique<Notifier>(host.package().name);
    return Done{};
  }

  void handle(const CommandRequest &request, Reply reply) override {
    const auto &command = request.command;
    if (mobile_only.contains(command)) {
      reply.reject("Notifications cannot " + command + " on this system");
      return;
    }
    if (!desktop_commands.contains(command)) {
      reply.reject("The notification service has no command " + command);
      return;
    }
    // Every call may wait on D-Bus, so none runs on the UI thread.
    workers_.start([this, command, args = request.args, reply = std::move(reply)](
                       std::stop_token) mutable { run(command, args, std::move(reply)); });
  }

private:
  void run(const std::string &command, const json &args, Reply reply) {
    // The permission answers stand for reachability: "granted" means a notification service
    // replied just now. The same fact goes out as a boolean, a string or an object, depending on
    // the command.
    if (command == "is_permission_granted") {
      reply.resolve(notifier_->reachable());
    } else if (command == "request_permission" || command == "permission_state") {
      reply.resolve(notifier_->reachable() ? "granted" : "denied");
    } else if (command == "check_permissions") {
      reply.resolve({{"display", notifier_->reachable() ? "granted" : "denied"}});
    } else if (command == "batch") {
      auto list = args.find("notifications");
      if (list == args.end() || !list->is_array()) {
        reply.reject("batch needs a list of notifications");
        return;
      }
      // The batch stops at the first failure. If the second of three fails, the first stays shown,
      // the third is not tried and the whole command is rejected; an empty list succeeds.
      for (const auto &options : *list)
        if (auto shown = notifier_->show(options); !shown) {
          reply.reject(shown.error());
          return;
        }
      reply.resolve(nullptr);
    } else {
      // The options may sit under "options" or be the arguments themselves.
      auto options = args.find("options");
      reply.settle(
          notifier_->show(options != args.end() && options->is_object() ? *options : args));
    }
  }

  std::unique_ptr<Notifier> notifier_ = std::make_unique<Notifier>("Tarmelo");
  // Declared after notifier_ so that it is destroyed first, since its tasks use the notifier.
  services::WorkerThreads workers_;
};

} // namespace

std::unique_ptr<Service> make_notification_service() {
  return std::make_unique<NotificationService>();
}

} // namespace tarmelo::shell::gtk
