#include "empty_room_calibration.h"

#include "radar_protocol.h"

#include <algorithm>

uint16_t NearestRankPercentile(std::vector<uint16_t> values, int percent) {
    if (values.empty())
        return 0;
    const size_t n = values.size();
    // ceil(percent * n / 100) in whole numbers, so that 99 % of 100 is rank 99, not 100.
    const long long wanted =
        (static_cast<long long>(std::clamp(percent, 0, 100)) * static_cast<long long>(n) + 99) / 100;
    const size_t rank = size_t(std::max<long long>(wanted, 1));
    std::nth_element(values.begin(), values.begin() + long(rank - 1), values.end());
    return values[rank - 1];
}

void CalibrationRecording::Add(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless) {
    m_reports.push_back({moving, motionless});
}

int CalibrationRecording::Gates() const {
    size_t gates = 0;
    for (const Report& report : m_reports)
        gates = std::max({gates, report.moving.size(), report.motionless.size()});
    return int(gates);
}

namespace {

// Every recorded energy of one gate and kind.
std::vector<uint16_t> GateEnergies(const CalibrationRecording& recording, size_t gate, bool moving) {
    std::vector<uint16_t> energies;
    energies.reserve(size_t(recording.Reports()));
    for (const CalibrationRecording::Report& report : recording.All()) {
        const std::vector<uint16_t>& kind = moving ? report.moving : report.motionless;
        if (gate < kind.size())
            energies.push_back(kind[gate]);
    }
    return energies;
}

uint16_t Threshold(uint16_t p99, int margin) {
    return uint16_t(std::clamp(int(p99) + margin, 0, int(radar::kMaxSensitivity)));
}

bool AnyAbove(const std::vector<uint16_t>& energies, const std::vector<uint16_t>& thresholds, int maxGate) {
    const size_t gates = std::min({energies.size(), thresholds.size(), size_t(std::max(maxGate + 1, 0))});
    for (size_t g = 0; g < gates; ++g)
        if (energies[g] > thresholds[g])
            return true;
    return false;
}

} // namespace

CalibrationProposal ProposeThresholds(const CalibrationRecording& recording, int margin,
                                      const DetectionThresholds& current) {
    CalibrationProposal proposal;
    proposal.reports = recording.Reports();
    const size_t gates = size_t(recording.Gates());
    for (bool moving : {true, false}) {
        std::vector<uint16_t>& thresholds = moving ? proposal.moving : proposal.motionless;
        std::vector<uint16_t>& p99s = moving ? proposal.movingP99 : proposal.motionlessP99;
        std::vector<uint16_t>& maxima = moving ? proposal.movingMax : proposal.motionlessMax;
        const std::vector<uint16_t>& now = moving ? current.moving : current.motionless;
        for (size_t g = 0; g < gates; ++g) {
            std::vector<uint16_t> energies = GateEnergies(recording, g, moving);
            const uint16_t p99 = NearestRankPercentile(energies, kCalibrationPercentile);
            p99s.push_back(p99);
            maxima.push_back(energies.empty() ? 0 : *std::max_element(energies.begin(), energies.end()));
            thresholds.push_back(energies.empty() ? (g < now.size() ? now[g] : 0) : Threshold(p99, margin));
        }
    }
    return proposal;
}

int CountDetections(const CalibrationRecording& recording, const DetectionThresholds& thresholds) {
    int detections = 0;
    for (const CalibrationRecording::Report& report : recording.All())
        if (AnyAbove(report.moving, thresholds.moving, thresholds.movingMaxGate) ||
            AnyAbove(report.motionless, thresholds.motionless, thresholds.motionlessMaxGate))
            ++detections;
    return detections;
}
