#include "path_code_page_win.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

std::wstring PathToWide(const std::string& narrow) {
    const int length = MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), -1, wide.data(), length);
    wide.resize(size_t(length - 1));
    return wide;
}

bool PathToNarrow(const std::wstring& wide, std::string& narrow) {
    BOOL lost = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, &lost);
    if (length <= 0 || lost)
        return false;
    narrow.assign(size_t(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, narrow.data(), length, nullptr, &lost);
    narrow.resize(size_t(length - 1));
    return !lost;
}
