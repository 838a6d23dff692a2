// Detections and advice as the Linux tools print them: a line of text, or a JSON object on one
// line, per event; the summary and advice at the end of a run.
#pragma once

#include "detection_events.h"
#include "parameter_profile.h"

#include <string>

// "2026-12-13T22:10:04.512+01:00 start: moving at 262 cm; gate 5 moving 64 > 40 (+24)".
std::string EventText(const DetectionEvent& event);
// {"time": .., "event": "start"|"change"|"end", "state": "none"|"moving"|"motionless"|"both",
// "distanceCm": .., "durationMs": .. (a change or an end), "finding": "gatesOver"|"noGateOver"|
// "noEnergies"|"noOne", "causes": [{"gate": g, "kind": "moving"|"motionless", "energy": e,
// "threshold": t}]}.
std::string EventJson(const DetectionEvent& event);

// The run's detections and, for an empty room, what to change; several lines.
std::string AdviceText(const DetectionAdvice& advice);
// {"summary": {"reports": r, "detections": d, "unexplained": u}, "advice": [..], "proposed": profile}
std::string AdviceJson(const DetectionAdvice& advice, uint64_t reports, const ParameterProfile& proposed);

DetectionThresholds ThresholdsOf(const ParameterProfile& profile);
// The module's parameters with the advice's thresholds and farthest gates.
ParameterProfile AdvisedProfile(const ParameterProfile& module, const DetectionAdvice& advice);
