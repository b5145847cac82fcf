#pragma once

// "Lingua: Italiano / English", drawn on the same line as the item before it
// and as high as a line of text, so that it moves nothing below it.
void drawLanguageSwitch();
