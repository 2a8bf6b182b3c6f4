#pragma once

// What the program takes from the GTK back end: the platform and the services bound to the
// desktop's toolkit. Declared without any toolkit header, so the program's wiring stays plain C++.

#include "shell/platform.h"
#include "shell/result.h"
#include "shell/service.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace tarmelo::shell::gtk {

// Fails when there is no display to open windows on.
Result<std::unique_ptr<Platform>> make_platform();

// "dialog": the system's message, confirmation, question and file dialogs, modal to the calling
// window. Each answers when the user closes it; none holds up the window's event loop.
std::unique_ptr<Service> make_dialog_service();

// "notification": desktop notifications through the desktop's notification service over D-Bus.
// Permission is "granted" exactly when such a service answers; without one every notice fails
// with a clear text instead of waiting.
std::unique_ptr<Service> make_notification_service();

struct ProcessOptions {
  // The program a restart starts; the running program's file when not given.
  std::optional<std::filesystem::path> program_path;
};

// "process": `exit` with a code, and `restart`, which starts the program again with the same
// arguments (from the program file as it is now, so a restart after an update runs the update)
// and then ends this process.
std::unique_ptr<Service> make_process_service(ProcessOptions options = {});

// "shell": `open` hands an address that passes the open rule to the system's default handler.
// Nothing is ever run through a command line, and no other program can be chosen.
std::unique_ptr<Service> make_shell_service();

} // namespace tarmelo::shell::gtk
