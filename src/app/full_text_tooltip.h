#pragma once

#include <string>
#include <string_view>

// Long texts on hover and on the clipboard.
//
// A tooltip window sizes itself to its contents, so text in it that wraps at
// "the edge of the window" has no width to wrap to and stands one character
// per line. The tooltip therefore wraps at a width of its own: about 90
// digits, less on a narrow display. A text taller than the display is cut
// after the lines that fit, with a last line that points to the copy menu.

// The tooltip of the item just drawn, showing `first` and then `second`.
void fullTextTooltip(std::string_view first, std::string_view second = {});

// The width at which the tooltips wrap, for a display `displayWidth` wide.
float tooltipWrapWidth(float displayWidth);

// A right click on the item just drawn opens a menu whose "Copia valore"
// puts `text` on the clipboard.
void copyTextMenu(const char* id, const std::string& text);
