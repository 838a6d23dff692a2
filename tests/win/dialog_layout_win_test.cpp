// The dialogs as Windows lays them out from their templates, in both languages, on the screen
// this test runs on (ctest runs it at 96 and at 144 pixels per inch): every control lies inside
// its dialog's client area, and every fixed text fits its control at the font it is drawn with.
#include "language_resources.h"
#include "resource.h"
#include "template_dialog_win.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

HWND CreateHidden(UINT id, LANGID language) {
    HWND window = CreateFromTemplate(id, language);
    if (window != nullptr)
        ShowWindow(window, SW_HIDE);
    return window;
}

std::wstring WindowText(HWND window) {
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

std::string Utf8(const std::wstring& text) {
    std::string out(text.size() * 3, '\0');
    out.resize(size_t(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(),
                                          int(out.size()), nullptr, nullptr)));
    return out;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

// The size `text` takes in the control's font: on one line, or broken at words within `width`.
SIZE TextSize(HWND control, const std::wstring& text, int width, bool wrap) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT box{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &box, DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return SIZE{box.right - box.left, box.bottom - box.top};
}

int Scaled(int pixelsAt96) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return MulDiv(pixelsAt96, dpi, 96);
}

// What of the control's width its text may use: the room a button's frame, a check box's box
// and a group box's caption inset leave.
int TextRoom(HWND control, int width) {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (ClassOf(control) != L"Button")
        return width;
    switch (style & BS_TYPEMASK) {
    case BS_GROUPBOX:
        return width - 2 * Scaled(8);
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return width - GetSystemMetrics(SM_CXMENUCHECK) - Scaled(4);
    default:
        // The frame's two pixels and the focus rectangle's one, at any scale.
        return width - 2 * 3;
    }
}

struct Misfit {
    int id;
    std::wstring text;
    std::string what;
};

RECT RectIn(HWND dialog, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool IsGroupBox(HWND control) {
    return ClassOf(control) == L"Button" && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// A control inside a group box keeps off its etched lines (two pixels at the left, right and
// bottom edges), and clear of the lower and right ones, or the line runs into the control's
// own border and the control looks cut.
void CheckGroupBorders(HWND dialog, std::vector<Misfit>& found) {
    for (HWND group = GetWindow(dialog, GW_CHILD); group != nullptr; group = GetWindow(group, GW_HWNDNEXT)) {
        if (!IsGroupBox(group))
            continue;
        const RECT box = RectIn(dialog, group);
        for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
             control = GetWindow(control, GW_HWNDNEXT)) {
            const RECT r = RectIn(dialog, control);
            const bool inside = control != group && r.left >= box.left && r.right <= box.right &&
                                r.top >= box.top && r.bottom <= box.bottom;
            const int clear = 2 + Scaled(2);
            if (inside &&
                (r.left < box.left + 2 || r.right > box.right - clear || r.bottom > box.bottom - clear))
                found.push_back({GetDlgCtrlID(control), WindowText(control),
                                 "on the border of group box \"" + Utf8(WindowText(group)) + "\""});
        }
    }
}

std::vector<Misfit> Misfits(HWND dialog) {
    std::vector<Misfit> found;
    CheckGroupBorders(dialog, found);
    RECT client{};
    GetClientRect(dialog, &client);
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(control);
        const std::wstring text = WindowText(control);
        const RECT r = RectIn(dialog, control);
        if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom)
            found.push_back({id, text,
                             "outside the client area " + std::to_string(client.right) + "x" +
                                 std::to_string(client.bottom) + ": " + std::to_string(r.left) + "," +
                                 std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
                                 std::to_string(r.bottom)});
        const std::wstring kind = ClassOf(control);
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const bool isStatic = kind == L"Static" && (style & SS_TYPEMASK) <= SS_RIGHT;
        if (text.empty() || !(isStatic || kind == L"Button"))
            continue;
        const int width = r.right - r.left, height = r.bottom - r.top;
        const int room = TextRoom(control, width);
        const bool wrap = isStatic && height >= 2 * TextSize(control, L"Ag", room, false).cy;
        const SIZE needed = TextSize(control, text, room, wrap);
        if (needed.cx > room || (!IsGroupBox(control) && needed.cy > height))
            found.push_back({id, text,
                             "needs " + std::to_string(needed.cx) + "x" + std::to_string(needed.cy) + " in " +
                                 std::to_string(room) + "x" + std::to_string(height)});
    }
    return found;
}

} // namespace

TEST(DialogLayout, ControlsLieInsideAndTextsFit) {
    ASSERT_TRUE(RegisterMainDialogClass());
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&controls));
    for (LANGID language : {kLanguageEnglish, kLanguageChinese})
        for (UINT id : {IDD_MAIN_DIALOG, IDD_SENSING_SETTING, IDD_CALIBRATION}) {
            SCOPED_TRACE(testing::Message() << "dialog " << id << ", language " << language << ", "
                                            << Scaled(96) << " pixels per inch");
            HWND dialog = CreateHidden(id, language);
            ASSERT_NE(dialog, nullptr) << GetLastError();
            for (const Misfit& misfit : Misfits(dialog))
                ADD_FAILURE() << "control " << misfit.id << " \"" << Utf8(misfit.text)
                              << "\": " << misfit.what;
            DestroyWindow(dialog);
        }
}
