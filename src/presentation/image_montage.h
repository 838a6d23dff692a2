// Pictures put together into one at their places, for a single file of several charts laid
// out as they are on the screen.
#pragma once

#include <cstdint>
#include <vector>

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // rows top down, width entries each
};

struct PlacedImage {
    int x = 0, y = 0; // where its top left pixel goes
    PixelImage image;
};

// One picture just big enough for every image at its place, its origin the top left corner
// of them all; `background` where no image is, the later image where two overlap. An image
// whose pixels do not fill its size is left out.
PixelImage ComposeImages(const std::vector<PlacedImage>& images, uint32_t background);
