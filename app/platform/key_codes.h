// The virtual-key codes that portable code compares key messages with: the
// numbers of Windows' VK_ constants, named once here so that no portable
// layer needs windows.h (platform_win32.cpp checks them against it).
#pragma once
#include <cstdint>

constexpr int32_t VK_CODE_BACKSPACE = 0x08;
constexpr int32_t VK_CODE_TAB = 0x09;
constexpr int32_t VK_CODE_RETURN = 0x0D;
constexpr int32_t VK_CODE_ESCAPE = 0x1B;
constexpr int32_t VK_CODE_SPACE = 0x20;
constexpr int32_t VK_CODE_PRIOR = 0x21;  // Page Up
constexpr int32_t VK_CODE_NEXT = 0x22;   // Page Down
constexpr int32_t VK_CODE_END = 0x23;
constexpr int32_t VK_CODE_HOME = 0x24;
constexpr int32_t VK_CODE_LEFT = 0x25;
constexpr int32_t VK_CODE_UP = 0x26;
constexpr int32_t VK_CODE_RIGHT = 0x27;
constexpr int32_t VK_CODE_DOWN = 0x28;
constexpr int32_t VK_CODE_DELETE = 0x2E;
constexpr int32_t VK_CODE_1 = 0x31;
constexpr int32_t VK_CODE_2 = 0x32;
constexpr int32_t VK_CODE_C = 0x43;
constexpr int32_t VK_CODE_R = 0x52;
