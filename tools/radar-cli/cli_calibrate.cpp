#include "cli_calibrate.h"

#include "cli_commands.h"
#include "cli_link.h"
#include "empty_room_calibration.h"
#include "parameter_profile.h"
#include "radar_protocol.h"
#include "report_decoder.h"

#include <chrono>
#include <thread>

namespace {

constexpr long kDefaultSeconds = 30;
// A module that is not in command mode reports at least once a second.
constexpr int kKindWatchMs = 1500;

enum class ReportKind { None, Basic, Engineering };

// Notes the kind of the first report frame that comes.
class ReportKindWatcher : public IFrameHandler {
public:
    void OnReportFrame(bool engineering, const uint8_t*, size_t) override {
        int none = 0;
        m_kind.compare_exchange_strong(none, engineering ? 2 : 1);
    }
    void OnBadTail() override {}
    ReportKind Kind() const { return ReportKind(m_kind.load()); }

private:
    std::atomic<int> m_kind{0};
};

// What the module reports now, before anything is changed, so that it can be left so.
ReportKind ObserveReportKind(RADAR_HANDLE handle, const std::atomic<int>& interrupted) {
    ReportKindWatcher watcher;
    KOVA_Interface_RadarDevice_Start(handle);
    ReportReaderThread reader(handle, nullptr, watcher);
    reader.Start();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kKindWatchMs);
    while (watcher.Kind() == ReportKind::None && !interrupted.load() &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    reader.Stop();
    KOVA_Interface_RadarDevice_Stop(handle);
    return watcher.Kind();
}

// Adds every engineering report's energies to the recording (on the reader thread; the
// recording is read only once the reader has stopped).
class CalibrationRecorder : public IFrameHandler {
public:
    explicit CalibrationRecorder(CalibrationRecording& recording)
        : m_decoder(m_current, nullptr, nullptr, SensitivityTables{}), m_recording(recording) {}
    void OnReportFrame(bool engineering, const uint8_t* data, size_t size) override {
        const DecodeOutcome& outcome = m_decoder.Decode(engineering, data, size);
        if (outcome.energies)
            m_recording.Add(outcome.moving, outcome.motionless);
    }
    void OnBadTail() override {}

private:
    CurrentReport m_current;
    ReportDecoder m_decoder;
    CalibrationRecording& m_recording;
};

void PrintProposal(std::FILE* out, const CalibrationProposal& p, int withCurrent, int withProposed) {
    std::fprintf(out, "reports %d\n", p.reports);
    std::fprintf(out, "gate moving_p99 moving_max moving_proposed motionless_p99 motionless_max "
                      "motionless_proposed\n");
    for (size_t g = 0; g < p.moving.size(); ++g)
        std::fprintf(out, "%zu %u %u %u %u %u %u\n", g, unsigned(p.movingP99[g]), unsigned(p.movingMax[g]),
                     unsigned(p.moving[g]), unsigned(p.motionlessP99[g]), unsigned(p.motionlessMax[g]),
                     unsigned(p.motionless[g]));
    std::fprintf(out,
                 "reports that would have detected someone: %d with the current thresholds, %d with "
                 "the proposed\n",
                 withCurrent, withProposed);
}

void PrintProposalJson(std::FILE* out, const CalibrationProposal& p) {
    std::string text = "{\"reports\": " + std::to_string(p.reports) + ", ";
    AppendJsonArray(text, "moving", p.moving);
    text += ", ";
    AppendJsonArray(text, "motionless", p.motionless);
    text += ", ";
    AppendJsonArray(text, "movingP99", p.movingP99);
    text += ", ";
    AppendJsonArray(text, "motionlessP99", p.motionlessP99);
    std::fprintf(out, "%s}\n", text.c_str());
}

// One 0x0064 per gate the module has, in command mode.
uint16_t WriteThresholds(RADAR_HANDLE handle, const CalibrationProposal& p, int gates) {
    for (size_t g = 0; g < p.moving.size() && int(g) < gates; ++g) {
        const uint32_t values[3] = {uint32_t(g), p.moving[g], p.motionless[g]};
        if (uint16_t code = SendParameters(handle, radar::kCmdSetGateSensitivity, values); code != RADAR_OK)
            return code;
    }
    return RADAR_OK;
}

} // namespace

int Calibrate(RADAR_HANDLE handle, const CliOptions& o, const std::atomic<int>& interrupted, std::FILE* out,
              std::FILE* err) {
    std::FILE* capture = nullptr;
    if (!OpenCapture(o.capture, capture, err))
        return kExitModule;
    const ReportKind before = ObserveReportKind(handle, interrupted);
    ParameterReadResult current;
    if (uint16_t code = ReadParameters(handle, current); code != RADAR_OK) {
        if (capture)
            std::fclose(capture);
        return Fail(err, "read", code);
    }
    if (uint16_t code = StartReports(handle, true); code != RADAR_OK) {
        if (capture)
            std::fclose(capture);
        return Fail(err, "engineering mode on", code);
    }
    CalibrationRecording recording;
    {
        CalibrationRecorder recorder(recording);
        ReportReaderThread reader(handle, capture, recorder);
        reader.Start();
        WaitWhileReporting(handle, o.seconds.value_or(kDefaultSeconds), interrupted);
        reader.Stop();
    }
    KOVA_Interface_RadarDevice_Stop(handle);
    if (capture)
        std::fclose(capture);
    if (!KOVA_Interface_RadarDevice_IsConnected(handle)) {
        std::fprintf(err, "radar-cli: calibrate: the link was lost\n");
        return kExitModule;
    }

    const DetectionThresholds now{current.movingSensitivity, current.motionlessSensitivity,
                                  current.movingGateCount - 1, current.motionlessGateCount - 1};
    const CalibrationProposal proposal =
        ProposeThresholds(recording, int(o.margin.value_or(kCalibrationDefaultMargin)), now);
    const bool enough = proposal.reports >= kCalibrationMinReports;
    {
        CommandModeBracket bracket(handle);
        if (bracket.Code() != RADAR_OK)
            return Fail(err, "entering command mode", bracket.Code());
        if (enough && o.write)
            if (uint16_t code = WriteThresholds(handle, proposal, current.gateCount); code != RADAR_OK)
                return Fail(err, "writing the thresholds", code);
        // A module found silent is left as it starts: with basic reports.
        if (before != ReportKind::Engineering)
            if (uint16_t code = SendPlainCommand(handle, radar::kCmdEngineeringOff); code != RADAR_OK)
                return Fail(err, "engineering mode off", code);
    }
    if (!enough) {
        std::fprintf(err, "radar-cli: calibrate: %d reports recorded, at least %d are needed\n",
                     proposal.reports, kCalibrationMinReports);
        return kExitModule;
    }
    if (o.json) {
        PrintProposalJson(out, proposal);
    } else {
        DetectionThresholds proposed = now;
        proposed.moving = proposal.moving;
        proposed.motionless = proposal.motionless;
        PrintProposal(out, proposal, CountDetections(recording, now), CountDetections(recording, proposed));
    }
    if (o.write)
        std::fprintf(o.json ? err : out, "written: the proposed thresholds of %d gates\n",
                     std::min(int(proposal.moving.size()), current.gateCount));
    return kExitOk;
}
