// Calibration on a recorded capture: three seconds of the simulated empty room (radar-sim
// --scenario empty --engineering --rate 100 --seed 7, taken with radar-cli stream --capture)
// replayed through the reader and decoder into the collector, as the program records it.
#include "calibration_collector.h"
#include "empty_room_calibration.h"
#include "replay_report_source.h"
#include "report_decoder.h"
#include "report_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class CollectingSink : public IReportSink {
public:
    explicit CollectingSink(CalibrationCollector& collector) : m_collector(collector) {}
    void OnEnergies(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless) override {
        m_collector.Add(moving, motionless);
    }

private:
    CalibrationCollector& m_collector;
};

CalibrationRecording RecordCapture(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    CalibrationCollector collector;
    CollectingSink sink(collector);
    CurrentReport current;
    ReportDecoder decoder(current, nullptr, &sink, {});
    std::atomic<int> stop{0};
    ReplayReportSource source(bytes.data(), bytes.size(), stop);
    collector.Begin();
    RunReportReader(source, nullptr, stop, decoder);
    return collector.End();
}

} // namespace

// The simulator's empty room keeps each gate's noise at or below a known top and sends the top
// in a fifth of the reports or more: the 99th percentile and the maximum are that top.
TEST(CalibrationOnRecordedData, ProposesEachGatesTopPlusTheMarginAndDetectsNoOne) {
    const CalibrationRecording recording = RecordCapture(KOVA_TESTDATA "/empty_room.dat");
    ASSERT_EQ(recording.Reports(), 300);
    const DetectionThresholds defaults{
        {50, 50, 40, 40, 40, 40, 30, 30, 30}, {0, 0, 40, 40, 40, 40, 15, 15, 15}, 8, 8};
    const CalibrationProposal proposal = ProposeThresholds(recording, kCalibrationDefaultMargin, defaults);
    std::vector<uint16_t> movingTop, motionlessTop, moving, motionless;
    for (int gate = 0; gate < 9; ++gate) {
        movingTop.push_back(uint16_t(14 + 5 * gate));
        motionlessTop.push_back(uint16_t(42 - 3 * gate));
        moving.push_back(uint16_t(std::min(movingTop.back() + 10, 100)));
        motionless.push_back(uint16_t(std::min(motionlessTop.back() + 10, 100)));
    }
    EXPECT_EQ(proposal.reports, 300);
    EXPECT_EQ(proposal.movingP99, movingTop);
    EXPECT_EQ(proposal.movingMax, movingTop);
    EXPECT_EQ(proposal.motionlessP99, motionlessTop);
    EXPECT_EQ(proposal.motionlessMax, motionlessTop);
    EXPECT_EQ(proposal.moving, moving);
    EXPECT_EQ(proposal.motionless, motionless);

    // The defaults see someone in this empty room (gate 0's motionless noise is over 0); the
    // proposal sees no one.
    DetectionThresholds proposed = defaults;
    proposed.moving = proposal.moving;
    proposed.motionless = proposal.motionless;
    EXPECT_EQ(CountDetections(recording, defaults), 300);
    EXPECT_EQ(CountDetections(recording, proposed), 0);
}
