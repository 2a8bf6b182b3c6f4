/*
 * Runs a function on a named thread with a fixed stack size and waits for it, turning pthread
 * error numbers into a failed Status.
 */
#include "app/context_thread.h"

#include <cstring>
#include <pthread.h>

namespace tarmelo::app {
namespace {

void *thread_main(void *body) {
  pthread_setname_np(pthread_self(), context_thread_name);
  (*static_cast<std::function<void()> *>(body))();
  return nullptr;
}

} // namespace

Status run_on_context_thread(std::function<void()> body) {
  pthread_attr_t attr;
  if (int error = pthread_attr_init(&attr); error != 0)
    return fail(std::strerror(error));
  int error = pthread_attr_setstacksize(&attr, context_thread_stack);
  pthread_t thread{};
  if (error == 0)
    error = pthread_create(&thread, &attr, thread_main, &body);
  pthread_attr_destroy(&attr);
  if (error != 0)
    return fail(std::strerror(error));
  // The thread works on `body` through a pointer to this function's parameter, so returning before
  // the join would leave it dangling.
  pthread_join(thread, nullptr);
  return Done{};
}

} // namespace tarmelo::app
