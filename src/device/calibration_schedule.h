// The two timed steps of an empty-room calibration: the countdown that lets the user leave the
// room, then the recording. Times are milliseconds of a clock the caller reads.
#pragma once

#include <cstdint>

enum class CalibrationPhase { Countdown, Recording, Done };

// What appConfig.xml allows for each step, in seconds.
inline constexpr int kCalibrationCountdownMin = 0, kCalibrationCountdownMax = 600;
inline constexpr int kCalibrationSecondsMin = 5, kCalibrationSecondsMax = 3600;
inline constexpr int kCalibrationDefaultCountdown = 10, kCalibrationDefaultSeconds = 30;

class CalibrationSchedule {
public:
    CalibrationSchedule(int countdownSeconds, int recordingSeconds)
        : m_countdownMs(Ms(countdownSeconds)), m_recordingMs(Ms(recordingSeconds)) {}

    // The countdown starts.
    void Start(uint32_t nowMs);
    // The step in force at `nowMs`. Countdown becomes Recording once its time is up, and
    // Recording becomes Done only after BeginRecording: its time counts from when the reports
    // were switched on, not from the end of the countdown.
    CalibrationPhase Phase(uint32_t nowMs) const;
    void BeginRecording(uint32_t nowMs);
    // Whole seconds left of the current step, rounded up (0 when it is over).
    int SecondsLeft(uint32_t nowMs) const;

private:
    static uint32_t Ms(int seconds) { return seconds > 0 ? uint32_t(seconds) * 1000u : 0u; }

    uint32_t m_countdownMs, m_recordingMs;
    uint32_t m_startMs = 0;
    bool m_recording = false;
};
