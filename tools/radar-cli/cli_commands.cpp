#include "cli_commands.h"

#include "KOVA_Common.h"
#include "cli_calibrate.h"
#include "cli_watch.h"
#include "cli_profile.h"
#include "cli_progress.h"
#include "dbg_output.h"
#include "profile_json.h"
#include "radar_protocol.h"
#include "report_decoder.h"
#include "run_record.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);

// What may be done about a port the system would not open.
std::string Remedy(const std::string& port, int error) {
    if (error == ENOENT)
        return "; 'radar-cli list' shows the serial ports present";
    if (error == ENOTTY)
        return " (it is not a serial device)";
    if (error == EBUSY)
        return " (another program has it open)";
    if (error != EACCES && error != EPERM)
        return "";
    struct stat info;
    if (stat(port.c_str(), &info) != 0)
        return "";
    const group* owners = getgrgid(info.st_gid);
    const bool groupMay = (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    if (groupMay && owners != nullptr && info.st_gid != 0)
        return std::string("; add yourself to the group ") + owners->gr_name + " (sudo usermod -aG " +
               owners->gr_name + " $USER, then log in again)";
    const passwd* owner = getpwuid(info.st_uid);
    return owner != nullptr ? std::string("; only ") + owner->pw_name + " may open it" : "";
}

void PrintRow(std::FILE* out, const char* label, const std::vector<uint16_t>& values) {
    std::fprintf(out, "%s", label);
    for (size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s%u", i ? "," : " ", unsigned(values[i]));
    std::fprintf(out, "\n");
}

int Version(CliRun& run) {
    SessionClaim claim(run.session);
    std::string version;
    if (const int status = Outcome(run, "version", run.session.ReadVersion(claim, version));
        status != kExitOk)
        return status;
    std::fprintf(run.out, "%s\n", version.c_str());
    return kExitOk;
}

int Read(CliRun& run) {
    SessionClaim claim(run.session);
    ParameterReadResult result;
    if (const int status = Outcome(run, "read", run.session.ReadParameters(claim, result)); status != kExitOk)
        return status;
    if (run.options.json) {
        std::fprintf(run.out, "%s\n", ProfileToJson(ProfileOf(result)).c_str());
        return kExitOk;
    }
    std::fprintf(run.out, "gates %d\n", result.gateCount);
    std::fprintf(run.out, "moving max gate %d\n", result.movingGateCount - 1);
    std::fprintf(run.out, "motionless max gate %d\n", result.motionlessGateCount - 1);
    std::fprintf(run.out, "off time %d s\n", result.offTime);
    PrintRow(run.out, "moving sensitivity", result.movingSensitivity);
    PrintRow(run.out, "motionless sensitivity", result.motionlessSensitivity);
    return kExitOk;
}

int WriteLimits(CliRun& run) {
    const CliOptions& o = run.options;
    ParameterWrite write;
    write.limits = true;
    write.movingMaxGate = o.movingMax;
    write.motionlessMaxGate = o.motionlessMax;
    write.offTime = o.offTime;
    SessionClaim claim(run.session);
    if (const int status = Outcome(run, "write", run.session.WriteParameters(claim, write));
        status != kExitOk)
        return status;
    std::fprintf(run.out, "written: moving max gate %u, motionless max gate %u, off time %u s\n", o.movingMax,
                 o.motionlessMax, o.offTime);
    return kExitOk;
}

int WriteSensitivity(CliRun& run) {
    const CliOptions& o = run.options;
    const bool all = o.gate < 0;
    ParameterWrite write;
    write.gates.push_back({all ? radar::kAllGates : uint16_t(o.gate), o.moving, o.motionless});
    SessionClaim claim(run.session);
    if (const int status = Outcome(run, "sens", run.session.WriteParameters(claim, write)); status != kExitOk)
        return status;
    if (all)
        std::fprintf(run.out, "written: all gates moving %u, motionless %u\n", o.moving, o.motionless);
    else
        std::fprintf(run.out, "written: gate %d moving %u, motionless %u\n", o.gate, o.moving, o.motionless);
    return kExitOk;
}

// Prints each log line of the decoder without its CR LF.
void PrintLine(void* context, int, const char* bytes, int length) {
    while (length > 0 && (bytes[length - 1] == '\n' || bytes[length - 1] == '\r'))
        --length;
    std::fprintf(static_cast<std::FILE*>(context), "%.*s\n", length, bytes);
    std::fflush(static_cast<std::FILE*>(context));
}

// Counts the report frames on their way to the decoder (on the reader thread).
class CountingHandler : public IFrameHandler {
public:
    explicit CountingHandler(IFrameHandler& next) : m_next(next) {}
    void OnReportFrame(bool engineering, const uint8_t* data, size_t size) override {
        ++m_frames;
        m_next.OnReportFrame(engineering, data, size);
    }
    void OnBadTail() override { m_next.OnBadTail(); }
    int Frames() const { return m_frames.load(); }

private:
    IFrameHandler& m_next;
    std::atomic<int> m_frames{0};
};

int Stream(CliRun& run) {
    const CliOptions& o = run.options;
    CurrentReport current;
    ReportDecoder decoder(current, nullptr, nullptr, SensitivityTables{});
    CountingHandler counter(decoder);
    CaptureFile capture(o.capture);
    ReportingRequest request;
    request.engineering = o.engineering;
    request.handler = &counter;
    request.openCapture = capture.Opener();
    request.openRecord = capture.RecordOpener();
    {
        SessionClaim claim(run.session);
        const SessionResult started = run.session.StartReporting(claim, request);
        if (const int status =
                Outcome(run, o.engineering ? "engineering mode on" : "engineering mode off", started);
            status != kExitOk)
            return status;
    }
    if (capture.Failed()) {
        run.session.StopReporting();
        return capture.Complain(run.err);
    }
    DbgOutputAddCallback(PrintLine, run.out);
    // Report lines on the same terminal would tear a progress line apart: it is shown only
    // when they go elsewhere.
    ProgressLine progress(run.err, o.seconds > 0 && !IsTerminal(run.out));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(o.seconds);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (run.interrupted.load() || (o.seconds > 0 && now >= until) ||
            run.session.LinkNow() != LinkState::Open)
            break;
        const auto left = std::chrono::ceil<std::chrono::seconds>(until - now).count();
        progress.Show("streaming: " + std::to_string(left) + " s left, " + std::to_string(counter.Frames()) +
                      " reports");
        std::this_thread::sleep_for(kPollInterval);
    }
    progress.Clear();
    const bool lost = run.session.LinkNow() == LinkState::Lost;
    const bool captured = run.session.StopReporting();
    DbgOutputDelCallback(PrintLine, run.out);
    if (!captured)
        std::fprintf(run.err, "radar-cli: stream: writing %s failed; the capture is incomplete\n",
                     o.capture.c_str());
    if (lost) {
        std::fprintf(run.err, "radar-cli: stream: the link was lost\n");
        return kExitModule;
    }
    if (run.interrupted.load())
        return kExitInterrupted;
    return captured ? kExitOk : kExitModule;
}

} // namespace

uint32_t NowMs() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::function<std::FILE*()> CaptureFile::Opener() {
    if (m_path.empty())
        return {};
    return [this] {
        std::FILE* file = std::fopen(m_path.c_str(), "wb");
        if (file == nullptr)
            m_error = errno != 0 ? errno : EIO;
        return file;
    };
}

std::function<std::FILE*()> CaptureFile::RecordOpener() {
    if (m_path.empty())
        return {};
    return [this] {
        const std::string path = RecordPathFor(m_path);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr && m_error == 0) {
            m_error = errno != 0 ? errno : EIO;
            m_failedPath = path;
        }
        return file;
    };
}

int CaptureFile::Complain(std::FILE* err) const {
    std::fprintf(err, "radar-cli: cannot create %s: %s\n",
                 (m_failedPath.empty() ? m_path : m_failedPath).c_str(), std::strerror(m_error));
    return kExitUsage;
}

int Outcome(CliRun& run, const char* what, const SessionResult& result, Told told) {
    if (result.Ok()) {
        run.answered = true;
        return kExitOk;
    }
    std::string text;
    if (result.status == SessionStatus::Cancelled) {
        std::fprintf(run.err, "radar-cli: %s: %s\n", what, DescribeResult(result).c_str());
        return kExitInterrupted;
    }
    if (result.status == SessionStatus::Refused) {
        std::fprintf(run.err, "radar-cli: %s: %s\n", what, DescribeRefusal(result.refusal));
        return kExitModule;
    }
    if (told == Told::Steps)
        text = DescribeResult(result);
    else if (result.linkLost)
        text = "the link was lost";
    else {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", unsigned(result.code));
        text = std::string(DescribeRadarCode(result.code)) + " (code " + code + ")";
    }
    std::fprintf(run.err, "radar-cli: %s failed: %s\n", what, text.c_str());
    // Silence at the very first command says more about the line than about the module.
    const bool firstCommand = result.failedCommand == radar::kCmdEnterCommandMode ||
                              result.failedCommand == radar::kCmdReadFirmwareVersion;
    if (result.code == RADAR_ERR_NO_ACK && firstCommand && !run.answered)
        std::fprintf(run.err,
                     "radar-cli: nothing answered on %s at %d baud: check that it is the module's port and "
                     "that the module talks at that rate (--baud)\n",
                     run.options.port.c_str(), run.options.baud);
    return kExitModule;
}

int OpenCliPort(CliRun& run) {
    const CliOptions& o = run.options;
    if (run.session.OpenPortName(o.port, o.baud))
        return kExitOk;
    const int error = KOVA_Interface_RadarDevice_Serial_LastOpenError(run.session.Handle());
    if (error == 0)
        std::fprintf(run.err, "radar-cli: cannot open %s at %d baud\n", o.port.c_str(), o.baud);
    else
        std::fprintf(run.err, "radar-cli: cannot open %s: %s%s\n", o.port.c_str(), std::strerror(error),
                     Remedy(o.port, error).c_str());
    return kExitPort;
}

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

int RunCliCommand(CliRun& run) {
    const std::string& c = run.options.command;
    if (c == "version")
        return Version(run);
    if (c == "read")
        return Read(run);
    if (c == "write")
        return WriteLimits(run);
    if (c == "sens")
        return WriteSensitivity(run);
    if (c == "apply")
        return ApplyProfile(run);
    if (c == "calibrate")
        return Calibrate(run);
    if (c == "watch")
        return Watch(run);
    return Stream(run);
}
