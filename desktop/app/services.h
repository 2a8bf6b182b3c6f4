#pragma once

#include "shell/application.h"

namespace tarmelo::app {

// Registers the program's services in their order: the shell's core areas (the application,
// events, windows, paths, and the areas this shell does not offer), then HTTP, updater,
// notification, process, deep link, open and dialog.
void register_services(shell::Builder &builder);

} // namespace tarmelo::app
