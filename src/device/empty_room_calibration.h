// Empty-room calibration: what every gate's energies were while no one was in the room, and
// the thresholds that would have stayed above them.
#pragma once

#include "detection_rule.h"
#include "scratch_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// A recording shorter than this says too little about the room's noise to propose from.
inline constexpr int kCalibrationMinReports = 100;
inline constexpr int kCalibrationPercentile = 99;
inline constexpr int kCalibrationDefaultMargin = 10;

// The nearest-rank percentile: the ceil(percent / 100 * n)-th smallest of the n values (the
// smallest for a rank below 1). 0 for no values.
uint16_t NearestRankPercentile(std::vector<uint16_t> values, int percent);

// The engineering reports recorded, in constant memory however long the recording: per gate
// and kind a count of each energy, so that the percentile and the maximum are exact, and the
// reports themselves, which the detection counts need whole, in a scratch file (in memory
// where no such file can be had or written). Energies come from single bytes: larger values
// count as 255.
class CalibrationRecording {
public:
    struct Report {
        std::vector<uint16_t> moving, motionless; // gates 0..n-1 of each kind
    };

    CalibrationRecording();
    CalibrationRecording(CalibrationRecording&&) noexcept;
    CalibrationRecording& operator=(CalibrationRecording&&) noexcept;
    ~CalibrationRecording();

    void Add(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless);
    void Clear();
    int Reports() const { return m_reports; }
    // The most gates of either kind any report had.
    int Gates() const { return int(std::max(m_moving.size(), m_motionless.size())); }
    // How many reports had the gate of the kind.
    uint64_t ReportsWith(size_t gate, bool moving) const;
    // The nearest-rank percentile (see NearestRankPercentile) and the largest of the gate's
    // energies of the kind; 0 where no report had it.
    uint16_t Percentile(size_t gate, bool moving, int percent) const;
    uint16_t Maximum(size_t gate, bool moving) const;
    // Every report in the order it was added. False, after the reports read so far, when the
    // scratch file could not be read back.
    bool ForEachReport(const std::function<void(const Report&)>& visit) const;

private:
    using Histogram = std::array<uint64_t, 256>;
    const Histogram* HistogramOf(size_t gate, bool moving) const;
    void Spill();

    std::vector<Histogram> m_moving, m_motionless;
    int m_reports = 0;
    // The reports as bytes: the first m_spilled of them in m_spill, the rest in m_pending, which
    // goes to the file when it fills and holds everything once a write has failed.
    ScratchFile m_spill;
    bool m_spillTried = false, m_spillFailed = false;
    uint64_t m_spilled = 0;
    std::vector<uint8_t> m_pending;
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

// How many recorded reports would have had someone detected (DetectedState). (Over the
// reports the scratch file gives back: all, unless the disk fails.)
int CountDetections(const CalibrationRecording& recording, const DetectionThresholds& thresholds);
