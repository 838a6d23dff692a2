// Pictures put one below the other into one, for a single file of several charts.
#pragma once

#include <cstdint>
#include <vector>

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // rows top down, width entries each
};

// The images top to bottom, `gap` rows of `background` between them, each at the left and the
// rest of its rows `background`. An image whose pixels do not fill its size is left out.
PixelImage StackImages(const std::vector<PixelImage>& images, int gap, uint32_t background);
