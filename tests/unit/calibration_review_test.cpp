// What the user reviews after an empty-room calibration, and the timing of its two steps.
#include "calibration_review.h"
#include "calibration_schedule.h"

#include <gtest/gtest.h>

TEST(CalibrationReview, ProposesMeasuredGatesKeepsTheOthersAndCountsDetectionsBothWays) {
    CalibrationRecording recording;
    // 100 reports of three moving and two motionless gates; one report in ten reaches 30 at
    // moving gate 1, whose p99 is then 30 too.
    for (int i = 0; i < 100; ++i)
        recording.Add({5, uint16_t(i % 10 == 0 ? 30 : 8), 12}, {20, 61});
    // Five gates; gate 1 moving (25) and motionless gate 1 (40) are below the room's noise;
    // motionless gate 1 lies beyond the farthest motionless gate, so it detects nothing now.
    const DetectionThresholds current{{50, 25, 40, 40, 40}, {30, 40, 15, 15, 15}, 4, 0};
    const CalibrationReview review = ReviewCalibration(recording, 10, current, 5);
    EXPECT_EQ(review.reports, 100);
    EXPECT_EQ(review.moving, (std::vector<uint16_t>{15, 40, 22, 40, 40}));
    EXPECT_EQ(review.motionless, (std::vector<uint16_t>{30, 71, 15, 15, 15}));
    EXPECT_EQ(review.movingMeasured,
              (std::vector<std::wstring>{L"5 / 5", L"30 / 30", L"12 / 12", L"-", L"-"}));
    EXPECT_EQ(review.motionlessMeasured,
              (std::vector<std::wstring>{L"20 / 20", L"61 / 61", L"-", L"-", L"-"}));
    EXPECT_EQ(review.detectionsNow, 10); // moving gate 1's peaks
    EXPECT_EQ(review.detectionsProposed, 0);
}

TEST(CalibrationReview, AModuleWithFewerGatesThanTheReportsGetsOnlyItsOwn) {
    CalibrationRecording recording;
    recording.Add({1, 2, 3, 4}, {5, 6, 7, 8});
    const CalibrationReview review = ReviewCalibration(recording, 10, {{50, 50}, {50, 50}, 1, 1}, 2);
    EXPECT_EQ(review.moving, (std::vector<uint16_t>{11, 12}));
    EXPECT_EQ(review.motionless, (std::vector<uint16_t>{15, 16}));
    EXPECT_EQ(review.movingMeasured.size(), 2u);
    EXPECT_TRUE(ReviewCalibration(CalibrationRecording{}, 10, {}, 0).moving.empty());
}

TEST(CalibrationSchedule, CountsDownThenRecordsFromWhenTheReportsStarted) {
    CalibrationSchedule schedule(3, 5);
    const uint32_t start = 0xFFFFF000u; // the clock wraps during the run
    schedule.Start(start);
    struct Step {
        uint32_t atMs;
        CalibrationPhase phase;
        int secondsLeft;
    };
    for (const Step& step :
         {Step{0, CalibrationPhase::Countdown, 3}, Step{1, CalibrationPhase::Countdown, 3},
          Step{1000, CalibrationPhase::Countdown, 2}, Step{2999, CalibrationPhase::Countdown, 1},
          Step{3000, CalibrationPhase::Recording, 0}, Step{9000, CalibrationPhase::Recording, 0}}) {
        EXPECT_EQ(schedule.Phase(start + step.atMs), step.phase) << step.atMs;
        EXPECT_EQ(schedule.SecondsLeft(start + step.atMs), step.secondsLeft) << step.atMs;
    }
    // The reports came on 400 ms after the countdown ended.
    const uint32_t recording = start + 3400;
    schedule.BeginRecording(recording);
    for (const Step& step :
         {Step{0, CalibrationPhase::Recording, 5}, Step{4001, CalibrationPhase::Recording, 1},
          Step{5000, CalibrationPhase::Done, 0}}) {
        EXPECT_EQ(schedule.Phase(recording + step.atMs), step.phase) << step.atMs;
        EXPECT_EQ(schedule.SecondsLeft(recording + step.atMs), step.secondsLeft) << step.atMs;
    }

    CalibrationSchedule noCountdown(0, 5);
    noCountdown.Start(7);
    EXPECT_EQ(noCountdown.Phase(7), CalibrationPhase::Recording);
}
