// How a module decides from a report's energies whether someone is there: a gate detects when
// it lies within the farthest gate of its kind, has a threshold above 0 (the factory tables
// leave the nearest motionless gates at 0: the module does not judge them) and its energy is
// above that threshold. The state then holds for the off time after the last report that
// detected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a module detects with: a threshold per gate of each kind, and the farthest gate of each
// kind that counts.
struct DetectionThresholds {
    std::vector<uint16_t> moving, motionless;
    int movingMaxGate = 0, motionlessMaxGate = 0;
};

// A module's factory settings for `gates` gates: the nine-gate tables, their last value repeated
// for further gates, both farthest gates at the highest gate.
DetectionThresholds FactoryThresholds(int gates);

// A report's state values: the kinds seen.
inline constexpr int kStateNoOne = 0, kStateMoving = 1, kStateMotionless = 2, kStateBoth = 3;

bool GateDetects(const DetectionThresholds& thresholds, bool moving, size_t gate, uint16_t energy);
// The state the energies give (kStateNoOne..kStateBoth).
int DetectedState(const DetectionThresholds& thresholds, const std::vector<uint16_t>& moving,
                  const std::vector<uint16_t>& motionless);

// The reported state over time: each kind stays for `offTimeMs` after the last report whose
// energies detected it.
class DetectionHold {
public:
    explicit DetectionHold(int64_t offTimeMs) : m_offTimeMs(offTimeMs) {}
    // A new off time counts from the last detection of each kind.
    void SetOffTime(int64_t offTimeMs) { m_offTimeMs = offTimeMs; }
    int Next(int64_t timeMs, int detected);

private:
    int64_t m_offTimeMs;
    int m_state = kStateNoOne;
    int64_t m_lastMs[2] = {0, 0}; // moving, motionless
};
