// The calibration's collector: reports count only inside a recording, and the reader thread
// may add while the GUI thread asks and ends.
#include "calibration_collector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

std::vector<CalibrationRecording::Report> AllOf(const CalibrationRecording& recording) {
    std::vector<CalibrationRecording::Report> reports;
    EXPECT_TRUE(
        recording.ForEachReport([&](const CalibrationRecording::Report& r) { reports.push_back(r); }));
    return reports;
}

} // namespace

TEST(CalibrationCollector, KeepsOnlyTheReportsOfTheRecordingBetweenBeginAndEnd) {
    CalibrationCollector collector;
    collector.Add({1, 2}, {3, 4}); // before any recording
    EXPECT_FALSE(collector.Recording());
    collector.Begin();
    collector.Add({5, 6}, {7, 8});
    collector.Add({9}, {10, 11, 12});
    EXPECT_EQ(collector.Reports(), 2);
    const CalibrationRecording first = collector.End();
    collector.Add({13}, {14}); // after it
    ASSERT_EQ(first.Reports(), 2);
    EXPECT_EQ(AllOf(first)[0].moving, (std::vector<uint16_t>{5, 6}));
    EXPECT_EQ(AllOf(first)[1].motionless, (std::vector<uint16_t>{10, 11, 12}));

    // A new recording starts empty.
    collector.Begin();
    EXPECT_EQ(collector.Reports(), 0);
    collector.Add({15}, {16});
    EXPECT_EQ(collector.End().Reports(), 1);
    EXPECT_EQ(collector.End().Reports(), 0);
}

TEST(CalibrationCollector, AReaderAddingWhileTheGuiCountsAndEndsLosesAndDuplicatesNothing) {
    CalibrationCollector collector;
    collector.Begin();
    std::atomic<bool> stop{false};
    std::atomic<int> added{0};
    std::thread reader([&] {
        const std::vector<uint16_t> moving = {1, 2, 3}, motionless = {4, 5, 6};
        while (!stop) {
            const bool recording = collector.Recording();
            collector.Add(moving, motionless);
            if (recording)
                ++added;
        }
    });
    int seen = 0;
    while (seen < 2000)
        seen = std::max(seen, collector.Reports());
    const CalibrationRecording recording = collector.End();
    const int afterEnd = collector.Reports();
    stop = true;
    reader.join();
    EXPECT_GE(recording.Reports(), 2000);
    EXPECT_EQ(recording.Reports(), afterEnd);
    // Every report added while recording is there, unless End came between its check and Add.
    EXPECT_GE(recording.Reports(), added.load() - 1);
    for (const CalibrationRecording::Report& report : AllOf(recording))
        EXPECT_EQ(report.motionless, (std::vector<uint16_t>{4, 5, 6}));
}
