/*
 * Opens an address from the page in the system's default handler. A request is checked step by
 * step on the calling thread, and the first failed check rejects it. Only an address that passes
 * the open rule goes to a worker thread, which launches the handler and settles the reply.
 */
#include "shell/platform/gtk/gtk.handles.h"
#include "shell/platform/gtk/gtk.services.h"
#include "shell/services/open_rule.h"
#include "shell/services/worker_threads.h"

#include <gio/gio.h>

namespace tarmelo::shell::gtk {
namespace {

class ShellService final : public Service {
public:
  std::string_view name() const override { return "shell"; }
  CommandManifest commands() const override { return {{"open"}, {}}; }

  void handle(const CommandRequest &request, Reply reply) override {
    if (request.command != "open") {
      reply.reject("The shell service has no command " + request.command);
      return;
    }
    auto path = request.args.find("path");
    if (path == request.args.end() || !path->is_string()) {
      reply.reject("open needs the address to open as path");
      return;
    }
    // An explicit null counts as absent: {"with":null} goes on, while {"with":"editor"} is refused
    // even if the address itself would be allowed.
    if (auto with = request.args.find("with"); with != request.args.end() && !with->is_null()) {
      reply.reject("Opening with a chosen program is not allowed");
      return;
    }
    auto address = path->get<std::string>();
    if (auto allowed = services::check_open_rule(address); !allowed) {
      reply.reject("Not allowed to open \"" + address + "\": " + allowed.error());
      return;
    }
    // Looking up and starting the handler touches the disk; keep it off the UI thread.
    workers_.start(
        [address = std::move(address), reply = std::move(reply)](std::stop_token) mutable {
          // The address and the reply were moved into this function, so the worker owns both and
          // uses nothing of the service or the request, which may be gone by now. The reply is
          // settled once, on this thread.
          GError *raw_error = nullptr;
          if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, &raw_error)) {
            GErrorPtr error(raw_error);
            reply.reject("Could not open \"" + address + "\": " + error->message);
            return;
          }
          reply.resolve(nullptr);
        });
  }

private:
  services::WorkerThreads workers_;
};

} // namespace

std::unique_ptr<Service> make_shell_service() { return std::make_unique<ShellService>(); }

} // namespace tarmelo::shell::gtk
