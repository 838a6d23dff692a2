#include "detection_events.h"

#include <algorithm>
#include <utility>

std::vector<DetectionCause> CausesOf(const EventReport& report, const DetectionThresholds& thresholds,
                                     int state) {
    std::vector<DetectionCause> causes;
    if (!report.hasEnergies)
        return causes;
    const size_t gates = std::max(report.moving.size(), report.motionless.size());
    for (size_t g = 0; g < gates; ++g)
        for (bool moving : {true, false}) {
            if ((state & (moving ? kStateMoving : kStateMotionless)) == 0)
                continue;
            const std::vector<uint16_t>& energies = moving ? report.moving : report.motionless;
            if (g >= energies.size() || !GateDetects(thresholds, moving, g, energies[g]))
                continue;
            const std::vector<uint16_t>& table = moving ? thresholds.moving : thresholds.motionless;
            causes.push_back({int(g), moving, energies[g], table[g]});
        }
    return causes;
}

DetectionEventFinder::DetectionEventFinder(DetectionThresholds thresholds, EventHandler onEvent)
    : m_thresholds(std::move(thresholds)), m_onEvent(std::move(onEvent)) {}

void DetectionEventFinder::Add(const EventReport& report) {
    const int state = report.state & kStateBoth;
    if (state == m_state)
        return;
    DetectionEvent event;
    event.timeMs = report.timeMs;
    event.stamp = report.stamp;
    event.state = state;
    event.previousState = m_state;
    event.distanceCm = report.distanceCm;
    if (m_state == kStateNoOne) {
        event.kind = DetectionEventKind::kStart;
        m_detectionSinceMs = report.timeMs;
    } else if (state == kStateNoOne) {
        event.kind = DetectionEventKind::kEnd;
        event.durationMs = report.timeMs - m_detectionSinceMs;
    } else {
        event.kind = DetectionEventKind::kChange;
        event.durationMs = report.timeMs - m_stateSinceMs;
    }
    if (state == kStateNoOne) {
        event.finding = CauseFinding::kNotDetecting;
    } else if (!report.hasEnergies) {
        event.finding = CauseFinding::kNoEnergies;
    } else {
        event.causes = CausesOf(report, m_thresholds, state);
        event.finding = event.causes.empty() ? CauseFinding::kNoGateOver : CauseFinding::kGatesOver;
    }
    m_state = state;
    m_stateSinceMs = report.timeMs;
    if (m_onEvent)
        m_onEvent(event);
}

DetectionAdvisor::DetectionAdvisor(DetectionThresholds thresholds) : m_thresholds(std::move(thresholds)) {}

DetectionAdvisor::GateTally& DetectionAdvisor::Tally(bool moving, int gate) {
    std::vector<GateTally>& tallies = moving ? m_moving : m_motionless;
    if (tallies.size() <= size_t(gate))
        tallies.resize(size_t(gate) + 1);
    return tallies[size_t(gate)];
}

void DetectionAdvisor::Add(const EventReport& report) {
    if (!report.hasEnergies)
        return;
    for (bool moving : {true, false}) {
        const std::vector<uint16_t>& energies = moving ? report.moving : report.motionless;
        for (size_t g = 0; g < energies.size(); ++g) {
            if (!GateDetects(m_thresholds, moving, g, energies[g]))
                continue;
            GateTally& tally = Tally(moving, int(g));
            tally.highest = std::max<int>(tally.highest, energies[g]);
            const std::pair<bool, int> key{moving, int(g)};
            if (m_inDetection &&
                std::find(m_detectionGates.begin(), m_detectionGates.end(), key) == m_detectionGates.end())
                m_detectionGates.push_back(key);
        }
    }
}

void DetectionAdvisor::Add(const DetectionEvent& event) {
    if (event.kind == DetectionEventKind::kEnd) {
        CloseDetection();
        return;
    }
    if (event.kind == DetectionEventKind::kStart) {
        CloseDetection();
        m_inDetection = true;
        ++m_detections;
    }
    for (const DetectionCause& cause : event.causes) {
        const std::pair<bool, int> key{cause.moving, cause.gate};
        Tally(cause.moving, cause.gate).highest =
            std::max(Tally(cause.moving, cause.gate).highest, cause.energy);
        if (std::find(m_detectionGates.begin(), m_detectionGates.end(), key) == m_detectionGates.end())
            m_detectionGates.push_back(key);
    }
}

void DetectionAdvisor::CloseDetection() {
    if (!m_inDetection)
        return;
    if (m_detectionGates.empty())
        ++m_unexplained;
    for (const auto& [moving, gate] : m_detectionGates) {
        GateTally& tally = Tally(moving, gate);
        ++tally.detections;
        if (m_detectionGates.size() == 1)
            ++tally.removes;
    }
    m_detectionGates.clear();
    m_inDetection = false;
}

DetectionAdvice DetectionAdvisor::Advice() const {
    DetectionAdvisor closed = *this; // a detection still open at the run's end counts
    closed.CloseDetection();
    DetectionAdvice advice;
    advice.detections = closed.m_detections;
    advice.unexplained = closed.m_unexplained;
    advice.proposed = m_thresholds;
    const size_t gates = std::max(closed.m_moving.size(), closed.m_motionless.size());
    for (size_t g = 0; g < gates; ++g)
        for (bool moving : {true, false}) {
            const std::vector<GateTally>& tallies = moving ? closed.m_moving : closed.m_motionless;
            if (g >= tallies.size() || tallies[g].highest == 0)
                continue;
            std::vector<uint16_t>& table = moving ? advice.proposed.moving : advice.proposed.motionless;
            GateAdvice gate;
            gate.gate = int(g);
            gate.moving = moving;
            gate.threshold = table[g];
            gate.highest = tallies[g].highest;
            gate.enough = gate.highest <= int(radar::kMaxSensitivity);
            gate.proposed = std::min(gate.highest, int(radar::kMaxSensitivity));
            gate.detections = tallies[g].detections;
            gate.removes = tallies[g].removes;
            table[g] = uint16_t(gate.proposed);
            int& farthest = moving ? advice.movingFarthest : advice.motionlessFarthest;
            int& inForce = moving ? advice.proposed.movingMaxGate : advice.proposed.motionlessMaxGate;
            if (!gate.enough && farthest < 0 && inForce >= int(g)) {
                farthest = int(g) - 1;
                inForce = farthest;
            }
            advice.gates.push_back(gate);
        }
    return advice;
}

std::string DescribeCause(const DetectionCause& cause) {
    const int margin = cause.Margin();
    return "gate " + std::to_string(cause.gate) + (cause.moving ? " moving " : " motionless ") +
           std::to_string(cause.energy) + " > " + std::to_string(cause.threshold) + " (" +
           (margin >= 0 ? "+" : "") + std::to_string(margin) + ")";
}

namespace {

const char* const kEventNames[] = {"start", "change", "end"};
const char* const kStateNames[] = {"none", "moving", "motionless", "both"};
const char* const kFindingNames[] = {"gatesOver", "noGateOver", "noEnergies", "noOne"};

} // namespace

const char* DetectionEventName(DetectionEventKind kind) {
    return kEventNames[int(kind)];
}

const char* DetectionStateName(int state) {
    return kStateNames[state & kStateBoth];
}

const char* CauseFindingName(CauseFinding finding) {
    return kFindingNames[int(finding)];
}

std::string DetectionEventsCsvHeader() {
    return "time,event,state,distance_cm,duration_ms,finding,causes\r\n";
}

std::string DetectionEventCsvRow(const DetectionEvent& event) {
    std::string causes;
    for (const DetectionCause& cause : event.causes) {
        if (!causes.empty())
            causes += ' ';
        causes += std::to_string(cause.gate) + (cause.moving ? ":moving:" : ":motionless:") +
                  std::to_string(cause.energy) + '>' + std::to_string(cause.threshold);
    }
    // The record's times hold no comma; a replay's events have none and show their milliseconds.
    const std::string time = event.stamp.empty() ? std::to_string(event.timeMs) : event.stamp;
    return time + ',' + DetectionEventName(event.kind) + ',' + DetectionStateName(event.state) + ',' +
           std::to_string(event.distanceCm) + ',' +
           (event.durationMs >= 0 ? std::to_string(event.durationMs) : "") + ',' +
           CauseFindingName(event.finding) + ',' + causes + "\r\n";
}
