// syscommand and file-dialog: the window menu's commands, and the system's file dialogs they open.
#include "commands.h"

#include <cstdio>

namespace e2e {
namespace {

constexpr DWORD kWaitMs = 5000;

BOOL CALLBACK FindShellView(HWND child, LPARAM context) {
    if (ClassOf(child) == L"SHELLDLL_DefView") {
        *reinterpret_cast<bool*>(context) = true;
        return FALSE;
    }
    return TRUE;
}

// A file dialog: a dialog of the program that holds a shell folder view.
HWND FindFileDialog(HWND dialog) {
    for (HWND candidate : OwnedDialogs(dialog)) {
        bool shellView = false;
        EnumChildWindows(candidate, FindShellView, reinterpret_cast<LPARAM>(&shellView));
        if (shellView)
            return candidate;
    }
    return nullptr;
}

BOOL CALLBACK FindFileNameEdit(HWND child, LPARAM context) {
    const int id = GetDlgCtrlID(child);
    if (ClassOf(child) == L"Edit" && (id == 0x480 || id == 0x47C)) {
        *reinterpret_cast<HWND*>(context) = child;
        return FALSE;
    }
    return TRUE;
}

// The file name box by its documented id: the edit edt1 (0x480), or the edit inside the combo
// box cmb13 (0x47C), which may sit inside an extended combo box.
HWND FileNameEdit(HWND fileDialog) {
    HWND edit = nullptr;
    EnumChildWindows(fileDialog, FindFileNameEdit, reinterpret_cast<LPARAM>(&edit));
    return edit;
}

BOOL CALLBACK ListControl(HWND child, LPARAM context) {
    char id[16];
    std::snprintf(id, sizeof id, "0x%X", unsigned(GetDlgCtrlID(child)));
    std::string& list = *reinterpret_cast<std::string*>(context);
    list.append(" ").append(Utf8(ClassOf(child))).append(":").append(id);
    return TRUE;
}

// Every control under the dialog, for a failure's message.
std::string ControlsOf(HWND fileDialog) {
    std::string list;
    EnumChildWindows(fileDialog, ListControl, reinterpret_cast<LPARAM>(&list));
    return list;
}

} // namespace

int SysCommand(const Args& args) {
    Post(Dialog(), WM_SYSCOMMAND, WPARAM(ParseInt(args[0], "command id")), 0);
    return 0;
}

namespace {

void PressKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

} // namespace

// Alt+Space, then a letter, typed as keys into the dialog made the foreground window: the
// window menu opened from the keyboard, and the letter chooses in it.
int MenuKey(const Args& args) {
    const bool openOnly = args[0] == L"-";
    if (args[0] == L"escape") {
        PressKey(VK_ESCAPE, false);
        PressKey(VK_ESCAPE, true);
        return 0;
    }
    if (!openOnly && (args[0].size() != 1 || !iswalpha(args[0][0])))
        Fail("menu-key takes one letter, - or escape");
    HWND dialog = Dialog();
    SetForegroundWindow(dialog);
    if (!WaitFor(kWaitMs, [&] { return GetForegroundWindow() == dialog; }))
        Fail("the dialog did not come to the foreground");
    PressKey(VK_MENU, false);
    PressKey(VK_SPACE, false);
    PressKey(VK_SPACE, true);
    PressKey(VK_MENU, true);
    // The menu is open once the dialog's thread tracks it.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!WaitFor(kWaitMs, [&] {
            return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread) &&
                   (thread.flags & GUI_INMENUMODE) != 0;
        }))
        Fail("Alt+Space opened no window menu");
    if (openOnly)
        return 0;
    const WORD letter = WORD(towupper(args[0][0]));
    PressKey(letter, false);
    PressKey(letter, true);
    return 0;
}

int FileDialog(const Args& args) {
    HWND dialog = Dialog();
    HWND fileDialog = nullptr;
    if (!WaitFor(TimeoutArg(args, 1, kWaitMs),
                 [&] { return (fileDialog = FindFileDialog(dialog)) != nullptr; }))
        Fail("no file dialog");
    PrintLine("title=" + Utf8(TextOf(fileDialog)));
    if (args[0] == L"--cancel") {
        Post(fileDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    } else {
        // Found as it is made: its controls come with it being shown.
        HWND edit = nullptr;
        if (!WaitFor(kWaitMs, [&] {
                return IsWindowVisible(fileDialog) && (edit = FileNameEdit(fileDialog)) != nullptr;
            }))
            Fail("the file dialog has no file name box; its controls:" + ControlsOf(fileDialog));
        Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args[0].c_str()));
        Post(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
             reinterpret_cast<LPARAM>(GetDlgItem(fileDialog, IDOK)));
    }
    if (!WaitFor(kWaitMs, [&] { return !IsWindow(fileDialog) || !IsWindowVisible(fileDialog); }))
        Fail("the file dialog stayed open");
    return 0;
}

} // namespace e2e
