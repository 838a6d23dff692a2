#include "file_dialog_win.h"

#include "path_code_page_win.h"
#include "resource_language.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>

namespace {

using FileDialogFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

// The common dialogs are loaded when first asked for, not with the program: under Wine their
// library brings the print spooler's, and with it some thirty Linux libraries (CUPS, TLS,
// Kerberos), a sixth of the time to the first window.
FileDialogFunction FileDialog(bool save) {
    static const HMODULE library = ::LoadLibraryW(L"comdlg32.dll");
    if (library == nullptr)
        return nullptr;
    return reinterpret_cast<FileDialogFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, save ? "GetSaveFileNameW" : "GetOpenFileNameW")));
}

} // namespace

bool AskFilePath(HWND owner, const FileDialogRequest& request, std::wstring& path) {
    const FileDialogFunction show = FileDialog(request.save);
    if (show == nullptr)
        return false;
    std::wstring filter = AfxLoadString(request.filter);
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    filter.push_back(L'\0');
    const std::wstring folder = PathToWide(request.folder);
    wchar_t file[MAX_PATH] = {};
    if (request.name != nullptr)
        std::wcsncpy(file, request.name, MAX_PATH - 1);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrDefExt = request.extension;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (request.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    if (!show(&dialog))
        return false;
    path = file;
    return true;
}
