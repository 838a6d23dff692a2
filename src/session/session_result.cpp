#include "session_result.h"

#include "KOVA_DataProcess.h"

#include <cstdio>

const char* DescribeRadarCode(uint16_t code) {
    switch (code) {
    case RADAR_OK:
        return "success";
    case RADAR_ERR_NO_ACK:
        return "no acknowledgement from the module";
    case RADAR_ERR_NOT_OPEN:
        return "the link is not open";
    case RADAR_ERR_WRITE_FAILED:
        return "writing to the port failed";
    case RADAR_ERR_MALFORMED_ACK:
        return "malformed acknowledgement";
    case RADAR_ERR_REPORTING:
        return "reporting runs: the line belongs to the report stream";
    default:
        return "refused by the module";
    }
}

const char* DescribeRefusal(SessionRefusal refusal) {
    switch (refusal) {
    case SessionRefusal::None:
        return "not refused";
    case SessionRefusal::NotConnected:
        return "the link is not open";
    case SessionRefusal::Busy:
        return "another command is running";
    case SessionRefusal::Reporting:
        return "reporting runs: stop it first";
    case SessionRefusal::Calibrating:
        return "a calibration runs";
    case SessionRefusal::Replaying:
        return "a capture is being replayed";
    case SessionRefusal::NotAllowed:
        return "not possible now";
    }
    return "refused";
}

namespace {

std::string GateName(int gate) {
    return gate < 0 ? std::string("all gates") : "gate " + std::to_string(gate);
}

std::string Code(uint16_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", unsigned(code));
    return text;
}

} // namespace

std::string DescribeResult(const SessionResult& result) {
    if (result.status == SessionStatus::Refused)
        return DescribeRefusal(result.refusal);
    std::string text;
    if (result.limitsWritten)
        text = "farthest gates and off time written";
    if (!result.gatesWritten.empty()) {
        text += text.empty() ? "" : ", ";
        text += result.gatesWritten.size() == 1 ? "" : "gates ";
        for (size_t i = 0; i < result.gatesWritten.size(); ++i) {
            if (result.gatesWritten.size() == 1)
                text += GateName(result.gatesWritten[i]);
            else
                text += (i ? ", " : "") + std::to_string(result.gatesWritten[i]);
        }
        text += " written";
    }
    if (result.status == SessionStatus::Done)
        return text.empty() ? "done" : text;
    if (!text.empty())
        text += "; ";
    const bool atGate = result.failedGate >= 0 || result.failedCommand == 0x0064;
    if (result.status == SessionStatus::Cancelled) {
        text += "interrupted";
        if (atGate && result.failedGate >= 0)
            text += " before " + GateName(result.failedGate);
        return text;
    }
    if (atGate)
        text += GateName(result.failedGate) + " failed: ";
    else if (result.failedCommand != 0)
        text += "command " + Code(result.failedCommand) + " failed: ";
    else
        text += "failed: ";
    text += result.linkLost ? "the link was lost" : DescribeRadarCode(result.code);
    text += " (code " + Code(result.code) + ")";
    return text;
}
