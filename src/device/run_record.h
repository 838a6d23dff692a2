// A run's record: beside a capture file, one CSV row per frame of the capture, in its order,
// with the time it was read. Written while the run goes, by the thread that reads.
//
//   time,offset,frame,state,moving_cm,moving_energy,motionless_cm,motionless_energy,distance_cm,moving_energies,motionless_energies
//   2026-12-13T17:45:01.123+01:00,0,engineering,1,120,54,0,0,120,3 54 20 ...,0 0 12 ...
//
// time: ISO 8601 local time with its UTC offset and milliseconds, empty when unknown (a record
// made afterwards from a capture); offset: where the frame's header starts in the capture;
// frame: basic, engineering, short (fewer than the six fields) or broken (its tail is not where
// its length says); the energies: one number per gate, separated by spaces, gate 0 first.
#pragma once

#include "frame_scanner.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// An instant as a record shows it: UTC milliseconds and the local offset from UTC then.
struct RecordTime {
    int64_t utcMs = 0;
    int offsetMinutes = 0;
};

// "2026-12-13T17:45:01.123+01:00"
std::string FormatRecordTime(const RecordTime& time);
// The instant such a text stands for, as UTC milliseconds; false for anything else.
bool ParseRecordTime(const std::string& text, int64_t& utcMs);

class IRecordClock {
public:
    virtual ~IRecordClock() = default;
    virtual RecordTime Now() = 0;
};

// The system's clock and time zone, read at every call (a clock step or a change of the zone
// shows in the next row).
class SystemRecordClock : public IRecordClock {
public:
    RecordTime Now() override;
};

std::string RecordHeader();

// Where the record of the capture at `capturePath` goes: the path with its ".dat" (any case)
// made ".csv", or ".csv" added to one with another ending.
std::string RecordPathFor(const std::string& capturePath);

// One frame's row, without its line end; `time` null leaves the time empty.
std::string RecordRow(const RecordTime* time, uint64_t offset, bool engineering, const uint8_t* data,
                      size_t size);
std::string BrokenFrameRow(const RecordTime* time, uint64_t offset);

// Hands every frame on to `inner` and writes its row to `out` (not owned): the header first,
// then a row per frame, flushed at the end of every scan that wrote one (the reader scans once
// per read, so a row reaches the disk as soon as the read that brought it). A write that fails ends
// the record (nothing more is written), sets the failure flag once and leaves the frames going
// to `inner`; `failed`, when given, is set too. Without a clock the times are left empty.
class RunRecordWriter : public IFrameHandler {
public:
    RunRecordWriter(IFrameHandler& inner, std::FILE* out, IRecordClock* clock,
                    std::atomic<bool>* failed = nullptr);

    void OnFrameStart(uint64_t offset) override;
    void OnReportFrame(bool engineering, const uint8_t* data, size_t size) override;
    void OnBadTail() override;
    void OnScanEnd() override;

    // Flushes what is written; false when the record failed (now or before).
    bool Flush();
    bool Failed() const { return m_failed.load(); }

private:
    void Write(const std::string& row);
    void Fail();

    IFrameHandler& m_inner;
    std::FILE* m_out;
    IRecordClock* m_clock;
    uint64_t m_offset = 0;
    bool m_unflushed = false;
    std::atomic<bool> m_failed{false};
    std::atomic<bool>* m_failedFlag;
};
