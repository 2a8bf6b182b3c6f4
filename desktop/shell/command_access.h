#pragma once

// Which page commands may reach which service: the compiled grants and the check every
// "plugin:" command passes before a service sees it.

#include "url_scope.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

inline constexpr std::string_view plugin_prefix = "plugin:";

// One grant of one command key ("plugin:<service>|<command>").
struct CommandGrant {
  std::vector<std::string> windows; // glob patterns over window labels
  std::vector<std::string> webviews;
  // Local: pages served from the embedded files. Otherwise pages whose address matches one of
  // remote_urls.
  bool local = true;
  std::vector<std::string> remote_urls;
  std::optional<int> scope_id;
  friend bool operator==(const CommandGrant &, const CommandGrant &) = default;
};

// A permission of a manifest: the commands it allows or denies.
struct Permission {
  std::string id; // "allow-version", "default", ...
  std::vector<std::string> allow;
  std::vector<std::string> deny;
};

// What one service (or core area) offers to grant: its permissions and named sets of them.
struct PermissionManifest {
  std::string area; // the service name, "window", "http", ...
  std::vector<Permission> permissions;
  std::map<std::string, std::vector<std::string>> sets; // set id -> permission ids
};

struct CommandAccessTable {
  std::vector<PermissionManifest> manifests;
  std::map<std::string, std::vector<CommandGrant>, std::less<>> allowed;
  std::map<std::string, std::vector<CommandGrant>, std::less<>> denied;
  std::map<int, UrlScope> scopes;
  std::optional<UrlScope> global_scope;
};

// One granted permission or set, "<area>:<permission or set id>", with an optional URL scope.
struct GrantedPermission {
  std::string id;
  std::optional<UrlScope> scope;
};

// A grant to windows and pages, resolved into the table's command keys.
struct WindowGrant {
  std::vector<std::string> windows;
  bool local = true;
  std::vector<GrantedPermission> permissions;
};

// Expands the grant's permissions and sets through the manifests. A scoped permission gives each
// command it allows a scope id of its own (numbered from 1). An unknown area, permission or set
// throws std::invalid_argument: the table is compiled in, so that is a programming error.
CommandAccessTable resolve_access_table(std::vector<PermissionManifest> manifests,
                                        const std::vector<WindowGrant> &grants);

// Who sent a command, as the shell knows it (never from the page's arguments).
struct Caller {
  std::string window_label;
  std::string page_url;
  bool local = false; // the page is served from the embedded files
};

struct AccessDecision {
  bool allowed = false;
  std::optional<UrlScope> scope; // the grant's URL scope, when it has one
  std::string error;             // the rejection text when not allowed
};

// The check of a "plugin:" command: the first allowed grant matching the caller's window and
// origin, unless a denied grant matches too.
AccessDecision check_command(const CommandAccessTable &table, std::string_view command,
                             const Caller &caller);

std::string not_allowed_message(std::string_view command);
std::string not_found_message(std::string_view command);

} // namespace tarmelo::shell
