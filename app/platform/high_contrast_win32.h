// Whether the user runs a high-contrast theme, and its colours, as both
// programs paint with them. Read once and again whenever the window hears
// of a change (WM_SETTINGCHANGE, WM_THEMECHANGED). Windows only.
#pragma once
#include "platform/win32_api.h"
#include "platform/contrast_map.h"

// Reads SPI_GETHIGHCONTRAST and the system colours anew.
void refresh_high_contrast();

// The theme's colours while high contrast is on (read at the first call if
// never read); none while it is off.
const ContrastColors* high_contrast_colors();

// Stands in for the session's setting while `colors` is given (tests: Wine
// cannot switch high contrast on); none goes back to the session's.
void override_high_contrast(const ContrastColors* colors);
