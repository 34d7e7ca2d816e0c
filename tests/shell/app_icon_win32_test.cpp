// The icons on Windows: make_app_icon's bitmap holds draw_app_icon's pixels,
// update_window_icon replaces and destroys the window's icons, the
// quorimo.ico that the build generated holds exactly the drawn images at
// every resource size (the large ones as PNG, read back by the system's own
// icon loader), and icon group 1 linked into this test from
// resources/app_icon.rc carries the same images.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/app_icon_win32.h"
#include "support/gdi_bitmap_win32.h"
#include "ui/app_icon.h"

namespace {

// Taken from the size table itself, so a size added there is demanded of both the .ico file and
// the linked icon group.
constexpr int32_t ICON_COUNT = sizeof(APP_ICON_RESOURCE_SIZES) / sizeof(APP_ICON_RESOURCE_SIZES[0]);

// The casts through unsigned char keep a byte of 0x80 or more from being sign-extended into the
// upper bits. There is no bounds check here: callers assert the length of the data before they
// read fields from it.
uint32_t le16(const std::string& bytes, size_t at) {
    return (uint32_t)(unsigned char)bytes[at] | (uint32_t)(unsigned char)bytes[at + 1] << 8;
}
uint32_t le32(const std::string& bytes, size_t at) { return le16(bytes, at) | le16(bytes, at + 2) << 16; }

// A file that cannot be opened gives an empty string, which the caller's size assertion then
// reports together with the path.
std::string read_ico() {
    std::string bytes;
    // Binary mode matters: text mode on Windows would turn CR LF into LF and stop at a 0x1A byte,
    // and the PNG signature contains both.
    std::FILE* file = std::fopen(QUORIMO_ICO_PATH, "rb");
    if (!file) return bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// The image bytes of directory entry `index`, after checking the entry.
std::string ico_image(const std::string& ico, int32_t index, int32_t size) {
    // The directory follows a 6-byte header in 16-byte entries, so entry 2 starts at byte 38.
    size_t entry = 6 + 16 * (size_t)index;
    EXPECT_EQ((int32_t)(unsigned char)ico[entry], size & 0xFF);  // 256 is written as 0
    EXPECT_EQ((int32_t)(unsigned char)ico[entry + 1], size & 0xFF);
    EXPECT_EQ(le16(ico, entry + 4), 1u);   // planes
    EXPECT_EQ(le16(ico, entry + 6), 32u);  // bits per pixel
    uint32_t length = le32(ico, entry + 8);
    uint32_t offset = le32(ico, entry + 12);
    if (offset + length > ico.size()) {
        // ASSERT macros cannot be used in a function that returns a value, so the failure is added
        // by hand. The empty result then also stops the caller at its minimum size assertion.
        ADD_FAILURE() << "image " << index << " runs past the file's end";
        return std::string();
    }
    return ico.substr(offset, length);
}

// Declared ahead because the PNG check below uses it before its definition.
std::vector<uint32_t> icon_pixels(HICON icon, int32_t size);

// A PNG image, as the system's icon loader decodes it, equals draw_app_icon.
void expect_png_image_is_icon(const std::string& image, int32_t size) {
    ASSERT_GE(image.size(), 8u);
    // Checked separately because the icon loader also accepts plain bitmap images and would hide a
    // large image stored in the wrong format.
    ASSERT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << size << " pixels";
    // Asking for the image's own size keeps the loader from scaling it, so the pixels can be
    // compared exactly.
    HICON icon = CreateIconFromResourceEx((PBYTE)image.data(), (DWORD)image.size(), TRUE, 0x00030000, size, size,
                                          LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << "the system cannot read the " << size << " pixel PNG image";
    std::vector<uint32_t> expected((size_t)(size * size));
    draw_app_icon(expected.data(), size);
    EXPECT_EQ(icon_pixels(icon, size), expected) << size << " pixels";
    DestroyIcon(icon);
}

// Compares the colour half of an icon image (bottom row first) with
// draw_app_icon, and checks the AND mask marks exactly the clear pixels.
void expect_image_is_icon(const std::string& image, int32_t size) {
    if (size >= APP_ICON_PNG_SIZE) {
        expect_png_image_is_icon(image, size);
        return;
    }
    ASSERT_GE(image.size(), 40u);
    EXPECT_EQ(le32(image, 0), 40u);
    EXPECT_EQ((int32_t)le32(image, 4), size);
    // The header's height counts the colour rows and the mask rows together, so a 32 pixel icon
    // states 64.
    EXPECT_EQ((int32_t)le32(image, 8), 2 * size);
    EXPECT_EQ(le16(image, 14), 32u);
    // One bit per pixel, with rows padded to 4 bytes: 4 bytes for 16 pixels, 8 for 48.
    size_t mask_row = (size_t)((size + 31) / 32) * 4;
    // The exact length keeps the reads in the loop below inside the image. For 16 pixels it is 40
    // + 1024 + 64 = 1128.
    ASSERT_EQ(image.size(), 40 + (size_t)(size * size) * 4 + mask_row * (size_t)size);
    std::vector<uint32_t> pixels((size_t)(size * size));
    draw_app_icon(pixels.data(), size);
    int32_t mismatches = 0;
    for (int32_t y = 0; y < size; y++) {
        // Rows are stored bottom first: with 16 pixels, y = 0 is read at 40 + 15 * 64 = 1000.
        size_t row = 40 + (size_t)(size - 1 - y) * (size_t)size * 4;
        size_t mask = 40 + (size_t)(size * size) * 4 + (size_t)(size - 1 - y) * mask_row;
        for (int32_t x = 0; x < size; x++) {
            uint32_t expected = pixels[(size_t)(y * size + x)];
            // The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of byte 1.
            bool clear = ((unsigned char)image[mask + (size_t)x / 8] >> (7 - x % 8)) & 1;
            // The top byte of a pixel is its alpha, and a mask bit must be set just where that is
            // 0. Mismatches are counted so that a wrong image gives one message instead of one per
            // pixel.
            if (le32(image, row + (size_t)x * 4) != expected || clear != (expected >> 24 == 0)) mismatches++;
        }
    }
    EXPECT_EQ(mismatches, 0) << "pixels of the " << size << " pixel image";
}

TEST(AppIconResource, GeneratedIcoHoldsTheDrawnImages) {
    std::string ico = read_ico();
    ASSERT_GE(ico.size(), 6u + ICON_COUNT * 16) << QUORIMO_ICO_PATH;
    EXPECT_EQ(le16(ico, 0), 0u);
    EXPECT_EQ(le16(ico, 2), 1u);  // an icon
    ASSERT_EQ(le16(ico, 4), (uint32_t)ICON_COUNT);
    for (int32_t i = 0; i < ICON_COUNT; i++)
        expect_image_is_icon(ico_image(ico, i, APP_ICON_RESOURCE_SIZES[i]), APP_ICON_RESOURCE_SIZES[i]);
}

// Looks in the running test program's own resources and copies the bytes out; a missing resource
// gives an empty string.
std::string resource_bytes(LPCWSTR type, LPCWSTR name) {
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found) return std::string();
    HGLOBAL loaded = LoadResource(nullptr, found);
    const char* data = loaded ? (const char*)LockResource(loaded) : nullptr;
    return data ? std::string(data, SizeofResource(nullptr, found)) : std::string();
}

TEST(AppIconResource, IconGroupOneCarriesTheSameImages) {
    std::string group = resource_bytes(MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6u + ICON_COUNT * 14) << "icon group 1 is missing";
    ASSERT_EQ(le16(group, 4), (uint32_t)ICON_COUNT);
    for (int32_t i = 0; i < ICON_COUNT; i++) {
        // Group entries take 14 bytes, not 16, because they end in a 2-byte resource id where the
        // file has a 4-byte offset.
        size_t entry = 6 + 14 * (size_t)i;
        int32_t size = (int32_t)(unsigned char)group[entry];
        if (size == 0) size = 256;
        EXPECT_EQ(size, APP_ICON_RESOURCE_SIZES[i]);
        // An id that leads to no resource yields an empty image, which fails the size assertion in
        // the comparison.
        std::string image =
            resource_bytes(MAKEINTRESOURCEW(3) /* RT_ICON */, MAKEINTRESOURCEW(le16(group, entry + 12)));
        expect_image_is_icon(image, size);
    }
}

// The colour bitmap of `icon`, top row first; empty when it cannot be read.
std::vector<uint32_t> icon_pixels(HICON icon, int32_t size) {
    std::vector<uint32_t> pixels;
    ICONINFO info = {};
    // GetIconInfo hands out new copies of both bitmaps, which must be deleted here; the icon stays
    // the caller's.
    if (!GetIconInfo(icon, &info)) return pixels;
    BITMAPINFO format = top_down_bitmap_info(size, size);
    pixels.resize((size_t)(size * size));
    HDC dc = GetDC(nullptr);
    // GetDIBits returns the number of rows copied, so anything but `size` counts as unreadable.
    // The emptied result cannot equal a caller's expected pixels.
    if (!info.hbmColor || GetDIBits(dc, info.hbmColor, 0, (UINT)size, pixels.data(), &format, DIB_RGB_COLORS) != size)
        pixels.clear();
    ReleaseDC(nullptr, dc);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return pixels;
}

TEST(AppIconWin32, MadeIconsHoldTheDrawnPixels) {
    for (int32_t size : {16, 20, 32, 48}) {
        HICON icon = (HICON)make_app_icon(size);
        ASSERT_NE(icon, nullptr) << size;
        std::vector<uint32_t> expected((size_t)(size * size));
        draw_app_icon(expected.data(), size);
        EXPECT_EQ(icon_pixels(icon, size), expected) << size;
        DestroyIcon(icon);
    }
    EXPECT_EQ(make_app_icon(0), nullptr);
}

TEST(AppIconWin32, UpdateReplacesAndDestroysTheOldIcons) {
    // A message-only window keeps its icons like any other and needs no display.
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr) << "no window could be made";
    update_window_icon(window, 96);
    HICON small_96 = (HICON)SendMessageW(window, WM_GETICON, ICON_SMALL, 0);
    HICON big_96 = (HICON)SendMessageW(window, WM_GETICON, ICON_BIG, 0);
    ASSERT_NE(small_96, nullptr);
    ASSERT_NE(big_96, nullptr);
    // Shows that the first icon is readable while in use, which gives the failing GetIconInfo
    // calls further down their meaning.
    EXPECT_EQ(icon_pixels(small_96, GetSystemMetricsForDpi(SM_CXSMICON, 96)).size(),
              (size_t)(GetSystemMetricsForDpi(SM_CXSMICON, 96) * GetSystemMetricsForDpi(SM_CXSMICON, 96)));

    update_window_icon(window, 192);
    HICON small_192 = (HICON)SendMessageW(window, WM_GETICON, ICON_SMALL, 0);
    HICON big_192 = (HICON)SendMessageW(window, WM_GETICON, ICON_BIG, 0);
    EXPECT_NE(small_192, small_96);
    EXPECT_NE(big_192, big_96);
    int32_t size = GetSystemMetricsForDpi(SM_CXICON, 192);
    std::vector<uint32_t> expected((size_t)(size * size));
    draw_app_icon(expected.data(), size);
    EXPECT_EQ(icon_pixels(big_192, size), expected);
    // GetIconInfo serves as the probe here: it fails for a handle whose icon has been destroyed.
    ICONINFO info = {};
    EXPECT_FALSE(GetIconInfo(small_96, &info)) << "the replaced small icon was not destroyed";
    EXPECT_FALSE(GetIconInfo(big_96, &info)) << "the replaced big icon was not destroyed";
    // Destroying a window does not free icons set on it, so the last pair is destroyed by hand,
    // after the window that refers to it.
    DestroyWindow(window);
    DestroyIcon(small_192);
    DestroyIcon(big_192);
}

}  // namespace
