#pragma once

#include "shell/result.h"

#include <cstddef>
#include <functional>

namespace tarmelo::app {

inline constexpr std::size_t context_thread_stack = 8 * 1024 * 1024;
inline constexpr const char *context_thread_name = "create-app-ctx";

// Runs `body` on a thread of its own with an 8 MiB stack, named for its task, and waits for it.
// Fails with the system's reason when the thread could not be created.
Status run_on_context_thread(std::function<void()> body);

} // namespace tarmelo::app
