// The colours of both programs, so that the setup window looks like the app
// it installs: 0xAARRGGBB with alpha 0xFF; GDI takes the same colour as
// 0x00BBGGRR.
#pragma once
#include <cstdint>

constexpr uint32_t COLOR_BG = 0xFF1A1612;  // background; the setup's check marks and main button label
constexpr uint32_t COLOR_PANEL = 0xFF2A241C;
constexpr uint32_t COLOR_TRACK = 0xFF2E2820;
constexpr uint32_t COLOR_LINE = 0xFF3A3126;        // also the setup's unchecked box and second button
constexpr uint32_t COLOR_LINE_HOVER = 0xFF4A4034;  // the setup's unchecked box and second button, hovered
constexpr uint32_t COLOR_TICK_MINOR = 0xFF4A4338;
constexpr uint32_t COLOR_DISABLED = 0xFF5C5448;
constexpr uint32_t COLOR_MUTED = 0xFF8F877C;
constexpr uint32_t COLOR_TICK_MAJOR = 0xFF9A9184;
constexpr uint32_t COLOR_TEXT_DIM = 0xFFC9C0B4;
constexpr uint32_t COLOR_TEXT = 0xFFF2EDE6;
constexpr uint32_t COLOR_ACCENT = 0xFFF6A02E;
constexpr uint32_t COLOR_ACCENT_HOVER = 0xFFF8B04F;  // the setup's checked box and main button, hovered
constexpr uint32_t COLOR_ERROR = 0xFFC0392B;
constexpr uint32_t COLOR_EDIT_ERROR_BG = 0xFF5A2020;
