#include "image_montage.h"

#include <algorithm>
#include <climits>

namespace {

bool Whole(const PixelImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() >= size_t(image.width) * size_t(image.height);
}

} // namespace

PixelImage ComposeImages(const std::vector<PlacedImage>& images, uint32_t background) {
    long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
    for (const PlacedImage& placed : images)
        if (Whole(placed.image)) {
            left = std::min<long long>(left, placed.x);
            top = std::min<long long>(top, placed.y);
            right = std::max<long long>(right, (long long)placed.x + placed.image.width);
            bottom = std::max<long long>(bottom, (long long)placed.y + placed.image.height);
        }
    PixelImage montage;
    // Charts of one window are never this far apart; anything else is not a layout.
    constexpr long long kMaxSide = 1 << 15;
    if (left == LLONG_MAX || right - left > kMaxSide || bottom - top > kMaxSide)
        return montage;
    montage.width = int(right - left);
    montage.height = int(bottom - top);
    montage.pixels.assign(size_t(montage.width) * size_t(montage.height), background);
    for (const PlacedImage& placed : images) {
        if (!Whole(placed.image))
            continue;
        const size_t x = size_t(placed.x - left), y = size_t(placed.y - top);
        for (int row = 0; row < placed.image.height; ++row)
            std::copy_n(placed.image.pixels.begin() + long(row) * placed.image.width, placed.image.width,
                        montage.pixels.begin() + long((y + size_t(row)) * size_t(montage.width) + x));
    }
    return montage;
}
