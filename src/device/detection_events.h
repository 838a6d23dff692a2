// The detections of a run and why the module made them: from the reports and the thresholds in
// force, every moment someone appears, the kind changes, or no one is there again, each with
// the gates over their thresholds then. Streaming: memory stays the same however long the run.
#pragma once

#include "detection_rule.h"
#include "radar_protocol.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A report as the analysis reads it.
struct EventReport {
    int64_t timeMs = 0; // on any clock that does not go back within a run
    std::string stamp;  // the time as shown (the record's), empty when unknown
    int state = kStateNoOne;
    int distanceCm = 0;
    bool hasEnergies = false; // an engineering report
    std::vector<uint16_t> moving, motionless;
};

// A gate over its threshold.
struct DetectionCause {
    int gate = 0;
    bool moving = true;
    int energy = 0;
    int threshold = 0;
    int Margin() const { return energy - threshold; }
};

enum class DetectionEventKind { kStart, kChange, kEnd };
// Why the state is what it is at the event.
enum class CauseFinding {
    kGatesOver,   // `causes` lists them
    kNoGateOver,  // the module holds the state for its off time, or judged with other thresholds
    kNoEnergies,  // a basic report: the module sent no per-gate energies
    kNotDetecting // an end: no one is there
};

struct DetectionEvent {
    DetectionEventKind kind = DetectionEventKind::kStart;
    int64_t timeMs = 0;
    std::string stamp;
    int state = kStateNoOne;         // after the event
    int previousState = kStateNoOne; // before it
    int distanceCm = 0;
    // A change: how long the kind before it lasted; an end: how long the detection lasted;
    // a start: -1 (it has just begun).
    int64_t durationMs = -1;
    CauseFinding finding = CauseFinding::kNotDetecting;
    std::vector<DetectionCause> causes; // of the kinds in `state`, nearest gate first
};

// The gates over their thresholds in `report`, of the kinds in `state`.
std::vector<DetectionCause> CausesOf(const EventReport& report, const DetectionThresholds& thresholds,
                                     int state);

class DetectionEventFinder {
public:
    using EventHandler = std::function<void(const DetectionEvent&)>;
    DetectionEventFinder(DetectionThresholds thresholds, EventHandler onEvent);

    // The next report, in the order they came; events go to the handler as they happen.
    void Add(const EventReport& report);
    const DetectionThresholds& Thresholds() const { return m_thresholds; }

private:
    DetectionThresholds m_thresholds;
    EventHandler m_onEvent;
    int m_state = kStateNoOne;
    int64_t m_stateSinceMs = 0;
    int64_t m_detectionSinceMs = 0;
};

// What to change so that an empty room's detections do not happen again.
struct GateAdvice {
    int gate = 0;
    bool moving = true;
    int threshold = 0;  // in force
    int highest = 0;    // the highest energy over it in the run
    int proposed = 0;   // the smallest threshold no energy of the run was over, at most 100
    bool enough = true; // false: an energy was over 100, which no threshold can be
    int detections = 0; // detections it took part in
    int removes = 0;    // detections only this gate caused: gone with `proposed` alone
};

struct DetectionAdvice {
    int detections = 0;            // detections (someone appearing) in the run
    int unexplained = 0;           // of them, with no gate over (held, basic reports)
    std::vector<GateAdvice> gates; // nearest gate first, moving before motionless
    // Where a gate cannot be raised enough: the farthest gate of its kind below it removes it
    // (-1: not needed). Judged with the other changes made.
    int movingFarthest = -1, motionlessFarthest = -1;
    // The thresholds with every change made.
    DetectionThresholds proposed;
};

// Collects an empty room's run: every report's gates over their thresholds, and which of them
// took part in each detection. Feed it the same reports as the finder, and its events.
class DetectionAdvisor {
public:
    explicit DetectionAdvisor(DetectionThresholds thresholds);
    void Add(const EventReport& report);
    void Add(const DetectionEvent& event);
    DetectionAdvice Advice() const;

private:
    struct GateTally {
        int highest = 0;
        int detections = 0;
        int removes = 0;
    };
    GateTally& Tally(bool moving, int gate);
    void CloseDetection();

    DetectionThresholds m_thresholds;
    std::vector<GateTally> m_moving, m_motionless;
    bool m_inDetection = false;
    std::vector<std::pair<bool, int>> m_detectionGates; // (moving, gate) over during the detection
    int m_detections = 0, m_unexplained = 0;
};

// "gate 5 moving 62 > 40 (+22)".
std::string DescribeCause(const DetectionCause& cause);

// Names the tools and files use: "start", "change", "end"; "none", "moving", "motionless",
// "both"; "gatesOver", "noGateOver", "noEnergies", "noOne".
const char* DetectionEventName(DetectionEventKind kind);
const char* DetectionStateName(int state);
const char* CauseFindingName(CauseFinding finding);

// The events as CSV, beside a run's export: "time,event,state,distance_cm,duration_ms,finding,
// causes", the causes as "GATE:moving|motionless:ENERGY>THRESHOLD" separated by spaces.
std::string DetectionEventsCsvHeader();
std::string DetectionEventCsvRow(const DetectionEvent& event);
