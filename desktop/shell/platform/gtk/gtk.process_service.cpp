/*
 * Answers the page's requests to end or restart the program. setup has to run before handle, since
 * it stores the host that both commands use and settles which file a restart starts. A restart
 * gives up the single-instance name, spawns the new process with this one's arguments, and asks
 * the host to exit only if the spawn worked.
 */
#include "shell/platform/gtk/gtk.handles.h"
#include "shell/platform/gtk/gtk.services.h"
#include "shell/services/program_file.h"

#include <glib.h>

#include <memory>

namespace tarmelo::shell::gtk {
namespace {

using nlohmann::json;

class ProcessService final : public Service {
public:
  explicit ProcessService(ProcessOptions options) : options_(std::move(options)) {}

  std::string_view name() const override { return "process"; }
  CommandManifest commands() const override { return {{"exit", "restart"}, {}}; }

  Status setup(ServiceHost &host, const json &) override {
    host_ = &host;
    // Taken now: after an update replaced the file, the running program's link names the old one.
    if (!options_.program_path)
      if (auto path = services::running_program_path())
        options_.program_path = *path;
    return Done{};
  }

  void handle(const CommandRequest &request, Reply reply) override {
    if (request.command == "exit") {
      auto code = request.args.find("code");
      // A missing or non-integer code counts as 0: {"code":3} exits with 3, {"code":"3"} with 0.
      int exit_code =
          code != request.args.end() && code->is_number_integer() ? code->get<int>() : 0;
      // Answered before the exit is requested, while the loop that serves the page still runs.
      reply.resolve(nullptr);
      host_->exit_process(exit_code);
    } else if (request.command == "restart") {
      // Has to come before the start: a new process that found the name still taken would hand
      // over to this one and end.
      host_->release_single_instance();
      auto started = start_again();
      bool restarted = started.ok();
      reply.settle(started);
      if (restarted)
        host_->exit_process(0);
    } else {
      reply.reject("The process service has no command " + request.command);
    }
  }

private:
  Status start_again() {
    if (!options_.program_path)
      return fail("Cannot restart: the program's file is unknown");
    auto arguments = host_->process_arguments();
    std::vector<std::string> argv_text{options_.program_path->string()};
    // The first argument, the old program name, gives way to program_path, so "old --x" becomes
    // the path followed by --x. The check for an empty list keeps begin() + 1 valid.
    if (!arguments.empty())
      argv_text.insert(argv_text.end(), arguments.begin() + 1, arguments.end());
    // These pointers reach into argv_text, which must not change until the spawn has returned.
    // GLib finds the end of the list by the closing null.
    std::vector<char *> argv;
    for (auto &argument : argv_text)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    GError *raw_error = nullptr;
    // Started directly, never through a shell; GLib closes our descriptors in the child.
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr,
                       &raw_error)) {
      GErrorPtr error(raw_error);
      return fail(std::string("Cannot restart: ") + error->message);
    }
    return Done{};
  }

  ProcessOptions options_;
  ServiceHost *host_ = nullptr;
};

} // namespace

std::unique_ptr<Service> make_process_service(ProcessOptions options) {
  return std::make_unique<ProcessService>(std::move(options));
}

} // namespace tarmelo::shell::gtk
