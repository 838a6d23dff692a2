#include "scratch_file.h"

#ifdef _WIN32
#include <windows.h>

#include <stdio.h>

// The C library's tmpfile writes to the root of the drive, which a user may not write to: the
// user's temporary folder, with the "D" flag that deletes the file when it is closed.
ScratchFile OpenScratchFile() {
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || ::GetTempFileNameW(folder, L"kov", 0, path) == 0)
        return nullptr;
    ScratchFile file(_wfopen(path, L"w+bD"));
    if (!file)
        ::DeleteFileW(path);
    return file;
}

#else

ScratchFile OpenScratchFile() {
    return ScratchFile(std::tmpfile());
}

#endif
