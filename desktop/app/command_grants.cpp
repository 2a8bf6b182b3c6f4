#include "app/build_settings.h"
#include "app/configuration.h"

namespace tarmelo::app {

// The one grant: to the window "main", for pages served from the embedded files. A service's
// default set is what the page's interface of that service calls; the HTTP commands reach only
// the backend.
std::vector<shell::WindowGrant> command_grants() {
  shell::UrlScope backend{{std::string(build_settings::backend_url) + "/*"}, {}};
  return {{{"main"},
           {
               {"app:default", {}},
               {"event:default", {}},
               {"image:default", {}},
               {"menu:default", {}},
               {"path:default", {}},
               {"resources:default", {}},
               {"tray:default", {}},
               {"webview:default", {}},
               {"window:default", {}},
               {"window:allow-start-dragging", {}},
               {"window:allow-set-badge-count", {}},
               {"shell:default", {}},
               {"dialog:default", {}},
               {"http:default", backend},
               {"notification:default", {}},
               {"updater:default", {}},
               {"process:default", {}},
               {"deep-link:default", {}},
           }}};
}

} // namespace tarmelo::app
