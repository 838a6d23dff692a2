// capture-decode [--csv | --record | --events [--json] [--profile FILE.json]] FILE
//
// Prints what the tool logged, or would have logged, for the reports in a capture file: the
// report and bad-tail lines in stream order, without time stamps and line ends. With --csv,
// a table of the decoded reports instead; with --record, writes the capture's run record
// beside it (FILE.csv for FILE.dat, times empty), unless there is one. The file is read as it
// is decoded, through the reader loop, so the result is what the reader logs for the same
// bytes, in the same memory for any length. With --events, the detections of the run and why
// the module made them, with the record's times, and the advice for an empty room.
#include "dbg_output.h"
#include "detection_feed.h"
#include "detection_text.h"
#include "paced_replay.h"
#include "profile_json.h"
#include "record_schedule.h"
#include "report_decoder.h"
#include "report_reader.h"
#include "report_table.h"
#include "run_record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char kUsage[] = "usage: capture-decode [--csv | --record | --events [--json] [--profile P.json]] FILE\n"
                      "  Prints the report lines the radar tool logs for the bytes of a capture file\n"
                      "  (.dat), one per line; --csv prints one row per decoded report instead;\n"
                      "  --record writes the run record the tool keeps beside a capture (FILE.csv for\n"
                      "  FILE.dat: one row per frame, times left empty) when there is none.\n"
                      "  --events prints every detection (someone appears, the kind changes, no one\n"
                      "  again) with the gates over their thresholds then, timed by the record beside\n"
                      "  the capture (without one: ten reports a second from 0 s), and at the end the\n"
                      "  advice for an empty room; --json prints each as a JSON object on one line.\n"
                      "  The thresholds are the profile's (as radar-cli read --json prints it), else\n"
                      "  the factory settings.\n"
                      "  Exit status: 0, 1 when FILE cannot be read or the record not written, 2 for\n"
                      "  wrong usage.\n";

enum class Output { LogLines, Table, Record, Events };

// Runs the whole file through the reader loop from its start, read as it goes: memory stays
// the same for any length.
void DecodeStream(std::FILE* capture, IFrameHandler& handler) {
    std::rewind(capture);
    std::atomic<int> stop{0};
    PacedReplaySource source(
        [capture](uint8_t* buffer, size_t size) { return std::fread(buffer, 1, size, capture); }, 0, stop);
    RunReportReader(source, nullptr, stop, handler);
}

constexpr int64_t kReportSpacingMs = 100; // a module's rate, for a capture without a record
constexpr size_t kMostProfileBytes = 1 << 20;

bool ReadProfile(const char* path, ParameterProfile& profile, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot read ") + path;
        return false;
    }
    std::string text(kMostProfileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    if (text.size() > kMostProfileBytes) {
        error = std::string(path) + " is larger than a profile can be";
        return false;
    }
    return ProfileFromJson(text, profile, error);
}

ParameterProfile TrimmedProfile(ParameterProfile profile, int gates) {
    profile.gates = gates;
    profile.moving.resize(size_t(gates));
    profile.motionless.resize(size_t(gates));
    profile.movingMaxGate = std::min(profile.movingMaxGate, gates - 1);
    profile.motionlessMaxGate = std::min(profile.motionlessMaxGate, gates - 1);
    return profile;
}

// The events of the capture as they come, then the advice.
void PrintEvents(std::FILE* capture, const char* path, const ParameterProfile* profile, bool json) {
    const ParameterProfile module = profile != nullptr ? *profile : [] {
        const DetectionThresholds factory = FactoryThresholds(256);
        ParameterProfile p;
        p.gates = 256;
        p.movingMaxGate = factory.movingMaxGate;
        p.motionlessMaxGate = factory.motionlessMaxGate;
        p.offTime = 5;
        p.moving = factory.moving;
        p.motionless = factory.motionless;
        return p;
    }();
    std::shared_ptr<std::FILE> recordFile(std::fopen(RecordPathFor(path).c_str(), "rb"), [](std::FILE* f) {
        if (f != nullptr)
            std::fclose(f);
    });
    std::unique_ptr<RecordSchedule> schedule;
    if (recordFile)
        schedule = std::make_unique<RecordSchedule>(LinesOf(recordFile));
    int64_t index = 0;
    DetectionFeed feed(
        ThresholdsOf(module),
        [&](uint64_t offset, int64_t& timeMs, std::string& stamp) {
            std::optional<int64_t> recorded = schedule ? schedule->At(offset) : std::nullopt;
            timeMs = recorded ? *recorded : index * kReportSpacingMs;
            stamp = recorded ? schedule->RowTimeText() : std::string();
            ++index;
        },
        [json](const DetectionEvent& event) {
            const std::string line = json ? EventJson(event) : EventText(event);
            std::fprintf(stdout, "%s\n", line.c_str());
        });
    DecodeStream(capture, feed);
    const DetectionAdvice advice = feed.Advisor().Advice();
    ParameterProfile advised = AdvisedProfile(module, advice);
    if (profile == nullptr && feed.Gates() > 0) // the factory settings of the module the capture came from
        advised = TrimmedProfile(advised, feed.Gates());
    if (json)
        std::printf("%s\n", AdviceJson(advice, feed.Reports(), advised).c_str());
    else
        std::printf("%llu reports, %s", static_cast<unsigned long long>(feed.Reports()),
                    AdviceText(advice).c_str());
}

// Prints a log line without its CR LF.
void PrintLine(void*, int, const char* bytes, int length) {
    std::string_view line(bytes, size_t(length));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char** argv) {
    Output output = Output::LogLines;
    bool chosen = false, json = false;
    const char* path = nullptr;
    const char* profilePath = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if ((argument == "--csv" || argument == "--record" || argument == "--events") && !chosen) {
            output = argument == "--csv"      ? Output::Table
                     : argument == "--record" ? Output::Record
                                              : Output::Events;
            chosen = true;
        } else if (argument == "--json" && !json) {
            json = true;
        } else if (argument == "--profile" && profilePath == nullptr && i + 1 < argc) {
            profilePath = argv[++i];
        } else if (path == nullptr && (argument.empty() || argument[0] != '-')) {
            path = argv[i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (path == nullptr || ((json || profilePath != nullptr) && output != Output::Events)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ParameterProfile profile;
    if (profilePath != nullptr) {
        std::string error;
        if (!ReadProfile(profilePath, profile, error)) {
            std::fprintf(stderr, "capture-decode: %s\n", error.c_str());
            return 2;
        }
    }

    std::FILE* capture = std::fopen(path, "rb");
    if (capture == nullptr) {
        std::fprintf(stderr, "capture-decode: cannot read %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    CurrentReport current;
    ReportDecoder decoder(current, nullptr, nullptr, {});
    bool written = true;
    if (output == Output::Record) {
        const std::string recordPath = RecordPathFor(path);
        // "x": a record that is there (the run's own, with its times) is never replaced.
        std::FILE* record = std::fopen(recordPath.c_str(), "wbx");
        if (record == nullptr) {
            std::fprintf(stderr, "capture-decode: cannot write %s: %s\n", recordPath.c_str(),
                         std::strerror(errno));
            std::fclose(capture);
            return 1;
        }
        {
            RunRecordWriter writer(decoder, record, nullptr);
            DecodeStream(capture, writer);
            written = writer.Flush();
        }
        written = std::fclose(record) == 0 && written;
        if (!written)
            std::fprintf(stderr, "capture-decode: cannot write %s\n", recordPath.c_str());
        else
            std::printf("%s\n", recordPath.c_str());
    } else if (output == Output::Events) {
        PrintEvents(capture, path, profilePath != nullptr ? &profile : nullptr, json);
    } else if (output == Output::Table) {
        // Two passes, so that the columns are known before the first row and no row is kept.
        GateColumns columns(decoder);
        DecodeStream(capture, columns);
        ReportCsvWriter table(stdout, decoder, current, columns.moving, columns.motionless);
        DecodeStream(capture, table);
    } else {
        DbgOutputSetTimeType(DBG_TIME_NONE);
        DbgOutputAddCallback(&PrintLine, nullptr);
        DecodeStream(capture, decoder);
        DbgOutputDelCallback(&PrintLine, nullptr);
    }
    const bool read = std::ferror(capture) == 0;
    std::fclose(capture);
    if (!read) {
        std::fprintf(stderr, "capture-decode: cannot read %s\n", path);
        return 1;
    }
    if (!written)
        return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
