/*
 * Shows desktop notifications for the page through libnotify and reports whether a notification
 * server answers. handle sorts out the commands this system lacks and passes the others to a
 * worker thread, where run calls the Notifier and answers the page. The Notifier's mutex puts
 * calls from several workers in a row. There is no permission prompt: "granted" means that the
 * server could be reached.
 */
#include "notification_service.h"

#include "json_fields.h"
#include "result.h"
#include "shell/platform/gtk/gtk.handles.h"
#include "worker_threads.h"

#include <glib-object.h>
#include <libnotify/notify.h>

#include <mutex>
#include <set>

namespace tarmelo::services {
namespace {

using nlohmann::json;

// Commands of the page's notification interface that only mobile systems offer.
const std::set<std::string> mobile_only = {
    "cancel",        "create_channel",    "delete_channel", "get_active",           "get_pending",
    "list_channels", "register_listener", "remove_active",  "register_action_types"};

// libnotify keeps one connection for the process; its calls are made one at a time.
class Notifier {
public:
  explicit Notifier(std::string app_name) : app_name_(std::move(app_name)) {}

  bool reachable() {
    std::lock_guard lock(mutex_);
    if (!initialised())
      return false;
    // Start as null because g_free ignores null, so the four calls below also hold when the server
    // gave no answer.
    gchar *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    bool ok = notify_get_server_info(&name, &vendor, &version, &spec);
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    return ok;
  }

  Status show(const json &options) {
    auto title = text_field(options, "title");
    // Checked before the lock, so a request without a title neither waits for other calls nor
    // connects.
    if (title.empty())
      return fail("A notification needs a title");
    auto body = text_field(options, "body");
    auto icon = text_field(options, "icon");
    std::lock_guard lock(mutex_);
    if (!initialised())
      return fail("Desktop notifications are not available");
    // An empty body or icon is passed as null, which libnotify takes as not given.
    shell::gtk::GObjectPtr<NotifyNotification> notification(
        notify_notification_new(title.c_str(), body.empty() ? nullptr : body.c_str(),
                                icon.empty() ? nullptr : icon.c_str()));
    GError *raw_error = nullptr;
    if (!notify_notification_show(notification.get(), &raw_error)) {
      // On failure the caller owns the GError; the wrapper frees it after its message has been
      // copied.
      shell::gtk::GErrorPtr error(raw_error);
      return fail(std::string("No desktop notification service answered: ") +
                  (error ? error->message : "unknown error"));
    }
    return Done{};
  }

private:
  // Call with mutex_ held. A failed start is not remembered, so the next call tries again.
  bool initialised() { return notify_is_initted() || notify_init(app_name_.c_str()); }

  std::string app_name_;
  std::mutex mutex_;
};

class NotificationService final : public shell::Service {
public:
  std::string_view name() const override { return "notification"; }

  void setup(shell::ServiceHost &host, const json &) override {
    // Replaces the default Notifier to use the package's name. Must come before the first command,
    // since workers use notifier_ without a lock of their own.
    notifier_ = std::make_unique<Notifier>(host.package().name);
  }

  void handle(const shell::CommandRequest &request, shell::Reply reply) override {
    const auto &command = request.command;
    // Tested first so that a known command gets a reason that fits the system rather than "no
    // command".
    if (mobile_only.contains(command)) {
      reply.reject("Notifications cannot " + command + " on this system");
      return;
    }
    // run treats whatever it does not name as notify or show, so this list is what keeps unknown
    // commands out. A new command has to be added in both places.
    if (command != "is_permission_granted" && command != "request_permission" &&
        command != "permission_state" && command != "check_permissions" && command != "notify" &&
        command != "show" && command != "batch") {
      reply.reject("The notification service has no command " + command);
      return;
    }
    // Every call may wait on D-Bus, so none runs on the UI thread.
    workers_.start([this, command, args = request.args, reply = std::move(reply)](
                       std::stop_token) mutable { run(command, args, std::move(reply)); });
  }

private:
  void run(const std::string &command, const json &args, shell::Reply reply) {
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
      // Stops at the first failure without taking back what is already on screen: if the second of
      // three fails, the first stays, the third is not tried and the page gets the error. An empty
      // list succeeds.
      for (const auto &options : *list)
        if (auto shown = notifier_->show(options); !shown) {
          reply.reject(shown.error());
          return;
        }
      reply.resolve(nullptr);
    } else {
      auto options = args.find("options");
      // The fields may sit under options or directly in the arguments.
      auto shown = notifier_->show(options != args.end() && options->is_object() ? *options : args);
      if (shown)
        reply.resolve(nullptr);
      else
        reply.reject(shown.error());
    }
  }

  std::unique_ptr<Notifier> notifier_ = std::make_unique<Notifier>("Tarmelo");
  // Declared after notifier_ and so destroyed before it, as its jobs use the Notifier.
  WorkerThreads workers_;
};

} // namespace

std::unique_ptr<shell::Service> make_notification_service() {
  return std::make_unique<NotificationService>();
}

} // namespace tarmelo::services
