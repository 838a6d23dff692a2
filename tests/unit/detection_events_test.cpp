// Why the module detected: events and their causes over reports with known crossings, and the
// advice that removes an empty room's detections and no more.
#include "detection_events.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kGates = 9;
constexpr int64_t kStepMs = 100;
constexpr int64_t kOffTimeMs = 2000;

DetectionThresholds FactoryThresholds() {
    DetectionThresholds t;
    t.moving = {50, 50, 40, 40, 40, 40, 30, 30, 30};
    t.motionless = {0, 0, 40, 40, 40, 40, 15, 15, 15};
    t.movingMaxGate = t.motionlessMaxGate = kGates - 1;
    return t;
}

// A quiet room: every energy below every threshold that counts.
EventReport Quiet(int64_t timeMs) {
    EventReport r;
    r.timeMs = timeMs;
    r.hasEnergies = true;
    r.moving.assign(kGates, 10);
    r.motionless.assign(kGates, 10);
    r.motionless[0] = 60; // over a threshold of 0, which the module does not judge
    return r;
}

struct Crossing {
    int64_t timeMs;
    int gate;
    bool moving;
    int energy;
};

// Ten reports a second over `lengthMs`, quiet but for the crossings, with the state a module
// with `thresholds` and the off time reports.
std::vector<EventReport> ModuleRun(int64_t lengthMs, const std::vector<Crossing>& crossings,
                                   const DetectionThresholds& thresholds) {
    std::vector<EventReport> reports;
    DetectionHold hold(kOffTimeMs);
    for (int64_t t = 0; t < lengthMs; t += kStepMs) {
        EventReport r = Quiet(t);
        for (const Crossing& c : crossings)
            if (c.timeMs == t)
                (c.moving ? r.moving : r.motionless)[size_t(c.gate)] = uint16_t(c.energy);
        r.state = hold.Next(t, DetectedState(thresholds, r.moving, r.motionless));
        r.distanceCm = r.state != kStateNoOne ? 300 : 0;
        reports.push_back(r);
    }
    return reports;
}

std::vector<DetectionEvent> EventsOf(const std::vector<EventReport>& reports,
                                     const DetectionThresholds& thresholds) {
    std::vector<DetectionEvent> events;
    DetectionEventFinder finder(thresholds, [&events](const DetectionEvent& e) { events.push_back(e); });
    for (const EventReport& r : reports)
        finder.Add(r);
    return events;
}

DetectionAdvice AdviceOf(const std::vector<EventReport>& reports, const DetectionThresholds& thresholds) {
    DetectionAdvisor advisor(thresholds);
    DetectionEventFinder finder(thresholds, [&advisor](const DetectionEvent& e) { advisor.Add(e); });
    for (const EventReport& r : reports) {
        finder.Add(r);
        advisor.Add(r);
    }
    return advisor.Advice();
}

} // namespace

TEST(DetectionRule, AGateDetectsWithinItsFarthestGateAboveANonZeroThreshold) {
    DetectionThresholds t = FactoryThresholds();
    t.movingMaxGate = 5;
    const struct {
        bool moving;
        size_t gate;
        uint16_t energy;
        bool detects;
    } cases[] = {
        {true, 2, 41, true},   {true, 2, 40, false},  // above, not at
        {true, 6, 99, false},                         // beyond the farthest moving gate
        {false, 0, 99, false},                        // a threshold of 0 is not judged
        {false, 8, 16, true},  {false, 9, 99, false}, // no threshold for a tenth gate
    };
    for (const auto& c : cases)
        EXPECT_EQ(GateDetects(t, c.moving, c.gate, c.energy), c.detects) << c.moving << " " << c.gate;
    DetectionHold hold(kOffTimeMs);
    EXPECT_EQ(hold.Next(0, kStateMoving), kStateMoving);
    EXPECT_EQ(hold.Next(500, kStateMotionless), kStateBoth); // moving held for the off time
    EXPECT_EQ(hold.Next(2000, kStateNoOne), kStateMotionless);
    EXPECT_EQ(hold.Next(2500, kStateNoOne), kStateNoOne);
}

TEST(DetectionEvents, EachEventNamesTheGatesOverTheirThresholdsOrWhyNone) {
    const DetectionThresholds t = FactoryThresholds();
    std::vector<EventReport> reports = ModuleRun(6000,
                                                 {{1000, 3, true, 62},  // someone moving at gate 3
                                                  {1500, 5, false, 50}, // then also motionless at gate 5
                                                  {1500, 3, true, 20}}, // gate 3 quiet: moving held
                                                 t);
    // A basic report that detects, later: the module sent no energies.
    EventReport basic;
    basic.timeMs = 6000;
    basic.state = kStateMotionless;
    basic.distanceCm = 120;
    reports.push_back(basic);
    // The module says moving with no gate over the thresholds read (it judged with others).
    EventReport other = Quiet(6100);
    other.state = kStateMoving;
    reports.push_back(other);

    const std::vector<DetectionEvent> events = EventsOf(reports, t);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, DetectionEventKind::kStart);
    EXPECT_EQ(events[0].timeMs, 1000);
    EXPECT_EQ(events[0].state, kStateMoving);
    EXPECT_EQ(events[0].durationMs, -1);
    ASSERT_EQ(events[0].finding, CauseFinding::kGatesOver);
    ASSERT_EQ(events[0].causes.size(), 1u);
    EXPECT_EQ(DescribeCause(events[0].causes[0]), "gate 3 moving 62 > 40 (+22)");

    EXPECT_EQ(events[1].kind, DetectionEventKind::kChange);
    EXPECT_EQ(events[1].state, kStateBoth);
    EXPECT_EQ(events[1].durationMs, 500);
    ASSERT_EQ(events[1].causes.size(), 1u) << "moving is held: no moving gate is over";
    EXPECT_EQ(DescribeCause(events[1].causes[0]), "gate 5 motionless 50 > 40 (+10)");

    // Each kind held for the off time after its last crossing: moving to 3000, motionless to 3500.
    EXPECT_EQ(events[2].kind, DetectionEventKind::kChange);
    EXPECT_EQ(events[2].timeMs, 3000);
    EXPECT_EQ(events[2].state, kStateMotionless);
    EXPECT_EQ(events[2].finding, CauseFinding::kNoGateOver) << "held";
    EXPECT_EQ(events[3].kind, DetectionEventKind::kEnd);
    EXPECT_EQ(events[3].timeMs, 3500);
    EXPECT_EQ(events[3].durationMs, 2500);
    EXPECT_EQ(events[3].finding, CauseFinding::kNotDetecting);

    EXPECT_EQ(events[4].kind, DetectionEventKind::kStart);
    EXPECT_EQ(events[4].finding, CauseFinding::kNoEnergies);
    EXPECT_EQ(events[4].distanceCm, 120);
    EXPECT_EQ(events[5].kind, DetectionEventKind::kChange);
    EXPECT_EQ(events[5].finding, CauseFinding::kNoGateOver);
    EXPECT_TRUE(events[5].causes.empty());
}

// An empty room with a fan at moving gate 5, a draught at motionless gate 2, and one detection
// both the fan and moving gate 7 caused. The advice raises exactly those thresholds to the
// highest energy over them: the same run then detects nothing, and any advised threshold one
// lower still detects.
TEST(DetectionAdvice, RemovesEveryFalseDetectionOfTheRunAndNoMoreThanNeeded) {
    const DetectionThresholds t = FactoryThresholds();
    const std::vector<Crossing> crossings = {
        {1000, 5, true, 45},   {1200, 5, true, 62},  // one detection, two crossings
        {10000, 5, true, 55},                        // the fan alone again
        {20000, 2, false, 48},                       // the draught alone
        {30000, 5, true, 41},  {30000, 7, true, 35}, // fan and gate 7 together
    };
    const std::vector<EventReport> reports = ModuleRun(40000, crossings, t);
    const DetectionAdvice advice = AdviceOf(reports, t);
    EXPECT_EQ(advice.detections, 4);
    EXPECT_EQ(advice.unexplained, 0);
    ASSERT_EQ(advice.gates.size(), 3u);
    const struct {
        int gate;
        bool moving;
        int proposed, detections, removes;
    } expected[] = {{2, false, 48, 1, 1}, {5, true, 62, 3, 2}, {7, true, 35, 1, 0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(advice.gates[i].gate, expected[i].gate);
        EXPECT_EQ(advice.gates[i].moving, expected[i].moving);
        EXPECT_EQ(advice.gates[i].proposed, expected[i].proposed);
        EXPECT_TRUE(advice.gates[i].enough);
        EXPECT_EQ(advice.gates[i].detections, expected[i].detections);
        EXPECT_EQ(advice.gates[i].removes, expected[i].removes);
    }
    EXPECT_EQ(advice.movingFarthest, -1);

    EXPECT_TRUE(EventsOf(ModuleRun(40000, crossings, advice.proposed), advice.proposed).empty());
    for (const GateAdvice& gate : advice.gates) {
        DetectionThresholds lower = advice.proposed;
        (gate.moving ? lower.moving : lower.motionless)[size_t(gate.gate)] = uint16_t(gate.proposed - 1);
        EXPECT_FALSE(EventsOf(ModuleRun(40000, crossings, lower), lower).empty()) << gate.gate;
    }
}

TEST(DetectionAdvice, AnEnergyNoThresholdCoversLowersTheFarthestGate) {
    const DetectionThresholds t = FactoryThresholds();
    const std::vector<Crossing> crossings = {{1000, 8, true, 180}, {5000, 4, true, 70}};
    const DetectionAdvice advice = AdviceOf(ModuleRun(10000, crossings, t), t);
    ASSERT_EQ(advice.gates.size(), 2u);
    EXPECT_TRUE(advice.gates[0].enough);
    EXPECT_FALSE(advice.gates[1].enough);
    EXPECT_EQ(advice.gates[1].proposed, 100);
    EXPECT_EQ(advice.movingFarthest, 7);
    EXPECT_EQ(advice.proposed.movingMaxGate, 7);
    EXPECT_TRUE(EventsOf(ModuleRun(10000, crossings, advice.proposed), advice.proposed).empty());
}

TEST(DetectionEvents, AnEventAsACsvRow) {
    DetectionEvent event;
    event.kind = DetectionEventKind::kChange;
    event.stamp = "2026-12-13T17:45:01.123+01:00";
    event.state = kStateBoth;
    event.distanceCm = 262;
    event.durationMs = 1500;
    event.finding = CauseFinding::kGatesOver;
    event.causes = {{3, true, 62, 40}, {5, false, 50, 40}};
    EXPECT_EQ(DetectionEventsCsvHeader(), "time,event,state,distance_cm,duration_ms,finding,causes\r\n");
    EXPECT_EQ(
        DetectionEventCsvRow(event),
        "2026-12-13T17:45:01.123+01:00,change,both,262,1500,gatesOver,3:moving:62>40 5:motionless:50>40\r\n");
    event = DetectionEvent{};
    event.timeMs = 1200; // a replay's: no time of day
    EXPECT_EQ(DetectionEventCsvRow(event), "1200,start,none,0,,noOne,\r\n");
}
