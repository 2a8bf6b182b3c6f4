#include "command_access.h"

#include <algorithm>
#include <stdexcept>

namespace tarmelo::shell {
namespace {

const PermissionManifest &manifest_for(const std::vector<PermissionManifest> &manifests,
                                       std::string_view area) {
  auto it = std::find_if(manifests.begin(), manifests.end(),
                         [&](const PermissionManifest &m) { return m.area == area; });
  if (it == manifests.end())
    throw std::invalid_argument("no permission manifest for " + std::string(area));
  return *it;
}

const Permission &permission_for(const PermissionManifest &manifest, std::string_view id) {
  auto it = std::find_if(manifest.permissions.begin(), manifest.permissions.end(),
                         [&](const Permission &p) { return p.id == id; });
  if (it == manifest.permissions.end())
    throw std::invalid_argument("no permission " + manifest.area + ":" + std::string(id));
  return *it;
}

std::vector<const Permission *> expand(const PermissionManifest &manifest, std::string_view id) {
  std::vector<const Permission *> out;
  if (auto set = manifest.sets.find(std::string(id)); set != manifest.sets.end()) {
    for (const auto &member : set->second)
      out.push_back(&permission_for(manifest, member));
  } else {
    out.push_back(&permission_for(manifest, id));
  }
  return out;
}

std::string command_key(std::string_view area, std::string_view command) {
  return std::string(plugin_prefix) + std::string(area) + "|" + std::string(command);
}

bool grant_matches(const CommandGrant &grant, const Caller &caller) {
  auto window_ok =
      std::any_of(grant.windows.begin(), grant.windows.end(),
                  [&](const auto &pattern) { return glob_matches(pattern, caller.window_label); });
  if (!window_ok)
    return false;
  if (grant.local)
    return caller.local;
  return !caller.local &&
         std::any_of(grant.remote_urls.begin(), grant.remote_urls.end(),
                     [&](const auto &pattern) { return glob_matches(pattern, caller.page_url); });
}

const CommandGrant *
first_match(const std::map<std::string, std::vector<CommandGrant>, std::less<>> &map,
            std::string_view command, const Caller &caller) {
  auto it = map.find(command);
  if (it == map.end())
    return nullptr;
  for (const auto &grant : it->second)
    if (grant_matches(grant, caller))
      return &grant;
  return nullptr;
}

} // namespace

CommandAccessTable resolve_access_table(std::vector<PermissionManifest> manifests,
                                        const std::vector<WindowGrant> &grants) {
  CommandAccessTable table;
  int next_scope = 1;
  for (const auto &window_grant : grants) {
    for (const auto &granted : window_grant.permissions) {
      auto colon = granted.id.find(':');
      if (colon == std::string::npos)
        throw std::invalid_argument("permission without an area: " + granted.id);
      auto area = granted.id.substr(0, colon);
      const auto &manifest = manifest_for(manifests, area);
      for (const Permission *permission : expand(manifest, granted.id.substr(colon + 1))) {
        auto add = [&](auto &map, const std::string &command, bool scoped) {
          CommandGrant grant{window_grant.windows, {}, window_grant.local, {}, std::nullopt};
          if (scoped) {
            grant.scope_id = next_scope;
            table.scopes.emplace(next_scope++, *granted.scope);
          }
          map[command_key(area, command)].push_back(std::move(grant));
        };
        for (const auto &command : permission->allow)
          add(table.allowed, command, granted.scope.has_value());
        for (const auto &command : permission->deny)
          add(table.denied, command, false);
      }
    }
  }
  table.manifests = std::move(manifests);
  return table;
}

AccessDecision check_command(const CommandAccessTable &table, std::string_view command,
                             const Caller &caller) {
  AccessDecision decision;
  const CommandGrant *grant = first_match(table.allowed, command, caller);
  if (!grant || first_match(table.denied, command, caller)) {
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
