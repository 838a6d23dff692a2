#include "cli_commands.h"

#include "cli_calibrate.h"
#include "cli_profile.h"
#include "cli_link.h"
#include "parameter_profile.h"
#include "radar_protocol.h"
#include "report_decoder.h"

#include <string>

namespace {

bool FitsWire(long value) {
    return value >= 0 && value <= long(UINT32_MAX);
}

void PrintRow(std::FILE* out, const char* label, const std::vector<uint16_t>& values) {
    std::fprintf(out, "%s", label);
    for (size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s%u", i ? "," : " ", unsigned(values[i]));
    std::fprintf(out, "\n");
}

int Version(RADAR_HANDLE handle, std::FILE* out, std::FILE* err) {
    CBaseStringA version;
    uint16_t code = KOVA_Interface_RadarDevice_GetVersion(handle, &version);
    if (code != RADAR_OK)
        return Fail(err, "version", code);
    std::fprintf(out, "%s\n", version.GetString());
    return kExitOk;
}

int Read(RADAR_HANDLE handle, bool json, std::FILE* out, std::FILE* err) {
    ParameterReadResult result;
    const uint16_t code = ReadParameters(handle, result);
    if (code != RADAR_OK)
        return Fail(err, "read", code);
    if (json) {
        std::fprintf(out, "%s\n", ProfileToJson(ProfileOf(result)).c_str());
        return kExitOk;
    }
    std::fprintf(out, "gates %d\n", result.gateCount);
    std::fprintf(out, "moving max gate %d\n", result.movingGateCount - 1);
    std::fprintf(out, "motionless max gate %d\n", result.motionlessGateCount - 1);
    std::fprintf(out, "off time %d s\n", result.offTime);
    PrintRow(out, "moving sensitivity", result.movingSensitivity);
    PrintRow(out, "motionless sensitivity", result.motionlessSensitivity);
    return kExitOk;
}

int WriteLimits(RADAR_HANDLE handle, const CliOptions& o, std::FILE* out, std::FILE* err) {
    if (!FitsWire(*o.movingMax) || !FitsWire(*o.motionlessMax) || !FitsWire(*o.offTime)) {
        std::fprintf(err, "radar-cli: write: values must be 0..4294967295\n");
        return kExitUsage;
    }
    const uint32_t values[3] = {uint32_t(*o.movingMax), uint32_t(*o.motionlessMax), uint32_t(*o.offTime)};
    CommandModeBracket bracket(handle);
    if (bracket.Code() != RADAR_OK)
        return Fail(err, "entering command mode", bracket.Code());
    uint16_t code = SendParameters(handle, radar::kCmdSetGatesAndOffTime, values);
    if (code != RADAR_OK)
        return Fail(err, "write", code);
    std::fprintf(out, "written: moving max gate %u, motionless max gate %u, off time %u s\n", values[0],
                 values[1], values[2]);
    return kExitOk;
}

int WriteSensitivity(RADAR_HANDLE handle, const CliOptions& o, std::FILE* out, std::FILE* err) {
    bool all = *o.gate < 0;
    if ((!all && !FitsWire(*o.gate)) || !FitsWire(*o.moving) || !FitsWire(*o.motionless)) {
        std::fprintf(err, "radar-cli: sens: values must be 0..4294967295\n");
        return kExitUsage;
    }
    const uint32_t values[3] = {all ? uint32_t(radar::kAllGates) : uint32_t(*o.gate), uint32_t(*o.moving),
                                uint32_t(*o.motionless)};
    CommandModeBracket bracket(handle);
    if (bracket.Code() != RADAR_OK)
        return Fail(err, "entering command mode", bracket.Code());
    uint16_t code = SendParameters(handle, radar::kCmdSetGateSensitivity, values);
    if (code != RADAR_OK)
        return Fail(err, "sens", code);
    if (all)
        std::fprintf(out, "written: all gates moving %u, motionless %u\n", values[1], values[2]);
    else
        std::fprintf(out, "written: gate %u moving %u, motionless %u\n", values[0], values[1], values[2]);
    return kExitOk;
}

// Prints each log line of the decoder without its CR LF.
void PrintLine(void* context, int, const char* bytes, int length) {
    while (length > 0 && (bytes[length - 1] == '\n' || bytes[length - 1] == '\r'))
        --length;
    std::fprintf(static_cast<std::FILE*>(context), "%.*s\n", length, bytes);
    std::fflush(static_cast<std::FILE*>(context));
}

int Stream(RADAR_HANDLE handle, const CliOptions& o, const std::atomic<int>& interrupted, std::FILE* out,
           std::FILE* err) {
    std::FILE* capture = nullptr;
    if (!OpenCapture(o.capture, capture, err))
        return kExitModule;
    if (uint16_t code = StartReports(handle, o.engineering); code != RADAR_OK) {
        if (capture)
            std::fclose(capture);
        return Fail(err, o.engineering ? "engineering mode on" : "engineering mode off", code);
    }

    CurrentReport current;
    ReportDecoder decoder(current, nullptr, nullptr, SensitivityTables{});
    DbgOutputAddCallback(PrintLine, out);
    ReportReaderThread reader(handle, capture, decoder);
    reader.Start();
    WaitWhileReporting(handle, o.seconds.value_or(0), interrupted);
    reader.Stop();
    DbgOutputDelCallback(PrintLine, out);
    KOVA_Interface_RadarDevice_Stop(handle);
    if (capture)
        std::fclose(capture);
    if (!KOVA_Interface_RadarDevice_IsConnected(handle)) {
        std::fprintf(err, "radar-cli: stream: the link was lost\n");
        return kExitModule;
    }
    return kExitOk;
}

} // namespace

int ListPorts(std::FILE* out) {
    CPtrListCtrl names;
    EnumSerialPortNameW(&names);
    for (int i = 0; i < names.GetCount(); ++i) {
        // Device paths are plain ASCII; anything else is shown as '?'.
        const auto* name = static_cast<const wchar_t*>(names.GetAt(i));
        std::string line;
        for (const wchar_t* c = name; *c != L'\0'; ++c)
            line += *c < 0x80 ? char(*c) : '?';
        std::fprintf(out, "%s\n", line.c_str());
    }
    FreeSerialPortNameA(&names);
    return kExitOk;
}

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

int RunCliCommand(RADAR_HANDLE handle, const CliOptions& options, const std::atomic<int>& interrupted,
                  std::FILE* out, std::FILE* err) {
    const std::string& c = options.command;
    if (c == "version")
        return Version(handle, out, err);
    if (c == "read")
        return Read(handle, options.json, out, err);
    if (c == "write")
        return WriteLimits(handle, options, out, err);
    if (c == "sens")
        return WriteSensitivity(handle, options, out, err);
    if (c == "apply")
        return ApplyProfile(handle, options.file, out, err);
    if (c == "calibrate")
        return Calibrate(handle, options, interrupted, out, err);
    return Stream(handle, options, interrupted, out, err);
}
