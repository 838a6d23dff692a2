// What a device context shows, read back through a 32-bit DIB, for the tests of pixels.
#pragma once

#include "pixel_buffer.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// The top-left `width` x `height` pixels of `source` as 0x00RRGGBB words, rows from the top.
inline std::vector<uint32_t> CopyPixels(HDC source, int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    HDC memory = CreateCompatibleDC(source);
    void* bits = nullptr;
    HBITMAP copy = CreateHBitmap(&bits, width, height, 32, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    if (bits != nullptr) {
        const auto* words = static_cast<const uint32_t*>(bits);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = words[i] & 0x00FFFFFFu;
    }
    SelectObject(memory, old);
    DeleteObject(copy);
    DeleteDC(memory);
    return pixels;
}
