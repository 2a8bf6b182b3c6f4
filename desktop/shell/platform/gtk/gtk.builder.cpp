#include "gtk.platform.h"

#include "shell/application.h"
#include "shell/services/app_service.h"
#include "shell/services/event_service.h"
#include "shell/services/path_service.h"
#include "shell/services/unsupported_service.h"
#include "shell/services/window_service.h"

namespace tarmelo::shell {

Builder Builder::with_defaults() {
  Builder builder(std::make_unique<gtk::GtkPlatform>());
  builder.service(services::make_app_service())
      .service(services::make_event_service(builder.events()))
      .service(services::make_window_service())
      .service(services::make_path_service());
  // Core areas the page is granted but this shell does not offer: there are no native menus,
  // tray icons, image resources or extra web views.
  for (const char *area : {"image", "menu", "resources", "tray", "webview"})
    builder.service(services::make_unsupported_service(area));
  return builder;
}

} // namespace tarmelo::shell
