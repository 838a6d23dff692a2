// Empty-room calibration: the nearest-rank percentile, the proposal and the detection counts.
#include "empty_room_calibration.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

std::vector<uint16_t> Range(uint16_t first, size_t count) {
    std::vector<uint16_t> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

} // namespace

TEST(NearestRankPercentile, IsTheValueAtTheCeilingRank) {
    struct Case {
        std::vector<uint16_t> values;
        int percent;
        uint16_t expected;
    } cases[] = {
        {{}, 99, 0},
        {{42}, 99, 42},
        {Range(1, 100), 99, 99},  // rank 99 exactly
        {Range(1, 101), 99, 100}, // 99.99 rounds up to rank 100
        {Range(1, 200), 99, 198},
        {Range(1, 10), 0, 1}, // never below the first rank
        {Range(1, 10), 100, 10},
        {{7, 3, 9, 3, 3, 9, 1}, 50, 3}, // unsorted, with repeats: rank 4 of 1 3 3 3 7 9 9
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestRankPercentile(c.values, c.percent), c.expected)
            << c.values.size() << " values, " << c.percent << " %";
}

TEST(EmptyRoomCalibration, ProposesThePercentilePlusTheMarginPerGateWithinTheModulesRange) {
    CalibrationRecording recording;
    for (uint16_t i = 0; i < 100; ++i) {
        // Gate 0 moving climbs 0..99; gate 1 is steady; the motionless kind has a third gate
        // only in every other report.
        std::vector<uint16_t> motionless = {uint16_t(95 + i % 3), 4};
        if (i % 2 == 0)
            motionless.push_back(uint16_t(i / 2));
        recording.Add({i, 7}, motionless);
    }
    // Gate 2 moving was in no report: it keeps its current threshold.
    const DetectionThresholds current{{1, 2, 33}, {}, 8, 8};
    const CalibrationProposal proposal = ProposeThresholds(recording, 10, current);
    EXPECT_EQ(proposal.reports, 100);
    EXPECT_EQ(proposal.movingP99, (std::vector<uint16_t>{98, 7, 0}));
    EXPECT_EQ(proposal.movingMax, (std::vector<uint16_t>{99, 7, 0}));
    EXPECT_EQ(proposal.moving, (std::vector<uint16_t>{100, 17, 33})); // 108 is more than the module takes
    EXPECT_EQ(proposal.motionlessP99, (std::vector<uint16_t>{97, 4, 49}));
    EXPECT_EQ(proposal.motionlessMax, (std::vector<uint16_t>{97, 4, 49}));
    EXPECT_EQ(proposal.motionless, (std::vector<uint16_t>{100, 14, 59}));

    EXPECT_EQ(ProposeThresholds(recording, 0, {}).moving, (std::vector<uint16_t>{98, 7, 0}));
    EXPECT_EQ(ProposeThresholds(CalibrationRecording{}, 10, current).moving.size(), 0u);
}

TEST(EmptyRoomCalibration, CountsTheReportsAboveAThresholdUpToTheFarthestGate) {
    CalibrationRecording recording;
    recording.Add({10, 50}, {5});   // gate 1 moving over 40
    recording.Add({30, 20}, {5});   // gate 0 moving exactly at 30: not over
    recording.Add({0, 0}, {6});     // motionless gate 0 over 5
    recording.Add({0, 0, 99}, {0}); // gate 2 has no threshold
    DetectionThresholds thresholds{{30, 40}, {5}, 8, 0};
    EXPECT_EQ(CountDetections(recording, thresholds), 2);
    thresholds.movingMaxGate = 0; // gate 1 no longer counts
    EXPECT_EQ(CountDetections(recording, thresholds), 1);
    thresholds.motionlessMaxGate = -1;
    EXPECT_EQ(CountDetections(recording, thresholds), 0);
}

// A day's recording does not stay in memory: the reports go to a scratch file and come back
// whole and in order, and the percentiles and maxima kept as counts are those of every value.
TEST(EmptyRoomCalibration, ALongRecordingComesBackWholeAndItsPercentilesAreExact) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> energy(0, 100), gates(1, 9);
    CalibrationRecording recording;
    std::vector<CalibrationRecording::Report> kept;
    for (int i = 0; i < 60000; ++i) { // about 1 MB of reports
        CalibrationRecording::Report report;
        report.moving.resize(size_t(gates(random)));
        report.motionless.resize(size_t(gates(random)));
        for (auto* kind : {&report.moving, &report.motionless})
            for (uint16_t& e : *kind)
                e = uint16_t(energy(random));
        recording.Add(report.moving, report.motionless);
        kept.push_back(report);
    }
    size_t at = 0;
    bool same = true;
    EXPECT_TRUE(recording.ForEachReport([&](const CalibrationRecording::Report& r) {
        same = same && at < kept.size() && r.moving == kept[at].moving && r.motionless == kept[at].motionless;
        ++at;
    }));
    EXPECT_TRUE(same);
    EXPECT_EQ(at, kept.size());

    for (bool moving : {true, false})
        for (size_t g = 0; g < 9; ++g) {
            std::vector<uint16_t> values;
            for (const CalibrationRecording::Report& r : kept)
                if (g < (moving ? r.moving : r.motionless).size())
                    values.push_back((moving ? r.moving : r.motionless)[g]);
            EXPECT_EQ(recording.ReportsWith(g, moving), values.size());
            EXPECT_EQ(recording.Percentile(g, moving, 99), NearestRankPercentile(values, 99)) << g;
            EXPECT_EQ(recording.Percentile(g, moving, 50), NearestRankPercentile(values, 50)) << g;
            EXPECT_EQ(recording.Maximum(g, moving), *std::max_element(values.begin(), values.end()));
        }

    // Read twice, with reports added between: the second reading has them all.
    recording.Add({250, 300}, {});
    int count = 0;
    CalibrationRecording::Report last;
    recording.ForEachReport([&](const CalibrationRecording::Report& r) {
        ++count;
        last = r;
    });
    EXPECT_EQ(count, 60001);
    EXPECT_EQ(last.moving, (std::vector<uint16_t>{250, 255})); // a byte's worth at most
    EXPECT_EQ(recording.Maximum(1, true), 255);
}
