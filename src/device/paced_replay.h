// A capture replayed at the pace it was recorded: a report per interval, through the same
// reader loop and decoder as the live stream.
#pragma once

#include "report_reader.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// How far into a file a capture must show a whole report frame to be taken for one.
inline constexpr size_t kCaptureProbeBytes = 64 * 1024;
// The module reports ten times a second.
inline constexpr int kReplayReportIntervalMs = 100;
// A replay reads its capture in pieces of this size, as it plays.
inline constexpr size_t kReplayChunkBytes = 64 * 1024;
// A stretch without a frame longer than this is not held back for one.
inline constexpr size_t kReplayMaxUnframedBytes = 1024 * 1024;

// The offset just past every whole report frame in bytes[0..size), in order. Bytes after the
// last one (a cut frame, noise) belong to no frame.
std::vector<size_t> ReportFrameEnds(const uint8_t* bytes, size_t size);

// Whether the first kCaptureProbeBytes of bytes[0..size) hold a whole report frame.
bool LooksLikeCapture(const uint8_t* bytes, size_t size);

class PacedReplaySource : public IReportSource {
public:
    // Hands out up to `size` bytes of the capture, in order; 0 when it has no more.
    using ByteSupply = std::function<size_t(uint8_t* buffer, size_t size)>;

    // Delivers the capture a frame at a time, the k-th frame (and what came before it since the
    // last one) `intervalMs` × k after the first read; bytes after the last frame come with
    // it. Then raises `stop` on the next read, so the reader ends as at the end of a stream.
    // The capture is read from `supply` as it plays, a little ahead of the frame due, so that
    // a file of any size costs the same memory; a stretch of over kReplayMaxUnframedBytes
    // without a frame goes out as it comes, unpaced.
    PacedReplaySource(ByteSupply supply, int intervalMs, std::atomic<int>& stop);
    // The same over bytes in memory.
    PacedReplaySource(std::vector<uint8_t> bytes, int intervalMs, std::atomic<int>& stop);

    int GetReadSize() override { return kDefaultReportReadSize; }
    // Waits for the next frame's time, at most `timeoutMs` and never past a raised `stop`.
    int Read(uint8_t* buffer, int size, int timeoutMs) override;
    // The pace is the source's own: the reader need not space the reads.
    int ReadBatchMs() override { return 0; }

    // Paces by the times a run's record gives: `recordedMs(offset)` says, for the frame whose
    // header starts at `offset`, how long after the first frame it was read (none: one interval
    // after the frame before); a replay `divisor` times faster divides those times.
    void KeepRecordedTimes(std::function<std::optional<int64_t>(uint64_t offset)> recordedMs, int divisor);

    // Frames delivered so far; the most bytes the source held at once.
    size_t FramesDelivered() const { return m_nextFrame; }
    size_t MostHeld() const { return m_mostHeld; }

private:
    using Clock = std::chrono::steady_clock;
    // Makes the next frame's end known, reading on as needed; none when the capture has no more
    // frames or a long stretch without one came first.
    void Look();
    void Compact();
    struct FrameSpan {
        size_t start, end; // in the window
    };
    Clock::time_point Due(const FrameSpan& frame);
    size_t Undelivered() const { return m_window.size() - m_position; }

    ByteSupply m_supply;
    bool m_supplyEnded = false;
    std::vector<uint8_t> m_window;  // read from the supply, from the first byte not compacted away
    size_t m_position = 0;          // the first byte not delivered, in the window
    size_t m_scanFrom = 0;          // where the scan goes on, in the window
    std::deque<FrameSpan> m_frames; // found and not yet delivered
    uint64_t m_windowBase = 0;      // where the window starts in the capture
    bool m_looked = false;
    std::chrono::milliseconds m_interval;
    std::atomic<int>& m_stop;
    size_t m_nextFrame = 0;
    size_t m_mostHeld = 0;
    bool m_started = false;
    Clock::time_point m_start;
    Clock::time_point m_lastDue;
    std::function<std::optional<int64_t>(uint64_t)> m_recordedMs;
    int m_divisor = 1;
};
