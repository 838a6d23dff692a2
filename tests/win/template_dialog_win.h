// Dialogs made straight from the program's templates in one language, with a procedure that does
// nothing, for the tests of the templates themselves.
#pragma once

#include "language_resources.h"

#include <windows.h>

inline HMODULE Program() {
    return GetModuleHandleW(nullptr);
}

inline INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// As the program does: the main dialog's class is the standard dialog class under its own name.
inline bool RegisterMainDialogClass() {
    WNDCLASSW dialogClass{};
    if (!GetClassInfoW(nullptr, L"#32770", &dialogClass))
        return false;
    dialogClass.hInstance = Program();
    dialogClass.lpszClassName = L"KOVA_Tevo512Tool";
    return RegisterClassW(&dialogClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

inline HWND CreateFromTemplate(UINT id, LANGID language) {
    auto* dialog = reinterpret_cast<const DLGTEMPLATE*>(
        FindResourceBytes(Program(), RT_DIALOG, MAKEINTRESOURCEW(id), language).data);
    return dialog != nullptr ? CreateDialogIndirectParamW(Program(), dialog, nullptr, QuietDialogProc, 0)
                             : nullptr;
}
