// Empty-room calibration: what every gate's energies were while no one was in the room, and
// the thresholds that would have stayed above them.
#pragma once

#include <cstdint>
#include <vector>

// A recording shorter than this says too little about the room's noise to propose from.
inline constexpr int kCalibrationMinReports = 100;
inline constexpr int kCalibrationPercentile = 99;
inline constexpr int kCalibrationDefaultMargin = 10;

// The nearest-rank percentile: the ceil(percent / 100 * n)-th smallest of the n values (the
// smallest for a rank below 1). 0 for no values.
uint16_t NearestRankPercentile(std::vector<uint16_t> values, int percent);

// The energies of the engineering reports recorded, report by report.
class CalibrationRecording {
public:
    struct Report {
        std::vector<uint16_t> moving, motionless; // gates 0..n-1 of each kind
    };

    void Add(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless);
    void Clear() { m_reports.clear(); }
    int Reports() const { return int(m_reports.size()); }
    // The most gates of either kind any report had.
    int Gates() const;
    const std::vector<Report>& All() const { return m_reports; }

private:
    std::vector<Report> m_reports;
};

// What a module detects with: a threshold per gate of each kind, and the farthest gate of each
// kind that counts.
struct DetectionThresholds {
    std::vector<uint16_t> moving, motionless;
    int movingMaxGate = 0, motionlessMaxGate = 0;
};

// Per gate 0..Gates()-1 of the recording: its 99th percentile and maximum of each kind, and
// the proposed threshold, the percentile plus `margin`, within 0..radar::kMaxSensitivity. A gate no
// report had of a kind (reports carry the gates up to the farthest) gets 0s and keeps its
// threshold in `current` (0 when it has none).
struct CalibrationProposal {
    int reports = 0;
    std::vector<uint16_t> moving, motionless;
    std::vector<uint16_t> movingP99, motionlessP99;
    std::vector<uint16_t> movingMax, motionlessMax;
};

CalibrationProposal ProposeThresholds(const CalibrationRecording& recording, int margin,
                                      const DetectionThresholds& current);

// How many recorded reports would have had someone detected: an energy above its gate's
// threshold at a gate up to the farthest of its kind. A gate without a threshold counts as
// never detecting.
int CountDetections(const CalibrationRecording& recording, const DetectionThresholds& thresholds);
