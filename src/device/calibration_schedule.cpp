#include "calibration_schedule.h"

void CalibrationSchedule::Start(uint32_t nowMs) {
    m_startMs = nowMs;
    m_recording = false;
}

void CalibrationSchedule::BeginRecording(uint32_t nowMs) {
    m_startMs = nowMs;
    m_recording = true;
}

// Differences of the clock's values, so that a clock wrapping past 2^32 ms changes nothing.
CalibrationPhase CalibrationSchedule::Phase(uint32_t nowMs) const {
    const uint32_t elapsed = nowMs - m_startMs;
    if (!m_recording)
        return elapsed >= m_countdownMs ? CalibrationPhase::Recording : CalibrationPhase::Countdown;
    return elapsed >= m_recordingMs ? CalibrationPhase::Done : CalibrationPhase::Recording;
}

int CalibrationSchedule::SecondsLeft(uint32_t nowMs) const {
    const uint32_t length = m_recording ? m_recordingMs : m_countdownMs;
    const uint32_t elapsed = nowMs - m_startMs;
    return elapsed >= length ? 0 : int((length - elapsed + 999) / 1000);
}
