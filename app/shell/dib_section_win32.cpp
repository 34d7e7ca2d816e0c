// Top-down 32-bit DIB sections: a negative height puts the top row first, so
// the buffer has the same layout as a Canvas.
#include "shell/dib_section_win32.h"

HBITMAP create_top_down_dib(HDC dc, int32_t width, int32_t height, uint32_t** out_pixels) {
    *out_pixels = nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr || bits == nullptr) {
        if (section != nullptr) DeleteObject(section);
        return nullptr;
    }
    *out_pixels = static_cast<uint32_t*>(bits);
    return section;
}
