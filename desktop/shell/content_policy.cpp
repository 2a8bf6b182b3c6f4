/*
 * Writes the policy text for the embedded pages and collects the script hashes that such a policy
 * lists. embedded_script_hashes returns its list in the form content_security_policy takes.
 */
#include "shell/content_policy.h"

#include "shell/address.h"

#include <algorithm>

namespace tarmelo::shell {

std::string content_security_policy(std::string_view app_origin, std::string_view backend_url,
                                    std::span<const std::string_view> script_hashes) {
  std::string self(app_origin);
  std::string backend = origin_of(backend_url);
  // The realtime feed is a WebSocket on the backend's own address.
  std::string backend_socket;
  if (auto parts = address_parts(backend);
      parts && (parts->scheme == "http" || parts->scheme == "https")) {
    parts->scheme = parts->scheme == "https" ? "wss" : "ws";
    backend_socket = parts->origin();
  }
  std::string scripts = "script-src " + self;
  for (const auto &hash : script_hashes)
    scripts += " " + std::string(hash);
  return "default-src " + self + "; " + scripts + "; style-src " + self +
         " 'unsafe-inline'; img-src " + self + " " + backend + " data: blob:; media-src " + self +
         " " + backend + " blob:; font-src " + self + " data:; connect-src " + self + " " +
         backend + " " + backend_socket + "; object-src 'none'; base-uri 'none'; form-action " +
         self + "; frame-ancestors " + self;
}

std::vector<std::string_view> embedded_script_hashes(const assets::EmbeddedFileTable &files) {
  // The result holds views, not copies, so the hash text must outlive it.
  std::vector<std::string_view> hashes;
  for (const auto &script : files.script_hashes)
    hashes.push_back(script.value);
  // Pages may share an inline script, so a hash already listed, from a file or an earlier page, is
  // not added again.
  for (const auto &page : files.inline_script_hashes.pages)
    for (const auto hash : page.hashes)
      if (std::find(hashes.begin(), hashes.end(), hash) == hashes.end())
        hashes.push_back(hash);
  return hashes;
}

} // namespace tarmelo::shell
