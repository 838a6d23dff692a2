// The detections monitor filled on one thread (the reader's) while another (the window's)
// reads it: every report and event arrives whole (TSan watches the sharing).
#include "detection_monitor.h"
#include "frame_scanner.h"
#include "report_frame_builder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(DetectionMonitorThreads, AWindowReadsWhileTheReaderFills) {
    constexpr int kReports = 3000, kGates = 9;
    std::atomic<int64_t> now{0};
    DetectionMonitor monitor(
        FactoryThresholds(kGates), [&now] { return now.load(); }, [] { return std::string(); }, 500, 50);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int i = 0; i < kReports; ++i) {
            now = i * 100;
            std::vector<uint8_t> moving(kGates, 10), motionless(kGates, 10);
            const bool crossing = i % 100 == 0;
            if (crossing)
                moving[4] = 68;
            const uint8_t state = i % 100 < 5 ? 1 : 0;
            const std::vector<uint8_t> frame =
                BuildReportFrame(1, BuildReportData({state, 337, 68, 0, 0, 337}, moving, motionless));
            ScanReportFrames(frame.data(), frame.size(), monitor);
        }
        done = true;
    });
    uint64_t seen = 0, total = 0;
    while (!done.load()) {
        const std::vector<EnergyColumn> history = monitor.History(monitor.NewestMs() - 2000);
        for (const EnergyColumn& column : history)
            ASSERT_EQ(column.moving.size(), size_t(kGates));
        const std::vector<DetectionEvent> events = monitor.Events(seen, total);
        seen = total;
        for (const DetectionEvent& event : events)
            ASSERT_TRUE(event.kind != DetectionEventKind::kStart || event.causes.size() == 1u);
        EXPECT_LE(monitor.Advice().gates.size(), 1u);
    }
    reader.join();
    EXPECT_EQ(monitor.Version(), uint64_t(kReports));
    EXPECT_EQ(monitor.Reports(), uint64_t(kReports));
    EXPECT_EQ(monitor.Events(0, total).size(), 50u) << "the newest kept";
    EXPECT_EQ(total, uint64_t(2 * kReports / 100)); // a start and an end every 100 reports
    EXPECT_EQ(monitor.History(0).size(), 500u);
    EXPECT_EQ(monitor.Advice().detections, kReports / 100);
}
