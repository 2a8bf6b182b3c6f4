#pragma once

#include "shell/service.h"

#include <memory>

namespace tarmelo::services {

// "notification": desktop notifications through the desktop's notification service over D-Bus.
// Permission is "granted" exactly when such a service answers; without one every notice fails
// with a clear text instead of waiting.
std::unique_ptr<shell::Service> make_notification_service();

} // namespace tarmelo::services
