#pragma once

// Where the window program's window first opens. It asks for 1380x860, the
// size the layout is drawn for; on a smaller monitor that would leave the
// right end of the action row ("Frazioni Esatte", "Ingranaggi") and the
// bottom of the tables off screen, out of reach. So the first size is cut to
// the monitor's work area (the screen less the desktop's panels), with room
// for the frame the window manager draws around the window.

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The frame's thickness on each side, as the window manager reports it.
struct FrameEdges {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The window's client area: `wanted` in size when its frame fits the work
// area, else as much as fits. `moved` is true when the size was cut: the
// window then goes to the work area's corner, its frame just inside, rather
// than wherever the window manager would put a window that nearly fills it.
struct FirstWindowRect {
  ScreenRect client;
  bool moved = false;
};
FirstWindowRect firstWindowRect(const ScreenRect& workArea, const FrameEdges& frame, int wantedWidth,
                                int wantedHeight);
