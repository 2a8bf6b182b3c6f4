/*
 * Answers a request by chaining path lookup, decompression and content typing, stopping at the
 * first step that fails.
 */
#include "shell/assets/serve.h"

#include "shell/assets/brotli_decompress.h"
#include "shell/assets/content_type.h"
#include "shell/assets/request_path.h"

namespace tarmelo::assets {

Result<ServedFile> serve_request(const EmbeddedFileTable &table, std::string_view request_path) {
  const EmbeddedFile *file = resolve_request(table, request_path);
  if (file == nullptr) {
    return fail("the embedded files have no index.html");
  }
  auto body = brotli_decompress(file->compressed);
  if (!body) {
    return fail("the embedded file " + std::string(file->path) + " is damaged");
  }
  // Typed by the file that answered, so "/about" served from "/about.html" is text/html. This must
  // precede the move of the body.
  std::string content_type(content_type_for(file->path, *body));
  return ServedFile{std::string(file->path), std::move(content_type), std::move(*body)};
}

} // namespace tarmelo::assets
