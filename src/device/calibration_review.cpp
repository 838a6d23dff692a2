#include "calibration_review.h"

#include <algorithm>

namespace {

std::wstring MeasuredText(uint16_t p99, uint16_t maximum) {
    return std::to_wstring(p99) + L" / " + std::to_wstring(maximum);
}

} // namespace

CalibrationReview ReviewCalibration(const CalibrationRecording& recording, int margin,
                                    const DetectionThresholds& current, int gates) {
    const CalibrationProposal proposal = ProposeThresholds(recording, margin, current);
    CalibrationReview review;
    review.reports = proposal.reports;
    const size_t count = size_t(std::max(gates, 0));
    for (bool moving : {true, false}) {
        const std::vector<uint16_t>& now = moving ? current.moving : current.motionless;
        const std::vector<uint16_t>& proposed = moving ? proposal.moving : proposal.motionless;
        const std::vector<uint16_t>& p99 = moving ? proposal.movingP99 : proposal.motionlessP99;
        const std::vector<uint16_t>& maxima = moving ? proposal.movingMax : proposal.motionlessMax;
        std::vector<uint16_t>& values = moving ? review.moving : review.motionless;
        std::vector<std::wstring>& measured = moving ? review.movingMeasured : review.motionlessMeasured;
        for (size_t g = 0; g < count; ++g) {
            const bool had = g < proposed.size() && recording.ReportsWith(g, moving) > 0;
            values.push_back(had ? proposed[g] : g < now.size() ? now[g] : 0);
            measured.push_back(had ? MeasuredText(p99[g], maxima[g]) : L"-");
        }
    }
    review.detectionsNow = CountDetections(recording, current);
    review.detectionsProposed = CountDetections(
        recording, {review.moving, review.motionless, current.movingMaxGate, current.motionlessMaxGate});
    return review;
}
