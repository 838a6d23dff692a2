#include "stacked_image.h"

#include <algorithm>

namespace {

bool Whole(const PixelImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() >= size_t(image.width) * size_t(image.height);
}

} // namespace

PixelImage StackImages(const std::vector<PixelImage>& images, int gap, uint32_t background) {
    PixelImage stack;
    int count = 0;
    for (const PixelImage& image : images)
        if (Whole(image)) {
            stack.width = std::max(stack.width, image.width);
            stack.height += image.height + (count++ > 0 ? gap : 0);
        }
    stack.pixels.assign(size_t(stack.width) * size_t(stack.height), background);
    int top = 0;
    for (const PixelImage& image : images) {
        if (!Whole(image))
            continue;
        for (int y = 0; y < image.height; ++y)
            std::copy_n(image.pixels.begin() + long(y) * image.width, image.width,
                        stack.pixels.begin() + long(top + y) * stack.width);
        top += image.height + gap;
    }
    return stack;
}
