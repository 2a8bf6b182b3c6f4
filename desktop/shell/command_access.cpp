/*
 * Turns the window grants into one table keyed by full command name, then decides from that table
 * alone whether a caller may run a command. resolve_access_table splits each permission at its
 * first colon, finds the service's manifest and has expand turn the rest into command names.
 * check_command later reads the finished table, so a grant that names nothing real shows up as an
 * error while the table is built, not when a page calls.
 */
#include "shell/command_access.h"

#include <algorithm>

namespace tarmelo::shell {
namespace {

// The command "create_channel" gives "allow-create-channel", so a permission spelt with
// underscores matches no command.
std::string permission_id(std::string command) {
  std::replace(command.begin(), command.end(), '_', '-');
  return "allow-" + command;
}

// The commands one permission of a manifest allows.
Result<std::vector<std::string>> expand(const CommandManifest &manifest, std::string_view service,
                                        std::string_view permission) {
  if (permission == "default")
    return manifest.defaults;
  // Each manifest name is converted and compared, because a hyphen in the permission does not tell
  // which character the command itself uses.
  for (const auto *list : {&manifest.defaults, &manifest.others})
    for (const auto &command : *list)
      if (permission_id(command) == permission)
        return std::vector<std::string>{command};
  return fail("the command grants name " + std::string(service) + ":" + std::string(permission) +
              ", which the " + std::string(service) + " service does not offer");
}

bool grant_matches(const CommandGrant &grant, const Caller &caller) {
  // A page from elsewhere matches no grant, whatever its window, and a grant with an empty window
  // list matches no caller.
  return caller.local &&
         std::any_of(grant.windows.begin(), grant.windows.end(), [&](const auto &pattern) {
           return glob_matches(pattern, caller.window_label);
         });
}

} // namespace

Result<CommandAccessTable> resolve_access_table(const ServiceManifests &manifests,
                                                const std::vector<WindowGrant> &grants) {
  CommandAccessTable table;
  int next_scope = 1;
  for (const auto &window_grant : grants) {
    for (const auto &granted : window_grant.permissions) {
      auto colon = granted.id.find(':');
      if (colon == std::string::npos)
        return fail("the command grants name " + granted.id + ", which has no service");
      auto service = granted.id.substr(0, colon);
      auto manifest = manifests.find(service);
      if (manifest == manifests.end())
        return fail("the command grants name " + granted.id + ", but no " + service +
                    " service is registered");
      auto commands = expand(manifest->second, service, granted.id.substr(colon + 1));
      if (!commands)
        return fail(commands.error());
      for (const auto &command : *commands) {
        CommandGrant grant{window_grant.windows, std::nullopt};
        if (granted.scope) {
          grant.scope_id = next_scope;
          table.scopes.emplace(next_scope++, *granted.scope);
        }
        // Service "dialog" with command "open" gives the key "plugin:dialog|open". Several grants
        // may share a key, and their order here is the order check_command tries them in.
        table.allowed[std::string(plugin_prefix) + service + "|" + command].push_back(
            std::move(grant));
      }
    }
  }
  return table;
}

AccessDecision check_command(const CommandAccessTable &table, std::string_view command,
                             const Caller &caller) {
  AccessDecision decision;
  const CommandGrant *grant = nullptr;
  if (auto it = table.allowed.find(command); it != table.allowed.end())
    for (const auto &candidate : it->second)
      if (grant_matches(candidate, caller)) {
        grant = &candidate;
        // Grants are not merged: the first match also settles the scope, so an earlier grant
        // without a scope hides a later one that has one.
        break;
      }
  if (!grant) {
    decision.error = not_allowed_message(command);
    return decision;
  }
  decision.allowed = true;
  if (grant->scope_id)
    if (auto scope = table.scopes.find(*grant->scope_id); scope != table.scopes.end())
      decision.scope = scope->second;
  return decision;
}

std::string not_allowed_message(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

std::string not_found_message(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}

} // namespace tarmelo::shell
