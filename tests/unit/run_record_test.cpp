#include "report_frame_builder.h"
#include "record_schedule.h"
#include "run_record.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A record's file in a folder of its own, open for writing until Close.
struct RecordFile {
    TempFolder folder;
    std::string path = folder.File("run.csv");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ~RecordFile() { Close(); }
    void Close() {
        if (out != nullptr)
            std::fclose(out);
        out = nullptr;
    }
    std::vector<std::string> Rows() const { return Lines(ReadAll(path)); }
};

// Times handed out in turn, the last one again when they run out.
class ScriptedClock : public IRecordClock {
public:
    explicit ScriptedClock(std::vector<RecordTime> times) : m_times(std::move(times)) {}
    RecordTime Now() override { return m_times[std::min(m_next++, m_times.size() - 1)]; }

private:
    std::vector<RecordTime> m_times;
    size_t m_next = 0;
};

class FrameCount : public IFrameHandler {
public:
    int reports = 0, badTails = 0, scans = 0;
    void OnReportFrame(bool, const uint8_t*, size_t) override { ++reports; }
    void OnBadTail() override { ++badTails; }
    void OnScanEnd() override { ++scans; }
};

// Scans `stream` as the reader does, `piece` bytes a read, keeping the tail and its offset.
void ScanInPieces(const Bytes& stream, size_t piece, IFrameHandler& handler) {
    Bytes pending;
    uint64_t pendingOffset = 0;
    for (size_t at = 0; at < stream.size(); at += piece) {
        pending.insert(pending.end(), stream.begin() + long(at),
                       stream.begin() + long(std::min(stream.size(), at + piece)));
        const size_t consumed = ScanReportFrames(pending.data(), pending.size(), handler, pendingOffset);
        pending.erase(pending.begin(), pending.begin() + long(consumed));
        pendingOffset += consumed;
    }
}

constexpr int64_t kDec13 = 1797180301123; // 2026-12-13T16:45:01.123Z

} // namespace

TEST(RunRecord, TimesAreLocalWithTheirOffsetAndMilliseconds) {
    const struct {
        RecordTime time;
        const char* text;
    } cases[] = {
        {{0, 0}, "1970-01-01T00:00:00.000+00:00"},
        {{kDec13, 60}, "2026-12-13T17:45:01.123+01:00"},
        {{kDec13, -330}, "2026-12-13T11:15:01.123-05:30"},
        {{kDec13, 480}, "2026-12-14T00:45:01.123+08:00"},      // past midnight there
        {{1709251199999, 0}, "2024-02-29T23:59:59.999+00:00"}, // a leap day's last millisecond
        {{-1, 0}, "1969-12-31T23:59:59.999+00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRecordTime(c.time), c.text) << c.time.utcMs << " " << c.time.offsetMinutes;
}

TEST(RunRecord, SitsBesideItsCapture) {
    EXPECT_EQ(RecordPathFor("Log/run_1.dat"), "Log/run_1.csv");
    EXPECT_EQ(RecordPathFor("C:\\Log\\RUN.DAT"), "C:\\Log\\RUN.csv");
    EXPECT_EQ(RecordPathFor("night.bin"), "night.bin.csv");
    EXPECT_EQ(RecordPathFor(".dat"), ".dat.csv");
}

// What FormatRecordTime writes reads back as the same instant; anything else is not a time.
TEST(RunRecord, TimesReadBack) {
    for (const RecordTime& time : {RecordTime{kDec13, 60}, RecordTime{kDec13, -330}, RecordTime{0, 0},
                                   RecordTime{1709251199999, 480}}) {
        int64_t utcMs = -1;
        EXPECT_TRUE(ParseRecordTime(FormatRecordTime(time), utcMs)) << FormatRecordTime(time);
        EXPECT_EQ(utcMs, time.utcMs) << FormatRecordTime(time);
    }
    int64_t ignored = 0;
    for (const char* text :
         {"", "2026-12-13T17:45:01.123", "2026-12-13 17:45:01.123+01:00", "2026-13-13T17:45:01.123+01:00",
          "2026-12-13T17:45:01.12x+01:00", "2026-12-13T17:45:01.123+01:00 ", "2026-12-13T24:45:01.123+01:00",
          "2026-02-29T10:00:00.000+00:00", "2026-04-31T10:00:00.000+00:00"})
        EXPECT_FALSE(ParseRecordTime(text, ignored)) << text;
}

// A replay asks the record for each frame's time by its offset, in capture order: rows it
// does not ask for (broken frames) are passed over, a row without a time gives none.
TEST(RunRecord, ScheduleGivesEachFrameItsRecordedTime) {
    const RecordTime first{kDec13, 60};
    const auto at = [&first](int64_t ms) {
        return FormatRecordTime({first.utcMs + ms, first.offsetMinutes});
    };
    std::vector<std::string> lines = {
        RecordHeader(),
        at(0) + ",0,basic,1,100,50,0,0,100,,",
        at(100) + ",23,broken,,,,,,,,",
        at(150) + ",27,basic,1,100,50,0,0,100,,",
        ",50,basic,1,100,50,0,0,100,,",
        at(5150) + ",73,engineering,1,100,50,0,0,100,1 2,3 4",
    };
    size_t next = 0;
    RecordSchedule schedule([&](std::string& line) {
        if (next == lines.size())
            return false;
        line = lines[next++];
        return true;
    });
    EXPECT_EQ(schedule.At(0), std::optional<int64_t>(0));
    EXPECT_EQ(schedule.At(27), std::optional<int64_t>(150));
    EXPECT_EQ(schedule.At(50), std::nullopt);
    EXPECT_EQ(schedule.At(60), std::nullopt); // no such frame in the record
    EXPECT_EQ(schedule.At(73), std::optional<int64_t>(5150));
    EXPECT_EQ(schedule.At(96), std::nullopt); // past its end

    size_t none = 0;
    RecordSchedule other([&](std::string& line) {
        line = none++ == 0 ? "state,moving_cm" : "1,2";
        return none < 3;
    });
    EXPECT_EQ(other.At(0), std::nullopt); // not a record of this program's
}

// The system clock's rows take the zone in force when each is read.
TEST(RunRecord, TheSystemClockFollowsAChangeOfTheZone) {
    const char* before = std::getenv("TZ");
    const std::string saved = before != nullptr ? before : "";
    SystemRecordClock clock;
    const struct {
        const char* zone;
        int offsetMinutes;
    } zones[] = {{"UTC0", 0}, {"<+0530>-5:30", 330}, {"<-03>3", -180}};
    for (const auto& z : zones) {
        setenv("TZ", z.zone, 1);
        EXPECT_EQ(clock.Now().offsetMinutes, z.offsetMinutes) << z.zone;
    }
    if (before != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
}

// Every frame in stream order with its offset, however the stream is cut into reads; a broken
// frame and one too short for the six fields get rows that say so; the inner handler gets
// every frame as before.
TEST(RunRecord, HasARowForEveryFrameAtItsOffsetWhateverTheReads) {
    const Bytes basic = BuildReportFrame(2, BuildReportData({1, 120, 54, 0, 0, 120}));
    const Bytes engineering =
        BuildReportFrame(1, BuildReportData({3, 80, 60, 150, 30, 80}, {5, 60, 7}, {1, 2, 30, 4}));
    Bytes broken = BuildReportFrame(2, BuildReportData({2, 90, 0, 90, 40, 90}));
    broken.back() = 0;
    const Bytes shortFrame = BuildReportFrame(2, {2, 90, 0});
    Bytes stream = {0x00, 0xF4, 0x55};
    const uint64_t basicAt = stream.size();
    stream.insert(stream.end(), basic.begin(), basic.end());
    const uint64_t brokenAt = stream.size();
    stream.insert(stream.end(), broken.begin(), broken.end());
    const uint64_t engineeringAt = stream.size() - 4; // the broken frame's tail was not its own
    stream.resize(stream.size() - 4);
    stream.insert(stream.end(), engineering.begin(), engineering.end());
    const uint64_t shortAt = stream.size();
    stream.insert(stream.end(), shortFrame.begin(), shortFrame.end());

    const std::vector<std::string> expected = {
        RecordHeader(),
        "," + std::to_string(basicAt) + ",basic,1,120,54,0,0,120,,",
        "," + std::to_string(brokenAt) + ",broken,,,,,,,,",
        "," + std::to_string(engineeringAt) + ",engineering,3,80,60,150,30,80,5 60 7,1 2 30 4",
        "," + std::to_string(shortAt) + ",short,,,,,,,,",
    };
    for (size_t piece : {stream.size(), size_t(1), size_t(7)}) {
        SCOPED_TRACE(piece);
        RecordFile file;
        ASSERT_NE(file.out, nullptr);
        FrameCount inner;
        {
            RunRecordWriter record(inner, file.out, nullptr);
            ScanInPieces(stream, piece, record);
            EXPECT_TRUE(record.Flush());
        }
        file.Close();
        EXPECT_EQ(file.Rows(), expected);
        EXPECT_EQ(inner.reports, 3);
        EXPECT_EQ(inner.badTails, 1);
        EXPECT_GT(inner.scans, 0);
    }
}

// Each row has the time of the moment it was read: a clock stepped back and a new time zone
// between two reports show in the rows as they happened.
TEST(RunRecord, EachRowHasTheClockAndZoneOfItsMoment) {
    const Bytes frame = BuildReportFrame(2, BuildReportData({1, 100, 50, 0, 0, 100}));
    ScriptedClock clock({{kDec13, 60}, {kDec13 - 3600000, 60}, {kDec13 - 3599900, 120}});
    RecordFile file;
    ASSERT_NE(file.out, nullptr);
    FrameCount inner;
    {
        RunRecordWriter record(inner, file.out, &clock);
        for (int i = 0; i < 3; ++i)
            ScanReportFrames(frame.data(), frame.size(), record);
    }
    file.Close();
    std::vector<std::string> times;
    for (const std::string& line : file.Rows())
        times.push_back(line.substr(0, line.find(',')));
    EXPECT_EQ(times,
              (std::vector<std::string>{"time", "2026-12-13T17:45:01.123+01:00",
                                        "2026-12-13T16:45:01.123+01:00", "2026-12-13T17:45:01.223+02:00"}));
}

// A row is on the disk once the scan of the read that brought it ends, with the file still
// open.
TEST(RunRecord, ARowIsOnTheDiskAtTheEndOfItsScan) {
    const Bytes frame = BuildReportFrame(2, BuildReportData({1, 100, 50, 0, 0, 100}));
    RecordFile file;
    ASSERT_NE(file.out, nullptr);
    FrameCount inner;
    RunRecordWriter record(inner, file.out, nullptr);
    EXPECT_EQ(file.Rows().size(), 1u); // the header
    ScanReportFrames(frame.data(), frame.size(), record);
    EXPECT_EQ(file.Rows().size(), 2u);
}

// A disk that is full ends the record, once; the frames still reach the decoder.
TEST(RunRecord, AFailedWriteEndsTheRecordAndNotTheRun) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full here";
    const Bytes frame = BuildReportFrame(2, BuildReportData({1, 100, 50, 0, 0, 100}));
    FrameCount inner;
    RunRecordWriter record(inner, full, nullptr);
    EXPECT_TRUE(record.Failed());
    for (int i = 0; i < 3; ++i)
        ScanReportFrames(frame.data(), frame.size(), record);
    EXPECT_FALSE(record.Flush());
    EXPECT_EQ(inner.reports, 3);
    std::fclose(full);
}
