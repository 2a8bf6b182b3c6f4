// Any request path is answered: decoded to valid UTF-8, resolved to one of its candidates (at
// worst the app page), and decompressed.

#include "shell/assets/request_path.h"
#include "shell/assets/serve.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using namespace tarmelo::assets;
  const std::string_view path(reinterpret_cast<const char *>(data), size);

  const std::string decoded = decode_request_path(path);
  if (!g_utf8_validate(decoded.data(), static_cast<gssize>(decoded.size()), nullptr)) {
    std::abort();
  }
  const auto candidates = lookup_candidates(decoded);

  const auto served = serve_request(embedded_file_table(), path);
  if (!served || std::ranges::find(candidates, served->path) == candidates.end() ||
      served->content_type.empty()) {
    std::abort();
  }
  return 0;
}
