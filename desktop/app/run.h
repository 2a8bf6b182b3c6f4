#pragma once

namespace tarmelo::app {

// Builds the shell with its services and the compiled context, opens the window and runs the
// event loop. Never returns; a failed start-up ends the process with exit code 101.
[[noreturn]] void run();

} // namespace tarmelo::app
