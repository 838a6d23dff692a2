#include "file_dialog_win.h"

#include "path_code_page_win.h"
#include "resource_language.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>

bool AskFilePath(HWND owner, const FileDialogRequest& request, std::wstring& path) {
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
    if (!(request.save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)))
        return false;
    path = file;
    return true;
}
