// capture-decode [--csv | --record] FILE
//
// Prints what the tool logged, or would have logged, for the reports in a capture file: the
// report and bad-tail lines in stream order, without time stamps and line ends. With --csv,
// a table of the decoded reports instead; with --record, writes the capture's run record
// beside it (FILE.csv for FILE.dat, times empty), unless there is one. The file is read as it
// is decoded, through the reader loop, so the result is what the reader logs for the same
// bytes, in the same memory for any length.
#include "dbg_output.h"
#include "paced_replay.h"
#include "report_decoder.h"
#include "report_reader.h"
#include "report_table.h"
#include "run_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char kUsage[] = "usage: capture-decode [--csv | --record] FILE\n"
                      "  Prints the report lines the radar tool logs for the bytes of a capture file\n"
                      "  (.dat), one per line; --csv prints one row per decoded report instead;\n"
                      "  --record writes the run record the tool keeps beside a capture (FILE.csv for\n"
                      "  FILE.dat: one row per frame, times left empty) when there is none.\n"
                      "  Exit status: 0, 1 when FILE cannot be read or the record not written, 2 for\n"
                      "  wrong usage.\n";

enum class Output { LogLines, Table, Record };

// Runs the whole file through the reader loop from its start, read as it goes: memory stays
// the same for any length.
void DecodeStream(std::FILE* capture, IFrameHandler& handler) {
    std::rewind(capture);
    std::atomic<int> stop{0};
    PacedReplaySource source(
        [capture](uint8_t* buffer, size_t size) { return std::fread(buffer, 1, size, capture); }, 0, stop);
    RunReportReader(source, nullptr, stop, handler);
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
    bool chosen = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if ((argument == "--csv" || argument == "--record") && !chosen) {
            output = argument == "--csv" ? Output::Table : Output::Record;
            chosen = true;
        } else if (path == nullptr && (argument.empty() || argument[0] != '-')) {
            path = argv[i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (path == nullptr) {
        std::fputs(kUsage, stderr);
        return 2;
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
