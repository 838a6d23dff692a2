// An empty-room calibration as the user reviews it before anything is written: per gate of the
// module the values to confirm and what was measured, and how many of the recorded reports
// would have detected someone with the thresholds now and with the proposed ones.
#pragma once

#include "empty_room_calibration.h"

#include <cstdint>
#include <string>
#include <vector>

struct CalibrationReview {
    int reports = 0;
    int detectionsNow = 0, detectionsProposed = 0;
    // One entry per gate of the module: the proposal where the recording had the gate, the
    // current threshold where it did not.
    std::vector<uint16_t> moving, motionless;
    // "p99 / max" of each gate, "-" where no report had it.
    std::vector<std::wstring> movingMeasured, motionlessMeasured;
};

// `gates` is the module's gate count; `current` holds its thresholds and farthest gates, which
// the proposal keeps.
CalibrationReview ReviewCalibration(const CalibrationRecording& recording, int margin,
                                    const DetectionThresholds& current, int gates);
