#include "cli_watch.h"

#include "cli_progress.h"
#include "detection_feed.h"
#include "detection_text.h"
#include "parameter_profile.h"
#include "profile_json.h"
#include "run_record.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr int kKindWatchMs = 1500; // long enough for a few reports at the module's rate

bool WriteAdvice(const std::string& path, const ParameterProfile& profile) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ProfileToJson(profile) << "\n";
    out.close();
    return bool(out);
}

// Gives the module the kind of reports it was found sending; false when it could not be told.
bool GiveKindBack(CliRun& run, ReportKind found) {
    if (found == ReportKind::Engineering || run.session.LinkNow() != LinkState::Open)
        return found == ReportKind::Engineering;
    SessionClaim claim(run.session);
    return run.session.SetReportKind(claim, false).Ok();
}

} // namespace

int Watch(CliRun& run) {
    const CliOptions& o = run.options;
    ParameterReadResult read;
    ReportKind found = ReportKind::Unknown;
    {
        SessionClaim claim(run.session);
        if (const int status = Outcome(run, "read", run.session.ReadParameters(claim, read));
            status != kExitOk)
            return status;
        if (const int status =
                Outcome(run, "watch", run.session.ObserveReportKind(claim, kKindWatchMs, found));
            status != kExitOk)
            return status;
    }
    const ParameterProfile module = ProfileOf(read);

    // Events are printed on the reader's thread, as they happen.
    SystemRecordClock clock;
    const auto started = std::chrono::steady_clock::now();
    DetectionFeed feed(
        ThresholdsOf(module),
        [&clock, started](uint64_t, int64_t& timeMs, std::string& stamp) {
            timeMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                           started)
                         .count();
            stamp = FormatRecordTime(clock.Now());
        },
        [&run](const DetectionEvent& event) {
            const std::string line = run.options.json ? EventJson(event) : EventText(event);
            std::fprintf(run.out, "%s\n", line.c_str());
            std::fflush(run.out);
        });
    CaptureFile capture(o.capture);
    ReportingRequest request;
    request.engineering = true;
    request.handler = &feed;
    request.openCapture = capture.Opener();
    request.openRecord = capture.RecordOpener();
    {
        SessionClaim claim(run.session);
        if (const int status =
                Outcome(run, "engineering mode on", run.session.StartReporting(claim, request));
            status != kExitOk)
            return status;
    }
    if (capture.Failed()) {
        run.session.StopReporting();
        GiveKindBack(run, found);
        return capture.Complain(run.err);
    }
    ProgressLine progress(run.err, !IsTerminal(run.out));
    const auto until = started + std::chrono::seconds(o.seconds);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (run.interrupted.load() || (o.seconds > 0 && now >= until) ||
            run.session.LinkNow() != LinkState::Open)
            break;
        progress.Show("watching: " + std::to_string(feed.Reports()) + " reports");
        std::this_thread::sleep_for(kPollInterval);
    }
    progress.Clear();
    const bool lost = run.session.LinkNow() == LinkState::Lost;
    const bool captured = run.session.StopReporting();
    const bool restored = lost || GiveKindBack(run, found);

    const DetectionAdvice advice = feed.Advisor().Advice();
    const ParameterProfile advised = AdvisedProfile(module, advice);
    if (o.json)
        std::fprintf(run.out, "%s\n", AdviceJson(advice, feed.Reports(), advised).c_str());
    else
        std::fprintf(run.out, "%llu reports, %s", static_cast<unsigned long long>(feed.Reports()),
                     AdviceText(advice).c_str());
    std::fflush(run.out);

    int status = kExitOk;
    if (!o.file.empty() && !WriteAdvice(o.file, advised)) {
        std::fprintf(run.err, "radar-cli: watch: cannot write %s\n", o.file.c_str());
        status = kExitUsage;
    }
    if (!captured) {
        std::fprintf(run.err, "radar-cli: watch: writing %s failed; the capture is incomplete\n",
                     o.capture.c_str());
        status = kExitModule;
    }
    if (!restored) {
        std::fprintf(run.err, "radar-cli: watch: the module's kind of reports could not be set back\n");
        status = kExitModule;
    }
    if (lost) {
        std::fprintf(run.err, "radar-cli: watch: the link was lost\n");
        return kExitModule;
    }
    return run.interrupted.load() ? kExitInterrupted : status;
}
