#include "run.h"

#include "application_context.h"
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
#include <pthread.h>

namespace tarmelo::app {
namespace {

constexpr std::size_t context_thread_stack = 8 * 1024 * 1024;
constexpr int startup_failure = 101;

[[noreturn]] void stop_startup(const std::string &message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(startup_failure);
}

struct ContextThreadResult {
  std::optional<shell::ApplicationContext> context;
};

void *context_thread_body(void *out) {
  pthread_setname_np(pthread_self(), "create-app-ctx");
  auto *result = static_cast<ContextThreadResult *>(out);
  try {
    result->context = build_application_context();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return nullptr;
}

shell::ApplicationContext build_context_on_thread() {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, context_thread_stack);
  ContextThreadResult result;
  pthread_t thread;
  int error = pthread_create(&thread, &attr, context_thread_body, &result);
  pthread_attr_destroy(&attr);
  if (error != 0)
    stop_startup(std::string("unable to create thread with 8MiB stack: ") + std::strerror(error));
  pthread_join(thread, nullptr);
  if (!result.context)
    stop_startup("creating the application context failed");
  return std::move(*result.context);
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
