// The notification popup window. It never activates: it is created with
// WS_EX_NOACTIVATE, shown with SW_SHOWNOACTIVATE and answers
// WM_MOUSEACTIVATE with MA_NOACTIVATE, so the user's application keeps the
// keyboard focus. It sits on the monitor of the main window, the one the
// user works on, laid out for that monitor's DPI (size, margin, fonts). The
// window procedure finds the state record through the window's user data,
// set at creation.
#include "platform/win32_api.h"

#include "shell/popup_window_win32.h"
#include "platform/system_calls_win32.h"
#include "platform/win32_text.h"
#include "shell/paint_text_win32.h"
#include "shell/shell_handles_win32.h"
#include "text/wide_text.h"
#include "ui/paint.h"
#include "ui/popup_layout.h"
#include "ui/popup_tree.h"
#include "platform/accessible_server_win32.h"
#include "platform/offscreen_bitmap_win32.h"

namespace {

// Never painted; one text for every notice.
const wchar_t POPUP_WINDOW_TEXT[] = L"Time's up";

AppState* app_of(HWND popup) { return reinterpret_cast<AppState*>(GetWindowLongPtrW(popup, GWLP_USERDATA)); }

// A reader's press of a button posts its command, as a click does.
void describe_for_readers(void* context, AccessibleTree* tree) {
    const AppState* app = static_cast<const AppState*>(context);
    describe_popup(app->popup_dpi, &app->popup_text, tree);
}
void act_for_readers(void*, int32_t command) {
    PostMessageW(shell_handles.popup_owner, WM_COMMAND, static_cast<WPARAM>(command), 0);
}
AccessibleSource reader_source = {nullptr, describe_for_readers, act_for_readers, nullptr};

// The whole popup is drawn off screen and copied in one blit, so a new
// notice never shows half drawn. Without a memory DC the frame is skipped.
void paint_popup(HWND popup, const AppState* app) {
    PAINTSTRUCT paint;
    HDC target = BeginPaint(popup, &paint);
    int32_t dpi = app->popup_dpi;
    PopupLayout layout = layout_popup(dpi, &app->popup_text);
    OffscreenBitmap frame;
    if (make_offscreen_bitmap(target, layout.width, layout.height, &frame)) {
        SetBkMode(frame.dc, TRANSPARENT);
        draw_popup(frame.dc, dpi, &app->popup_text);
        show_in_high_contrast(&frame, 0, 0, layout.width, layout.height);
        BitBlt(target, 0, 0, layout.width, layout.height, frame.dc, 0, 0, SRCCOPY);
        free_offscreen_bitmap(&frame);
    }
    EndPaint(popup, &paint);
}

// A click on a button is posted, never sent, so the main window takes it in
// its own message order; any other click does nothing.
void on_popup_press(const AppState* app, LPARAM lparam) {
    PopupLayout layout = layout_popup(app->popup_dpi, &app->popup_text);
    int32_t x = static_cast<int16_t>(LOWORD(lparam));
    int32_t y = static_cast<int16_t>(HIWORD(lparam));
    int32_t command = popup_command_at(&layout, x, y);
    if (command != 0) PostMessageW(shell_handles.popup_owner, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

LRESULT CALLBACK popup_wnd_proc(HWND popup, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const CREATESTRUCTW* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(popup, message, wparam, lparam);
    }
    const AppState* app = app_of(popup);
    if (app == nullptr) return DefWindowProcW(popup, message, wparam, lparam);
    switch (message) {
    case WM_PAINT: paint_popup(popup, app); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN: on_popup_press(app, lparam); return 0;
    case WM_GETOBJECT: return answer_get_object(popup, wparam, lparam);
    default: return DefWindowProcW(popup, message, wparam, lparam);
    }
}

// A failed registration (the class exists from an earlier try) is left to
// the creation to judge.
HWND create_popup_window(AppState* app) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = popup_wnd_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.lpszClassName = as_wchar(POPUP_WINDOW_CLASS);
    RegisterClassW(&window_class);
    return CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, as_wchar(POPUP_WINDOW_CLASS),
                           POPUP_WINDOW_TEXT, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance, app);
}

}  // namespace

void show_popup(AppState* app, HWND owner, const PopupText* text) {
    RECT work = {0, 0, 0, 0};
    int32_t dpi = 0;
    if (!monitor_of_window(owner, &work, &dpi)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        dpi = dpi_of_system();
    }
    app->popup_dpi = dpi;
    shell_handles.popup_owner = owner;
    text_copy(app->popup_text.title, POPUP_TITLE_CAPACITY, text->title);
    text_copy(app->popup_text.body, POPUP_BODY_CAPACITY, text->body);
    text_copy(app->popup_text.button1, POPUP_BUTTON_CAPACITY, text->button1);
    text_copy(app->popup_text.button2, POPUP_BUTTON_CAPACITY, text->button2);
    if (shell_handles.popup_window == nullptr) {
        HWND created = create_popup_window(app);
        if (created == nullptr) return;
        shell_handles.popup_window = created;
        reader_source.context = app;
        attach_accessible_source(created, &reader_source);
    }
    HWND popup = shell_handles.popup_window;
    PopupLayout layout = layout_popup(dpi, &app->popup_text);
    int32_t x, y;
    popup_position(Rect{work.left, work.top, work.right, work.bottom}, &layout, &x, &y);
    SetWindowPos(popup, HWND_TOPMOST, x, y, layout.width, layout.height, SWP_NOACTIVATE);
    InvalidateRect(popup, nullptr, FALSE);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    announce_accessible_alert(popup);
}

void draw_popup(HDC dc, int32_t dpi, const PopupText* text) {
    HDC target = static_cast<HDC>(dc);
    PopupLayout layout = layout_popup(dpi, text);
    fill_gdi_rect(target, Rect{0, 0, layout.width, layout.height}, colorref_from_color(COLOR_PANEL));
    HFONT title_font = create_ui_font(popup_px(dpi, POPUP_TITLE_FONT_SIZE), FONT_WEIGHT_SEMIBOLD);
    HFONT body_font = create_ui_font(popup_px(dpi, POPUP_BODY_FONT_SIZE), FONT_WEIGHT_NORMAL);
    HFONT button_font = create_ui_font(popup_px(dpi, POPUP_BUTTON_FONT_SIZE), FONT_WEIGHT_NORMAL);
    draw_text(target, title_font, text->title, layout.title_rect, colorref_from_color(COLOR_TEXT), 0);
    draw_text(target, body_font, text->body, layout.body_rect, colorref_from_color(COLOR_TEXT_DIM), DT_WORDBREAK);
    if (text->button1[0] != 0) {
        // Plain rectangles: the accent one for the first button.
        fill_gdi_rect(target, layout.button1_rect, colorref_from_color(COLOR_ACCENT));
        fill_gdi_rect(target, layout.button2_rect, colorref_from_color(COLOR_LINE));
        draw_text(target, button_font, text->button1, layout.button1_rect, colorref_from_color(COLOR_BG),
                  DT_CENTER | DT_VCENTER);
        draw_text(target, button_font, text->button2, layout.button2_rect, colorref_from_color(COLOR_TEXT),
                  DT_CENTER | DT_VCENTER);
        HFONT keys_font = create_ui_font(popup_px(dpi, POPUP_KEYS_FONT_SIZE), FONT_WEIGHT_NORMAL);
        char16_t keys[POPUP_KEYS_TEXT_CAPACITY];
        compose_popup_keys_text(keys);
        draw_text(target, keys_font, keys, layout.keys_rect, colorref_from_color(COLOR_MUTED),
                  DT_VCENTER | DT_END_ELLIPSIS);
        if (keys_font != nullptr) DeleteObject(keys_font);
    }
    if (title_font != nullptr) DeleteObject(title_font);
    if (body_font != nullptr) DeleteObject(body_font);
    if (button_font != nullptr) DeleteObject(button_font);
}

void hide_popup() {
    if (shell_handles.popup_window != nullptr) ShowWindow(shell_handles.popup_window, SW_HIDE);
}
