#include "detection_rule.h"

DetectionThresholds FactoryThresholds(int gates) {
    static constexpr uint16_t kMoving[9] = {50, 50, 40, 40, 40, 40, 30, 30, 30};
    static constexpr uint16_t kMotionless[9] = {0, 0, 40, 40, 40, 40, 15, 15, 15};
    DetectionThresholds thresholds;
    for (int g = 0; g < gates; ++g) {
        thresholds.moving.push_back(kMoving[g < 9 ? g : 8]);
        thresholds.motionless.push_back(kMotionless[g < 9 ? g : 8]);
    }
    thresholds.movingMaxGate = thresholds.motionlessMaxGate = gates - 1;
    return thresholds;
}

bool GateDetects(const DetectionThresholds& thresholds, bool moving, size_t gate, uint16_t energy) {
    const std::vector<uint16_t>& table = moving ? thresholds.moving : thresholds.motionless;
    const int farthest = moving ? thresholds.movingMaxGate : thresholds.motionlessMaxGate;
    return int64_t(gate) <= int64_t(farthest) && gate < table.size() && table[gate] > 0 &&
           energy > table[gate];
}

int DetectedState(const DetectionThresholds& thresholds, const std::vector<uint16_t>& moving,
                  const std::vector<uint16_t>& motionless) {
    int state = kStateNoOne;
    for (size_t g = 0; g < moving.size() && (state & kStateMoving) == 0; ++g)
        if (GateDetects(thresholds, true, g, moving[g]))
            state |= kStateMoving;
    for (size_t g = 0; g < motionless.size() && (state & kStateMotionless) == 0; ++g)
        if (GateDetects(thresholds, false, g, motionless[g]))
            state |= kStateMotionless;
    return state;
}

int DetectionHold::Next(int64_t timeMs, int detected) {
    for (int kind = 0; kind < 2; ++kind) {
        const int bit = kind == 0 ? kStateMoving : kStateMotionless;
        if ((detected & bit) != 0) {
            m_state |= bit;
            m_lastMs[kind] = timeMs;
        } else if ((m_state & bit) != 0 && timeMs - m_lastMs[kind] >= m_offTimeMs) {
            m_state &= ~bit;
        }
    }
    return m_state;
}
