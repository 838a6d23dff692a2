// The series line in pixels without a window: its width across, and points anywhere.
#include "wave_line_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 40, kHeight = 30;

int InkInColumn(const std::vector<uint32_t>& pixels, int x) {
    int ink = 0;
    for (int y = 0; y < kHeight; ++y)
        ink += pixels[size_t(y * kWidth + x)] != 0;
    return ink;
}

} // namespace

TEST(WaveLineRaster, AHorizontalLineIsAsWideAsAskedAndPointsAnywhereStayInTheBuffer) {
    for (int lineWidth : {1, 3, 5}) {
        std::vector<uint32_t> pixels(kWidth * kHeight, 0);
        const POINT line[] = {{5, 15}, {35, 15}};
        DrawWidePolyline(pixels.data(), kWidth, kHeight, line, 2, lineWidth, 0xFFFF00);
        EXPECT_EQ(InkInColumn(pixels, 20), lineWidth) << lineWidth;
        EXPECT_EQ(InkInColumn(pixels, 0), 0) << lineWidth;
        EXPECT_EQ(pixels[size_t(15 * kWidth + 20)], 0xFFFF00u);
    }
    // Far outside, at the ends of the coordinate range: clipped, never written past the buffer
    // (ASan watches), and a line crossing the buffer still shows in it.
    std::vector<uint32_t> pixels(kWidth * kHeight, 0);
    const POINT wild[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {-100000, 10}, {100000, 10}};
    DrawWidePolyline(pixels.data(), kWidth, kHeight, wild + 2, 2, 3, 1);
    EXPECT_EQ(InkInColumn(pixels, 0), 3);
    DrawWidePolyline(pixels.data(), kWidth, kHeight, wild, 2, 3, 2);
    EXPECT_EQ(pixels[size_t(20 * kWidth + 20)], 2u); // the diagonal through the whole range
    const POINT outside[] = {{-50, -50}, {-10, -60}, {100, -5}};
    std::vector<uint32_t> untouched(kWidth * kHeight, 0);
    DrawWidePolyline(untouched.data(), kWidth, kHeight, outside, 3, 5, 1);
    EXPECT_EQ(untouched, std::vector<uint32_t>(kWidth * kHeight, 0));
    DrawWidePolyline(nullptr, kWidth, kHeight, wild, 2, 3, 1);
    DrawWidePolyline(pixels.data(), 0, 0, wild, 2, 3, 1);
}

// The pixels are those whose centre (nudged as a wide GDI pen's) lies within half the width of
// some segment, however steep or long the segments: checked pixel by pixel over random lines.
TEST(WaveLineRaster, EveryPixelWithinHalfTheWidthOfASegmentAndNoOther) {
    const double nudge = 0.5 - 1.0 / 1024;
    const auto within = [nudge](int x, int y, const POINT& a, const POINT& b, double radius) {
        const double px = x - nudge, py = y - nudge, dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        const double t =
            length2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        const double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
        return ex * ex + ey * ey < radius * radius;
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> xs(-10, kWidth + 10), ys(-10, kHeight + 10), widths(2, 7);
    for (int round = 0; round < 200; ++round) {
        std::vector<POINT> points(size_t(2 + round % 5));
        for (POINT& point : points)
            point = {xs(random), ys(random)};
        if (round % 4 == 0)
            points[1].x = points[0].x; // vertical
        if (round % 4 == 1)
            points[1].y = points[0].y; // horizontal
        const int lineWidth = widths(random);
        std::vector<uint32_t> pixels(kWidth * kHeight, 0);
        DrawWidePolyline(pixels.data(), kWidth, kHeight, points.data(), int(points.size()), lineWidth, 1);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool inside = false;
                for (size_t i = 1; i < points.size() && !inside; ++i)
                    inside = within(x, y, points[i - 1], points[i], lineWidth / 2.0);
                ASSERT_EQ(pixels[size_t(y * kWidth + x)] != 0, inside)
                    << "round " << round << " pixel " << x << "," << y << " width " << lineWidth;
            }
    }
}
