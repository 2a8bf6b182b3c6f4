/*
 * Starts the program: it makes the platform, registers services and the command handler, builds
 * the context on its own thread, and then builds and runs the application. Any failure on the way
 * prints a message and exits with code 101.
 */
#include "app/run.h"

#include "app/configuration.h"
#include "app/context_thread.h"
#include "app/invoke_handler.h"
#include "app/services.h"
#include "shell/application.h"
#include "shell/platform/gtk/gtk.services.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace tarmelo::app {
namespace {

constexpr int startup_failure = 101;

[[noreturn]] void stop_startup(const std::string &message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(startup_failure);
}

Result<shell::ApplicationContext> context_thread_body() { return build_application_context(); }

shell::ApplicationContext build_context_on_thread() {
  // Empty until the thread stores its result. Capturing it by reference works because
  // run_on_context_thread() joins before it returns.
  std::optional<Result<shell::ApplicationContext>> context;
  if (auto started = run_on_context_thread([&context] { context.emplace(context_thread_body()); });
      !started)
    stop_startup("unable to create thread with 8MiB stack: " + started.error());
  // This tests the Result inside the optional, which the finished thread has filled.
  if (!*context) {
    std::fprintf(stderr, "%s\n", context->error().c_str());
    stop_startup("creating the application context failed");
  }
  return std::move(**context);
}

} // namespace

void run() {
  auto platform = shell::gtk::make_platform();
  if (!platform)
    stop_startup("Failed to setup app: " + platform.error());
  shell::Builder builder(std::move(*platform));
  register_services(builder);
  builder.invoke_handler(invoke_handler);
  builder.setup([](shell::AppHandle &) -> Status { return Done{}; });

  auto context = build_context_on_thread();

  auto app = builder.build(std::move(context));
  if (!app)
    stop_startup("error while running the application: " + app.error());
  (*app)->run();
  // Keeps the [[noreturn]] promise should the event loop ever come back.
  std::abort();
}

} // namespace tarmelo::app
