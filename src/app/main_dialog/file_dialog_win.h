// The system's Open and Save As dialogs for the window menu's commands.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

struct FileDialogRequest {
    bool save = false;
    UINT filter = 0;                // a string "Name (*.x)|*.x|..." in the UI language
    std::string folder;             // where it starts
    const wchar_t* name = nullptr;  // the name it offers (Save As)
    const wchar_t* extension = L""; // added to a name typed without one
};

// The path the user chose; false when the dialog was cancelled.
bool AskFilePath(HWND owner, const FileDialogRequest& request, std::wstring& path);
