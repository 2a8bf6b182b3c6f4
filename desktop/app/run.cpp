#include "run.h"

#include "application_context.h"
#include "context_thread.h"
#include "invoke_handler.h"
#include "shell/application.h"
#include "shell/deep_link_service.h"
#include "shell/services/dialog_service.h"
#include "shell/services/http_service.h"
#include "shell/services/notification_service.h"
#include "shell/services/process_service.h"
#include "shell/services/shell_service.h"
#include "shell/services/updater_service.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace tarmelo::app {
namespace {

constexpr int startup_failure = 101;

[[noreturn]] void stop_startup(const std::string &message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(startup_failure);
}

std::optional<shell::ApplicationContext> context_thread_body() {
  try {
    return build_application_context();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return std::nullopt;
  }
}

shell::ApplicationContext build_context_on_thread() {
  std::optional<shell::ApplicationContext> context;
  if (int error = run_on_context_thread([&context] { context = context_thread_body(); });
      error != 0)
    stop_startup(std::string("unable to create thread with 8MiB stack: ") + std::strerror(error));
  if (!context)
    stop_startup("creating the application context failed");
  return std::move(*context);
}

} // namespace

void run() {
  std::optional<shell::Builder> builder;
  try {
    builder.emplace(shell::Builder::with_defaults());
  } catch (const std::exception &e) {
    stop_startup(std::string("Failed to setup app: ") + e.what());
  }
  builder->service(services::make_http_service())
      .service(services::make_updater_service())
      .service(services::make_notification_service())
      .service(services::make_process_service())
      .service(std::make_unique<shell::DeepLinkService>())
      .service(services::make_shell_service())
      .service(services::make_dialog_service());
  builder->invoke_handler(invoke_handler);
  builder->setup([](shell::AppHandle &) -> std::optional<std::string> { return std::nullopt; });

  auto context = build_context_on_thread();

  auto built = builder->build(std::move(context));
  if (auto *error = std::get_if<std::string>(&built))
    stop_startup("error while running the application: " + *error);
  std::get<std::unique_ptr<shell::Application>>(built)->run();
  std::abort();
}

} // namespace tarmelo::app
