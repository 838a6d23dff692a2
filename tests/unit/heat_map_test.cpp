// The detections window's portable part: the monitor filled from report frames as the reader
// gets them, and the heat maps painted from what it keeps.
#include "frame_scanner.h"
#include "heat_map.h"
#include "sim_report_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kGates = 9;

// An engineering report frame: quiet but for moving gate `hotGate` at `energy` (none: -1).
std::vector<uint8_t> Frame(int state, int hotGate, int energy) {
    radarsim::ReportData report;
    report.state = uint8_t(state);
    report.detectionDistanceCm = state != 0 ? 337 : 0;
    report.movingGateEnergy.assign(kGates, 10);
    report.motionlessGateEnergy.assign(kGates, 10);
    if (hotGate >= 0)
        report.movingGateEnergy[size_t(hotGate)] = uint8_t(energy);
    return radarsim::BuildReportFrame(report, true);
}

bool Cool(uint32_t pixel) {
    return (pixel & 0xFF) > (pixel >> 16 & 0xFF);
}
bool Hot(uint32_t pixel) {
    return (pixel >> 16 & 0xFF) >= 0xC0 && (pixel & 0xFF) < 0x60;
}

} // namespace

TEST(HeatMap, ColoursAreCoolUpToTheThresholdHotAboveItAndGreyWhereNotJudged) {
    EXPECT_TRUE(Cool(HeatColour(0, 40, true)));
    EXPECT_TRUE(Cool(HeatColour(40, 40, true)));
    EXPECT_TRUE(Hot(HeatColour(41, 40, true)));
    EXPECT_TRUE(Hot(HeatColour(100, 40, true)));
    EXPECT_NE(HeatColour(41, 40, true), HeatColour(100, 40, true)) << "hotter further above";
    for (uint32_t grey : {HeatColour(90, 0, true), HeatColour(90, 40, false)})
        EXPECT_TRUE((grey & 0xFF) == (grey >> 8 & 0xFF) && (grey & 0xFF) == (grey >> 16 & 0xFF));
}

// Reports at 100 ms steps on the run's clock; moving gate 4 crosses its threshold at 1.0 s.
TEST(HeatMap, TheMonitorKeepsTheRunAndTheMapShowsTheCrossingAtItsGateAndTime) {
    int64_t now = 0;
    DetectionMonitor monitor(
        FactoryThresholds(kGates), [&now] { return now; }, [] { return std::string(); }, 15);
    std::vector<uint8_t> stream;
    for (int i = 0; i < 20; ++i) {
        now = i * 100;
        const std::vector<uint8_t> frame = i == 10 ? Frame(1, 4, 68) : Frame(i > 10 && i < 15 ? 1 : 0, -1, 0);
        ScanReportFrames(frame.data(), frame.size(), monitor);
    }
    EXPECT_EQ(monitor.Version(), 20u);
    uint64_t total = 0;
    const std::vector<DetectionEvent> events = monitor.Events(0, total);
    ASSERT_EQ(total, 2u);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].timeMs, 1000);
    ASSERT_EQ(events[0].causes.size(), 1u);
    EXPECT_EQ(events[0].causes[0].gate, 4);
    EXPECT_EQ(monitor.Events(1, total).size(), 1u);
    EXPECT_EQ(monitor.Advice().gates.size(), 1u);

    const std::vector<EnergyColumn> history = monitor.History(0);
    ASSERT_EQ(history.size(), 15u) << "the oldest give way";
    EXPECT_EQ(history.front().timeMs, 500);
    EXPECT_EQ(monitor.History(1800).size(), 2u);

    // 20 columns over the last two seconds, 9 rows: one a gate, gate 0 at the bottom.
    constexpr int kWidth = 20, kHeight = 9;
    std::vector<uint32_t> pixels(kWidth * kHeight);
    PaintHeatMap(pixels.data(), kWidth, kHeight, history, true, monitor.Thresholds(), kGates, 1900, 2000,
                 1000);
    const auto at = [&pixels](int x, int gate) {
        return pixels[size_t(kHeight - 1 - gate) * kWidth + size_t(x)];
    };
    EXPECT_EQ(at(0, 4), kHeatMapEmpty) << "before the first report kept";
    EXPECT_EQ(at(10, 4), kHeatMapMark) << "the chosen event's time";
    for (int x = 0; x < kWidth; ++x)
        for (int gate = 0; gate < kGates; ++gate) {
            const uint32_t pixel = at(x, gate);
            if (pixel == kHeatMapEmpty || pixel == kHeatMapMark)
                continue;
            EXPECT_FALSE(Hot(pixel)) << x << " " << gate << ": the crossing's column is the mark";
        }
    PaintHeatMap(pixels.data(), kWidth, kHeight, history, true, monitor.Thresholds(), kGates, 1900, 2000, -1);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kHeatMapMark), 0) << "no mark";
    EXPECT_TRUE(Hot(at(10, 4)));
    EXPECT_TRUE(Cool(at(10, 5)));
    EXPECT_TRUE(Cool(at(11, 4)));
}
