#pragma once

// Which pages may use the microphone: the app's own pages in its main window, for sound only.
// Nothing here knows the toolkit; the web view's permission request is answered by this rule.

#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

inline constexpr std::string_view main_window_label = "main";

struct MediaRequest {
  std::string_view window_label;
  // The origin of the page that asks, as the shell compares origins.
  std::string_view page_origin;
  bool audio = false;
  bool video = false;
};

// Granted when the main window's page is one the window may show (`own_origins`, the embedded
// files' origin, and the development server's in a development build) and it asks for sound
// alone: voice messages and dictation need the microphone, nothing needs the camera.
bool microphone_granted(const MediaRequest &request, const std::vector<std::string> &own_origins);

} // namespace tarmelo::shell
