#include "paced_replay.h"

#include "frame_scanner.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace {

// A frame's data is followed by 6 more bytes: a mark, an unexamined byte and the tail.
constexpr size_t kAfterData = 6;
// A raised stop is seen this soon while a read waits for a frame's time.
constexpr auto kStopLookMs = std::chrono::milliseconds(10);

// A frame's data starts 8 bytes into it: header, length, type and mark.
constexpr size_t kBeforeData = 8;

class FrameEndCollector : public IFrameHandler {
public:
    FrameEndCollector(const uint8_t* base, size_t offset, std::vector<size_t>& ends,
                      std::vector<size_t>* starts = nullptr)
        : m_base(base), m_offset(offset), m_ends(ends), m_starts(starts) {}
    void OnReportFrame(bool, const uint8_t* data, size_t size) override {
        const size_t at = m_offset + size_t(data - m_base);
        m_ends.push_back(at + size + kAfterData);
        if (m_starts != nullptr)
            m_starts->push_back(at - kBeforeData);
    }
    void OnBadTail() override {}

private:
    const uint8_t* m_base;
    size_t m_offset;
    std::vector<size_t>& m_ends;
    std::vector<size_t>* m_starts;
};

} // namespace

std::vector<size_t> ReportFrameEnds(const uint8_t* bytes, size_t size) {
    std::vector<size_t> ends;
    size_t offset = 0;
    // The scanner keeps an incomplete frame for more bytes; with all bytes here, whatever it
    // keeps at the end is the cut frame.
    while (offset < size) {
        FrameEndCollector collector(bytes + offset, offset, ends);
        const size_t consumed = ScanReportFrames(bytes + offset, size - offset, collector);
        if (consumed == 0)
            break;
        offset += consumed;
    }
    return ends;
}

bool LooksLikeCapture(const uint8_t* bytes, size_t size) {
    return !ReportFrameEnds(bytes, std::min(size, kCaptureProbeBytes)).empty();
}

PacedReplaySource::PacedReplaySource(ByteSupply supply, int intervalMs, std::atomic<int>& stop)
    : m_supply(std::move(supply)), m_interval(std::max(intervalMs, 0)), m_stop(stop) {}

PacedReplaySource::PacedReplaySource(std::vector<uint8_t> bytes, int intervalMs, std::atomic<int>& stop)
    : PacedReplaySource(
          [bytes = std::move(bytes), at = size_t(0)](uint8_t* buffer, size_t size) mutable {
              const size_t count = std::min(size, bytes.size() - at);
              if (count > 0) // an empty capture has no bytes to copy from
                  std::memcpy(buffer, bytes.data() + at, count);
              at += count;
              return count;
          },
          intervalMs, stop) {}

void PacedReplaySource::Look() {
    m_looked = true;
    // Bytes that went out unframed are not scanned again.
    m_scanFrom = std::max(m_scanFrom, m_position);
    while (m_frames.empty()) {
        if (m_scanFrom < m_window.size()) {
            std::vector<size_t> ends, starts;
            FrameEndCollector collector(m_window.data() + m_scanFrom, m_scanFrom, ends, &starts);
            m_scanFrom +=
                ScanReportFrames(m_window.data() + m_scanFrom, m_window.size() - m_scanFrom, collector);
            for (size_t i = 0; i < ends.size(); ++i)
                m_frames.push_back({starts[i], ends[i]});
            if (!m_frames.empty())
                break;
        }
        if (m_supplyEnded || Undelivered() >= kReplayMaxUnframedBytes)
            break;
        const size_t held = m_window.size();
        m_window.resize(held + kReplayChunkBytes);
        const size_t count = m_supply(m_window.data() + held, kReplayChunkBytes);
        m_window.resize(held + count);
        m_mostHeld = std::max(m_mostHeld, m_window.size());
        if (count == 0)
            m_supplyEnded = true;
    }
}

// Drops what is delivered, once there is enough of it to be worth the move.
void PacedReplaySource::Compact() {
    if (m_position < kReplayChunkBytes)
        return;
    m_window.erase(m_window.begin(), m_window.begin() + long(m_position));
    m_scanFrom = m_scanFrom > m_position ? m_scanFrom - m_position : 0;
    for (FrameSpan& frame : m_frames) {
        frame.start -= m_position;
        frame.end -= m_position;
    }
    m_windowBase += m_position;
    m_position = 0;
}

void PacedReplaySource::KeepRecordedTimes(std::function<std::optional<int64_t>(uint64_t offset)> recordedMs,
                                          int divisor) {
    m_recordedMs = std::move(recordedMs);
    m_divisor = std::max(divisor, 1);
}

// The first frame at once; each later one at its recorded time, or an interval after the one
// before.
PacedReplaySource::Clock::time_point PacedReplaySource::Due(const FrameSpan& frame) {
    if (m_recordedMs) {
        if (const std::optional<int64_t> recorded = m_recordedMs(m_windowBase + frame.start))
            return m_start + std::chrono::milliseconds(std::max<int64_t>(*recorded, 0) / m_divisor);
    }
    return m_nextFrame == 0 ? m_start : m_lastDue + m_interval;
}

int PacedReplaySource::Read(uint8_t* buffer, int size, int timeoutMs) {
    if (!m_looked)
        Look();
    if (Undelivered() == 0 && m_supplyEnded && m_frames.empty()) {
        m_stop.store(1);
        return 0;
    }
    const Clock::time_point now = Clock::now();
    if (!m_started) {
        m_started = true;
        m_start = now;
    }
    const bool framed = !m_frames.empty();
    if (framed) {
        const Clock::time_point due = Due(m_frames.front());
        if (due > now) {
            const Clock::time_point until =
                std::min(due, now + std::chrono::milliseconds(std::max(timeoutMs, 0)));
            while (Clock::now() < until && m_stop.load() == 0)
                std::this_thread::sleep_for(std::min<Clock::duration>(kStopLookMs, until - Clock::now()));
            if (Clock::now() < due)
                return 0;
        }
    }
    const size_t room = size_t(std::max(size, 0));
    const size_t end = framed ? m_frames.front().end : m_window.size();
    size_t count = std::min(end - m_position, room);
    std::memcpy(buffer, m_window.data() + m_position, count);
    m_position += count;
    if (m_position < end)
        return int(count);
    if (framed) {
        m_lastDue = Due(m_frames.front());
        m_frames.pop_front();
        ++m_nextFrame;
    }
    Compact();
    Look();
    // The bytes after the last frame go out with it.
    if (framed && m_frames.empty() && m_supplyEnded && Undelivered() > 0 && count < room) {
        const size_t rest = std::min(Undelivered(), room - count);
        std::memcpy(buffer + count, m_window.data() + m_position, rest);
        m_position += rest;
        count += rest;
    }
    return int(count);
}
