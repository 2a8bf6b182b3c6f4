/*
 * Describes which page commands exist, area by area, and which of them the window "main" may call.
 * manifest() turns lists of command names into permissions plus a "default" set, manifests()
 * gathers one such manifest per area, and command_access_table() pairs them with a single window
 * grant and hands both to resolve_access_table(). The names have to line up between the two
 * halves: a grant such as "window:allow-start-dragging" refers to the area "window" and to the id
 * that permission_id() derives from "start_dragging". A command outside a default set needs a
 * grant of its own.
 */
#include "application_context.h"

#include "build_settings.h"

#include <algorithm>

namespace tarmelo::app {
namespace {

using shell::GrantedPermission;
using shell::Permission;
using shell::PermissionManifest;

// Takes the command by value because the underscores are replaced in place. For example
// "set_badge_count" becomes "allow-set-badge-count", the spelling the grants use after the area
// name and a colon. The permission itself keeps the original command name with its underscores.
std::string permission_id(std::string command) {
  std::replace(command.begin(), command.end(), '_', '-');
  return "allow-" + command;
}

// A manifest with one "allow-<command>" permission per command and the default set.
PermissionManifest manifest(std::string area, const std::vector<std::string> &defaults,
                            const std::vector<std::string> &others = {}) {
  // The two empty lists are the permissions and the sets, filled below. Moving the area is fine
  // here because it is not read again.
  PermissionManifest m{std::move(area), {}, {}};
  // Indexing creates the "default" set even when no defaults are given, so "<area>:default" names
  // an existing set in each manifest built here. The reference stays usable through the loop,
  // since no other set is added to m.
  auto &default_set = m.sets["default"];
  for (const auto &command : defaults) {
    // A default command is entered twice: as a permission that can be granted by its id, and as a
    // member of the default set. Both entries come from permission_id(), so the set refers to
    // exactly the id declared here.
    m.permissions.push_back({permission_id(command), {command}, {}});
    default_set.push_back(permission_id(command));
  }
  // These commands get a permission but stay out of the default set. With "shell", for instance,
  // "shell:default" covers "open", while "spawn" would need "shell:allow-spawn" in the grant.
  for (const auto &command : others)
    m.permissions.push_back({permission_id(command), {command}, {}});
  return m;
}

// Almost all of these names read window state; "internal_toggle_maximize" is the exception that
// changes it. Adding a name here widens "window:default" and so gives the command to the main
// window at once, without any edit to the grant list.
const std::vector<std::string> window_defaults{"available_monitors",
                                               "current_monitor",
                                               "cursor_position",
                                               "get_all_windows",
                                               "inner_position",
                                               "inner_size",
                                               "internal_toggle_maximize",
                                               "is_always_on_top",
                                               "is_closable",
                                               "is_decorated",
                                               "is_enabled",
                                               "is_focused",
                                               "is_fullscreen",
                                               "is_maximizable",
                                               "is_maximized",
                                               "is_minimizable",
                                               "is_minimized",
                                               "is_resizable",
                                               "is_visible",
                                               "monitor_from_point",
                                               "outer_position",
                                               "outer_size",
                                               "primary_monitor",
                                               "scale_factor",
                                               "theme",
                                               "title"};

// One manifest per area, with the default commands in the first list and the separately granted
// ones in the second. "core" is written out by hand because it has no commands: its default set is
// empty, and it is there so that "core:default" has a set to refer to.
std::vector<PermissionManifest> manifests() {
  return {
      PermissionManifest{"core", {}, {{"default", {}}}},
      manifest("app",
               {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
                "shell_version", "version"},
               {"app_hide", "app_show", "default_window_icon", "set_app_theme"}),
      manifest("event", {"emit", "emit_to", "listen", "unlisten"}),
      manifest("image", {"from_bytes", "from_path", "new", "rgba", "size"}),
      manifest("menu", {"append",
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
                        "text"}),
      manifest("path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize",
                        "resolve", "resolve_directory"}),
      manifest("resources", {"close"}),
      manifest("tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
                        "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title",
                        "set_tooltip", "set_visible"}),
      manifest("webview",
               {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"},
               {"create_webview", "create_webview_window", "set_webview_position",
                "set_webview_size", "webview_close"}),
      manifest("window", window_defaults,
               {"set_badge_count", "start_dragging", "close", "create", "destroy", "hide",
                "maximize", "minimize", "set_fullscreen", "set_position", "set_size", "set_title",
                "show", "unmaximize"}),
      manifest("deep-link", {"get_current"}, {"is_registered", "register", "unregister"}),
      manifest("dialog", {"ask", "confirm", "message", "open", "save"}),
      manifest("http",
               {"fetch", "fetch_cancel", "fetch_send", "fetch_read_body", "fetch_cancel_body"}),
      manifest("log", {"log"}),
      manifest("notification",
               {"batch", "cancel", "check_permissions", "create_channel", "delete_channel",
                "get_active", "get_pending", "is_permission_granted", "list_channels", "notify",
                "permission_state", "register_action_types", "register_listener", "remove_active",
                "request_permission", "show"}),
      manifest("process", {"exit", "restart"}),
      manifest("shell", {"open"}, {"execute", "kill", "spawn", "stdin_write"}),
      manifest("updater", {"check", "download", "download_and_install", "install"}),
  };
}

} // namespace

shell::CommandAccessTable command_access_table() {
  shell::UrlScope backend{{std::string(build_settings::backend_url) + "/*"}, {}};
  // "window:allow-start-dragging" and "window:allow-set-badge-count" are needed because
  // manifests() keeps both commands out of the window defaults. The four separate notification
  // grants name commands that the notification default set already holds, so they add no further
  // command. "log" has a manifest but no grant in this list.
  shell::WindowGrant main{
      {"main"},
      true,
      {
          {"core:default", {}},
          {"app:default", {}},
          {"event:default", {}},
          {"image:default", {}},
          {"menu:default", {}},
          {"path:default", {}},
          {"resources:default", {}},
          {"tray:default", {}},
          {"webview:default", {}},
          {"window:default", {}},
          // Granted again through the core set; a second identical grant changes nothing.
          {"window:default", {}},
          {"window:allow-start-dragging", {}},
          {"window:allow-set-badge-count", {}},
          {"shell:default", {}},
          {"dialog:default", {}},
          {"http:default", backend},
          {"notification:default", {}},
          {"notification:allow-is-permission-granted", {}},
          {"notification:allow-notify", {}},
          {"notification:allow-request-permission", {}},
          {"notification:allow-show", {}},
          {"updater:default", {}},
          {"process:default", {}},
          {"deep-link:default", {}},
      }};
  // The window label, permission ids and set names are plain strings up to this point; here they
  // are matched against each other. A renamed command therefore has to be changed in manifests()
  // and in any grant that spells out its id.
  return shell::resolve_access_table(manifests(), {main});
}

} // namespace tarmelo::app
