#include "detection_text.h"

#include "profile_json.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

std::string Seconds(int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", double(ms) / 1000.0);
    return text;
}

std::string KindName(bool moving) {
    return DetectionStateName(moving ? kStateMoving : kStateMotionless);
}

} // namespace

std::string EventText(const DetectionEvent& event) {
    std::string text = (event.stamp.empty() ? Seconds(event.timeMs) : event.stamp) + " " +
                       DetectionEventName(event.kind) + ": ";
    if (event.kind == DetectionEventKind::kEnd)
        return text + "no one, after " + Seconds(event.durationMs);
    text +=
        std::string(event.state == kStateBoth ? "moving and motionless" : DetectionStateName(event.state)) +
        " at " + std::to_string(event.distanceCm) + " cm";
    if (event.kind == DetectionEventKind::kChange)
        text += ", after " + Seconds(event.durationMs) + " " + DetectionStateName(event.previousState);
    switch (event.finding) {
    case CauseFinding::kGatesOver:
        for (size_t i = 0; i < event.causes.size(); ++i)
            text += (i == 0 ? "; " : ", ") + DescribeCause(event.causes[i]);
        break;
    case CauseFinding::kNoGateOver:
        text += "; no gate over its threshold (held for the off time, or judged with other thresholds)";
        break;
    case CauseFinding::kNoEnergies:
        text += "; no per-gate energies (basic reports)";
        break;
    case CauseFinding::kNotDetecting:
        break;
    }
    return text;
}

std::string EventJson(const DetectionEvent& event) {
    nlohmann::ordered_json json;
    json["time"] = event.stamp.empty() ? nlohmann::ordered_json(double(event.timeMs) / 1000.0)
                                       : nlohmann::ordered_json(event.stamp);
    json["event"] = DetectionEventName(event.kind);
    json["state"] = DetectionStateName(event.state);
    json["distanceCm"] = event.distanceCm;
    if (event.durationMs >= 0)
        json["durationMs"] = event.durationMs;
    json["finding"] = CauseFindingName(event.finding);
    json["causes"] = nlohmann::ordered_json::array();
    for (const DetectionCause& cause : event.causes)
        json["causes"].push_back({{"gate", cause.gate},
                                  {"kind", KindName(cause.moving)},
                                  {"energy", cause.energy},
                                  {"threshold", cause.threshold}});
    return json.dump();
}

std::string AdviceText(const DetectionAdvice& advice) {
    std::string text = std::to_string(advice.detections) + " detections";
    if (advice.unexplained > 0)
        text += ", " + std::to_string(advice.unexplained) + " of them with no gate over its threshold";
    text += "\n";
    if (advice.gates.empty())
        return text + "nothing to change\n";
    text += "for an empty room:\n";
    for (const GateAdvice& gate : advice.gates) {
        text += "  " + KindName(gate.moving) + " gate " + std::to_string(gate.gate) + ": threshold " +
                std::to_string(gate.threshold) + " -> " + std::to_string(gate.proposed) +
                " (highest energy " + std::to_string(gate.highest) + ", in " +
                std::to_string(gate.detections) + " detections, removes " + std::to_string(gate.removes) +
                " alone)";
        if (!gate.enough)
            text += "; no threshold is enough";
        text += "\n";
    }
    for (bool moving : {true, false}) {
        const int farthest = moving ? advice.movingFarthest : advice.motionlessFarthest;
        if (farthest >= 0)
            text += "  farthest " + KindName(moving) + " gate -> " + std::to_string(farthest) + "\n";
    }
    return text + "with every change: no gate of this run over its threshold\n";
}

std::string AdviceJson(const DetectionAdvice& advice, uint64_t reports, const ParameterProfile& proposed) {
    nlohmann::ordered_json json;
    json["summary"] = {
        {"reports", reports}, {"detections", advice.detections}, {"unexplained", advice.unexplained}};
    json["advice"] = nlohmann::ordered_json::array();
    for (const GateAdvice& gate : advice.gates)
        json["advice"].push_back({{"gate", gate.gate},
                                  {"kind", KindName(gate.moving)},
                                  {"threshold", gate.threshold},
                                  {"proposed", gate.proposed},
                                  {"highest", gate.highest},
                                  {"enough", gate.enough},
                                  {"detections", gate.detections},
                                  {"removes", gate.removes}});
    json["proposed"] = nlohmann::ordered_json::parse(ProfileToJson(proposed));
    return json.dump();
}

DetectionThresholds ThresholdsOf(const ParameterProfile& profile) {
    return DetectionThresholds{profile.moving, profile.motionless, profile.movingMaxGate,
                               profile.motionlessMaxGate};
}

ParameterProfile AdvisedProfile(const ParameterProfile& module, const DetectionAdvice& advice) {
    ParameterProfile profile = module;
    profile.moving = advice.proposed.moving;
    profile.motionless = advice.proposed.motionless;
    profile.movingMaxGate = advice.proposed.movingMaxGate;
    profile.motionlessMaxGate = advice.proposed.motionlessMaxGate;
    return profile;
}
