// A capture replayed at the pace it was recorded: a report per interval, through the same
// reader loop and decoder as the live stream.
#pragma once

#include "report_reader.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// How far into a file a capture must show a whole report frame to be taken for one.
inline constexpr size_t kCaptureProbeBytes = 64 * 1024;
// The module reports ten times a second.
inline constexpr int kReplayReportIntervalMs = 100;

// The offset just past every whole report frame in bytes[0..size), in order. Bytes after the
// last one (a cut frame, noise) belong to no frame.
std::vector<size_t> ReportFrameEnds(const uint8_t* bytes, size_t size);

// Whether the first kCaptureProbeBytes of bytes[0..size) hold a whole report frame.
bool LooksLikeCapture(const uint8_t* bytes, size_t size);

class PacedReplaySource : public IReportSource {
public:
    // Delivers `bytes` a frame at a time, the k-th frame (and what came before it since the
    // last one) `intervalMs` × k after the first read; bytes after the last frame come with
    // it. Then raises `stop` on the next read, so the reader ends as at the end of a stream.
    PacedReplaySource(std::vector<uint8_t> bytes, int intervalMs, std::atomic<int>& stop);

    int GetReadSize() override { return kDefaultReportReadSize; }
    // Waits for the next frame's time, at most `timeoutMs` and never past a raised `stop`.
    int Read(uint8_t* buffer, int size, int timeoutMs) override;
    // The pace is the source's own: the reader need not space the reads.
    int ReadBatchMs() override { return 0; }

    size_t Frames() const { return m_frameEnds.size(); }

private:
    using Clock = std::chrono::steady_clock;
    std::vector<uint8_t> m_bytes;
    std::vector<size_t> m_frameEnds;
    std::chrono::milliseconds m_interval;
    std::atomic<int>& m_stop;
    size_t m_position = 0;
    size_t m_nextFrame = 0;
    bool m_started = false;
    Clock::time_point m_start;
};
