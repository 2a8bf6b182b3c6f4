/*
 * Decides a microphone request by window label, kind of media and exact origin match.
 */
#include "shell/media_permission.h"

#include <algorithm>

namespace tarmelo::shell {

bool microphone_granted(const MediaRequest &request, const std::vector<std::string> &own_origins) {
  if (request.window_label != main_window_label || !request.audio || request.video)
    return false;
  // An unknown origin is refused before the list is consulted.
  if (request.page_origin.empty())
    return false;
  return std::find(own_origins.begin(), own_origins.end(), request.page_origin) !=
         own_origins.end();
}

} // namespace tarmelo::shell
