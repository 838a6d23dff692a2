#include "calibration_collector.h"

#include <utility>

void CalibrationCollector::Begin() {
    CAutoBaseLock hold(m_lock);
    m_recorded.Clear();
    m_reports = 0;
    m_recording = true;
}

void CalibrationCollector::Add(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless) {
    if (!m_recording.load())
        return;
    CAutoBaseLock hold(m_lock);
    // End may have come between the check and the lock.
    if (!m_recording.load())
        return;
    m_recorded.Add(moving, motionless);
    m_reports = m_recorded.Reports();
}

CalibrationRecording CalibrationCollector::End() {
    CAutoBaseLock hold(m_lock);
    m_recording = false;
    CalibrationRecording recorded = std::move(m_recorded);
    m_recorded.Clear();
    return recorded;
}
