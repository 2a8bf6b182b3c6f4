#pragma once

#include "shell/service.h"

#include <memory>

namespace tarmelo::services {

// "dialog": the system's message, confirmation, question and file dialogs, modal to the calling
// window. Each answers when the user closes it; none holds up the window's event loop.
std::unique_ptr<shell::Service> make_dialog_service();

} // namespace tarmelo::services
