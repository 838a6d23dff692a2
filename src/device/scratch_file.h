// A file for what a task would otherwise keep in memory: read and written in binary, gone when
// it is closed (or when the program ends without closing it).
#pragma once

#include <cstdio>
#include <memory>

struct ScratchFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ScratchFile = std::unique_ptr<std::FILE, ScratchFileCloser>;

// Null when no such file can be made (no temporary folder, disk full).
ScratchFile OpenScratchFile();
