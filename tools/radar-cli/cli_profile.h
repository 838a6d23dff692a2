// radar-cli apply: a saved set of parameters written to a module.
#pragma once

#include "KOVA_DataProcess.h"

#include <cstdio>
#include <string>

// Writes the parameters of `path` (as read --json prints them): 0x0060 once, then 0x0064 for
// every gate. A file that cannot be read, is not such an object, holds a value the module
// cannot take or is for another gate count is refused before anything is written.
int ApplyProfile(RADAR_HANDLE handle, const std::string& path, std::FILE* out, std::FILE* err);
