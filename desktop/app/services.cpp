/*
 * Fills the builder with the services that answer the page's "plugin:" commands. Each call hands
 * over ownership of one service, and the builder keeps them in call order, which is also the order
 * in which Application::setup_services() later sets them up. Service names must be unique, since
 * Builder::build() refuses a second service with the same name. Areas without an implementation
 * are registered as well, each with the command names it stands for.
 */
#include "app/services.h"

#include "shell/platform/gtk/gtk.services.h"
#include "shell/services/app_service.h"
#include "shell/services/deep_link_service.h"
#include "shell/services/event_service.h"
#include "shell/services/http_service.h"
#include "shell/services/path_service.h"
#include "shell/services/unsupported_service.h"
#include "shell/services/updater_service.h"
#include "shell/services/window_service.h"

namespace tarmelo::app {
namespace {

// Areas of the page's interface that this shell does not offer (there are no native menus, tray
// icons, image resources or extra web views), with the commands the page may name.
void register_unsupported_areas(shell::Builder &builder) {
  using services::make_unsupported_service;
  // Builder::build() collects its manifests from the registered services and resolves
  // command_grants() against them. That grant list names the default set of all five areas
  // registered here, so removing an area means removing its grant too. A command name added to a
  // list becomes part of the manifest in the same way.
  builder
      .service(
          make_unsupported_service("image", {"from_bytes", "from_path", "new", "rgba", "size"}))
      .service(make_unsupported_service("menu", {"append",
                                                 "create_default",
                                                 "get",
                                                 "insert",
                                                 "is_checked",
                                                 "is_enabled",
                                                 "items",
                                                 "new",
                                                 "popup",
                                                 "prepend",
                                                 "remove",
                                                 "remove_at",
                                                 "set_accelerator",
                                                 "set_as_app_menu",
                                                 "set_as_help_menu_for_nsapp",
                                                 "set_as_window_menu",
                                                 "set_as_windows_menu_for_nsapp",
                                                 "set_checked",
                                                 "set_enabled",
                                                 "set_icon",
                                                 "set_text",
                                                 "text"}))
      .service(make_unsupported_service("resources", {"close"}))
      .service(make_unsupported_service("tray", {"get_by_id", "new", "remove_by_id", "set_icon",
                                                 "set_icon_as_template", "set_menu",
                                                 "set_show_menu_on_left_click", "set_temp_dir_path",
                                                 "set_title", "set_tooltip", "set_visible"}))
      .service(make_unsupported_service("webview", {"get_all_webviews", "internal_toggle_devtools",
                                                    "webview_position", "webview_size"}));
}

} // namespace

void register_services(shell::Builder &builder) {
  // The event service receives the builder's own event hub, the one that build() later moves into
  // the Application. Only the owning pointer moves, so the hub object keeps its address and the
  // service and the Application work on the same listeners.
  builder.service(services::make_app_service())
      .service(services::make_event_service(builder.events()))
      .service(services::make_window_service())
      .service(services::make_path_service());
  // Called between the two chains to keep these areas ahead of HTTP and the later services in the
  // set-up order.
  register_unsupported_areas(builder);
  builder.service(services::make_http_service())
      .service(services::make_updater_service())
      .service(shell::gtk::make_notification_service())
      .service(shell::gtk::make_process_service())
      .service(std::make_unique<services::DeepLinkService>())
      .service(shell::gtk::make_shell_service())
      .service(shell::gtk::make_dialog_service());
}

} // namespace tarmelo::app
