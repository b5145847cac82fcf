#include "app/first_window_rect.h"

#include <algorithm>

FirstWindowRect firstWindowRect(const ScreenRect& workArea, const FrameEdges& frame, int wantedWidth,
                                int wantedHeight) {
  // A work area too small for any layout still gets a window of some size.
  constexpr int kSmallest = 200;
  const int roomX = workArea.width - frame.left - frame.right;
  const int roomY = workArea.height - frame.top - frame.bottom;
  FirstWindowRect place;
  place.client.width = std::max(kSmallest, std::min(wantedWidth, roomX));
  place.client.height = std::max(kSmallest, std::min(wantedHeight, roomY));
  place.moved = place.client.width < wantedWidth || place.client.height < wantedHeight;
  place.client.x = workArea.x + frame.left;
  place.client.y = workArea.y + frame.top;
  return place;
}
