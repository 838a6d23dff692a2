// The energies of an empty-room calibration as they come in: the reader thread adds each
// engineering report's energies while a recording is on, the GUI thread starts and ends it and
// asks how many came meanwhile.
#pragma once

#include "base_lock.h"
#include "empty_room_calibration.h"

#include <atomic>
#include <cstdint>
#include <vector>

class CalibrationCollector {
public:
    // Starts a new recording: what an earlier one held is dropped.
    void Begin();
    // Adds one report's energies while a recording is on; nothing otherwise. Any thread.
    void Add(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless);
    // Ends the recording and hands over what it holds; later reports are not added.
    CalibrationRecording End();
    bool Recording() const { return m_recording.load(); }
    int Reports() const { return m_reports.load(); }

private:
    // Checked before the lock, so that reports outside a recording cost one load.
    std::atomic<bool> m_recording{false};
    std::atomic<int> m_reports{0};
    CBaseLock m_lock; // over m_recorded
    CalibrationRecording m_recorded;
};
