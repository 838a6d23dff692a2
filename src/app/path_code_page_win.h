// The program's file functions take paths in the system code page; the system's dialogs and
// message boxes take UTF-16.
#pragma once

#include <string>

std::wstring PathToWide(const std::string& narrow);
// False when the path has a character the code page cannot write.
bool PathToNarrow(const std::wstring& wide, std::string& narrow);
