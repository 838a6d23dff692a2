#include "cli_calibrate.h"

#include "calibration_feed.h"
#include "cli_progress.h"
#include "empty_room_calibration.h"
#include "profile_json.h"

#include <chrono>
#include <thread>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);

// The measured column of gate `g`: "-" where no report had it.
std::string Measured(const std::vector<uint16_t>& values, size_t g) {
    return g < values.size() ? std::to_string(values[g]) : "-";
}

void PrintProposal(std::FILE* out, const CalibrationReview& review, const CalibrationProposal& p) {
    std::fprintf(out, "reports %d\n", review.reports);
    std::fprintf(out, "gate moving_p99 moving_max moving_proposed motionless_p99 motionless_max "
                      "motionless_proposed\n");
    for (size_t g = 0; g < review.moving.size() && g < review.motionless.size(); ++g)
        std::fprintf(out, "%zu %s %s %u %s %s %u\n", g, Measured(p.movingP99, g).c_str(),
                     Measured(p.movingMax, g).c_str(), unsigned(review.moving[g]),
                     Measured(p.motionlessP99, g).c_str(), Measured(p.motionlessMax, g).c_str(),
                     unsigned(review.motionless[g]));
    std::fprintf(out,
                 "reports that would have detected someone: %d with the current thresholds, %d with "
                 "the proposed\n",
                 review.detectionsNow, review.detectionsProposed);
}

void PrintProposalJson(std::FILE* out, const CalibrationReview& review, const CalibrationProposal& p) {
    std::string text = "{\"reports\": " + std::to_string(review.reports) + ", ";
    AppendJsonArray(text, "moving", review.moving);
    text += ", ";
    AppendJsonArray(text, "motionless", review.motionless);
    text += ", ";
    AppendJsonArray(text, "movingP99", p.movingP99);
    text += ", ";
    AppendJsonArray(text, "motionlessP99", p.motionlessP99);
    std::fprintf(out, "%s}\n", text.c_str());
}

// A cut or failed calibration has given the kind back unless it says otherwise.
void TellRestore(CliRun& run, const SessionResult& result) {
    if (result.kindRestore == KindRestore::Failed)
        std::fprintf(run.err, "radar-cli: calibrate: the module's kind of reports could not be set back\n");
}

// Waits out the recording; false when Ctrl-C or the loss of the link ended it first.
bool Record(CliRun& run) {
    ProgressLine progress(run.err);
    for (;;) {
        if (run.interrupted.load() || run.session.LinkNow() != LinkState::Open)
            return false;
        const uint32_t now = NowMs();
        if (run.session.CalibrationPhaseAt(now) == CalibrationPhase::Done)
            return true;
        progress.Show("recording: " + std::to_string(run.session.CalibrationSecondsLeft(now)) + " s left, " +
                      std::to_string(run.session.CalibrationReports()) + " reports");
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace

int Calibrate(CliRun& run) {
    const CliOptions& o = run.options;
    RadarSession& session = run.session;
    CalibrationRequest request;
    request.countdownSeconds = 0; // whoever starts radar-cli has left the room, or waits with sleep
    request.recordingSeconds = o.seconds;
    request.margin = o.margin;
    {
        SessionClaim claim(session);
        const SessionResult begun = session.BeginCalibration(claim, request, NowMs());
        if (const int status = Outcome(run, "calibrate", begun); status != kExitOk)
            return status;
    }

    CalibrationFeed feed(session);
    CaptureFile capture(o.capture);
    ReportingRequest recording;
    recording.handler = &feed;
    recording.openCapture = capture.Opener();
    recording.openRecord = capture.RecordOpener();
    SessionResult result = session.StartCalibrationRecording(recording, NowMs());
    if (const int status = Outcome(run, "calibrate", result); status != kExitOk) {
        TellRestore(run, result);
        return status;
    }
    if (capture.Failed()) {
        TellRestore(run, session.CancelCalibration());
        return capture.Complain(run.err);
    }

    // Cut while recording: the recording is thrown away, nothing proposed or written.
    if (!Record(run) && run.interrupted.load()) {
        result = session.CancelCalibration();
        std::fprintf(run.err, "radar-cli: calibrate: interrupted; nothing was written\n");
        TellRestore(run, result);
        return kExitInterrupted;
    }
    CalibrationReview review;
    result = session.FinishCalibration(review);
    if (run.interrupted.load()) {
        session.EndReview();
        std::fprintf(run.err, "radar-cli: calibrate: interrupted; nothing was written\n");
        TellRestore(run, result);
        return kExitInterrupted;
    }
    const bool captured = !session.TakeCaptureFailure();
    if (!captured)
        std::fprintf(run.err, "radar-cli: calibrate: writing %s failed; the capture is incomplete\n",
                     o.capture.c_str());
    TellRestore(run, result);
    if (result.status == SessionStatus::Failed && !result.linkLost && result.code == 0) {
        std::fprintf(run.err, "radar-cli: calibrate: %d reports recorded, at least %d are needed\n",
                     session.CalibrationRecorded().Reports(), kCalibrationMinReports);
        return kExitModule;
    }
    if (const int status = Outcome(run, "calibrate", result); status != kExitOk)
        return status;

    const ParameterReadResult& module = session.CalibrationModule();
    const DetectionThresholds now{module.movingSensitivity, module.motionlessSensitivity,
                                  module.movingGateCount - 1, module.motionlessGateCount - 1};
    const CalibrationProposal proposal = ProposeThresholds(session.CalibrationRecorded(), o.margin, now);
    if (o.json)
        PrintProposalJson(run.out, review, proposal);
    else
        PrintProposal(run.out, review, proposal);
    std::fflush(run.out);

    int status = result.kindRestore == KindRestore::Failed || !captured ? kExitModule : kExitOk;
    if (!o.write) {
        session.EndReview();
        return status;
    }
    SessionClaim claim(session);
    result = session.ConfirmCalibration(claim, review.moving, review.motionless);
    if (const int failed = Outcome(run, "calibrate: writing the thresholds", result, Told::Steps);
        failed != kExitOk)
        return failed;
    std::fprintf(o.json ? run.err : run.out, "written: the proposed thresholds of %zu gates\n",
                 result.gatesWritten.size());
    return status;
}
