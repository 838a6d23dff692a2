// Exports: the distance history as CSV (wall-clock times from the samples' own clock, states
// and centimetres, one row each) and the charts stacked into one picture.
#include "distance_history_csv.h"
#include "image_montage.h"

#include <gtest/gtest.h>

TEST(DistanceHistoryCsv, TimesAreTheWallClockOfEachSampleInIso8601) {
    constexpr int64_t kLeapDayEnd = 1709251199999; // 2024-02-29T23:59:59.999Z
    struct Case {
        uint32_t clockMs, sampleMs;
        int offsetMinutes;
        const char* expected;
    } cases[] = {
        {5000, 5000, 0, "2024-02-29T23:59:59.999+00:00"},
        {5000, 4000, 0, "2024-02-29T23:59:58.999+00:00"},
        {5000, 5000, 1, "2024-03-01T00:00:59.999+00:01"},         // across midnight into March
        {5000, 5000, -330, "2024-02-29T18:29:59.999-05:30"},      // a negative half-hour offset
        {100, 4294967196u, 480, "2024-03-01T07:59:59.799+08:00"}, // the clock wrapped 200 ms ago
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsoTimeOfSample(c.sampleMs, {c.clockMs, kLeapDayEnd, c.offsetMinutes}), c.expected)
            << c.sampleMs << " " << c.offsetMinutes;
    EXPECT_EQ(IsoTimeOfSample(0, {0, 946641600000, 0}), "1999-12-31T12:00:00.000+00:00");
    EXPECT_EQ(IsoTimeOfSample(0, {0, -1, 0}), "1969-12-31T23:59:59.999+00:00");
}

TEST(DistanceHistoryCsv, OneRowPerSampleWithTheDistanceInCentimetres) {
    const std::vector<DistanceSample> samples = {
        {1000, 0, 0.0}, {1100, 1, 1.506}, {1200, 2, 6.754}, {1300, 3, 0.004}};
    EXPECT_EQ(DistanceHistoryCsv(samples, {1300, 946641600000, 0}), "time,state,distance_cm\r\n"
                                                                    "1999-12-31T11:59:59.700+00:00,0,0\r\n"
                                                                    "1999-12-31T11:59:59.800+00:00,1,151\r\n"
                                                                    "1999-12-31T11:59:59.900+00:00,2,675\r\n"
                                                                    "1999-12-31T12:00:00.000+00:00,3,0\r\n");
    EXPECT_EQ(DistanceHistoryCsv({}, {}), "time,state,distance_cm\r\n");
}

TEST(ImageMontage, PutsEveryImageAtItsPlaceInOnePicture) {
    const PixelImage wide{3, 1, {1, 2, 3}}, narrow{1, 2, {4, 5}}, broken{2, 2, {9}};
    // Two side by side on top, one below; the origin is the top left of them all.
    const PixelImage montage =
        ComposeImages({{10, 20, wide}, {14, 20, narrow}, {0, 0, broken}, {11, 22, wide}}, 0);
    EXPECT_EQ(montage.width, 5);
    EXPECT_EQ(montage.height, 3);
    EXPECT_EQ(montage.pixels, (std::vector<uint32_t>{1, 2, 3, 0, 4, //
                                                     0, 0, 0, 0, 5, //
                                                     0, 1, 2, 3, 0}));
    // Overlapping: the later one shows.
    EXPECT_EQ(ComposeImages({{0, 0, wide}, {1, 0, narrow}}, 7).pixels,
              (std::vector<uint32_t>{1, 4, 3, 7, 5, 7}));
    EXPECT_TRUE(ComposeImages({}, 7).pixels.empty());
    EXPECT_TRUE(ComposeImages({{0, 0, wide}, {1 << 20, 0, narrow}}, 7).pixels.empty());
}
