#include "app/configuration.h"

#include <algorithm>
#include <cmath>

namespace tarmelo::app {

// The logo at 32 x 32: a light "T" with a teal bar on a dark square with curved corners.
shell::Icon default_window_icon() {
  constexpr std::uint32_t size = 32;
  constexpr double radius = 7;
  shell::Icon icon{size, size, std::vector<std::uint8_t>(size * size * 4)};
  for (std::uint32_t y = 0; y < size; ++y) {
    for (std::uint32_t x = 0; x < size; ++x) {
      // Distance outside the rounded square, for its anti-aliased edge.
      double cx = std::clamp(x + 0.5, radius, size - radius);
      double cy = std::clamp(y + 0.5, radius, size - radius);
      double outside = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius;
      double alpha = std::clamp(0.5 - outside, 0.0, 1.0);
      std::uint8_t r = 24, g = 27, b = 38;
      bool bar = y >= 7 && y < 11 && x >= 7 && x < 25;
      bool stem = y >= 11 && y < 25 && x >= 14 && x < 18;
      bool accent = y >= 22 && y < 25 && x >= 20 && x < 25;
      if (bar || stem)
        r = g = b = 240;
      else if (accent)
        r = 45, g = 212, b = 191;
      auto *px = &icon.rgba[(y * size + x) * 4];
      px[0] = r;
      px[1] = g;
      px[2] = b;
      px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  }
  return icon;
}

} // namespace tarmelo::app
