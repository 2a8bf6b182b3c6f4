#pragma once

// Which page commands may reach which service: the grants, resolved over the manifests the
// registered services declare, and the check every "plugin:" command passes before a service
// sees it.

#include "shell/result.h"
#include "shell/service.h"
#include "shell/url_scope.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

inline constexpr std::string_view plugin_prefix = "plugin:";

// One grant of one command key ("plugin:<service>|<command>") to pages served from the embedded
// files.
struct CommandGrant {
  std::vector<std::string> windows; // glob patterns over window labels
  std::optional<int> scope_id;
  friend bool operator==(const CommandGrant &, const CommandGrant &) = default;
};

struct CommandAccessTable {
  std::map<std::string, std::vector<CommandGrant>, std::less<>> allowed;
  std::map<int, UrlScope> scopes;
};

// One granted permission, "<service>:default" or "<service>:allow-<command>", with an optional
// URL scope.
struct GrantedPermission {
  std::string id;
  std::optional<UrlScope> scope;
};

// What the program grants to the pages of some windows.
struct WindowGrant {
  std::vector<std::string> windows;
  std::vector<GrantedPermission> permissions;
};

using ServiceManifests = std::map<std::string, CommandManifest, std::less<>>;

// Expands the grants' permissions through the services' manifests. A scoped permission gives each
// command it allows a scope id of its own (numbered from 1). Fails when a grant names a service
// that is not registered or a command its manifest does not offer.
Result<CommandAccessTable> resolve_access_table(const ServiceManifests &manifests,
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

// The check of a "plugin:" command: the first grant matching the caller's window, for a page
// served from the embedded files.
AccessDecision check_command(const CommandAccessTable &table, std::string_view command,
                             const Caller &caller);

std::string not_allowed_message(std::string_view command);
std::string not_found_message(std::string_view command);

} // namespace tarmelo::shell
