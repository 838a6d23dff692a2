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

class FrameEndCollector : public IFrameHandler {
public:
    FrameEndCollector(const uint8_t* base, size_t offset, std::vector<size_t>& ends)
        : m_base(base), m_offset(offset), m_ends(ends) {}
    void OnReportFrame(bool, const uint8_t* data, size_t size) override {
        m_ends.push_back(m_offset + size_t(data - m_base) + size + kAfterData);
    }
    void OnBadTail() override {}

private:
    const uint8_t* m_base;
    size_t m_offset;
    std::vector<size_t>& m_ends;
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

PacedReplaySource::PacedReplaySource(std::vector<uint8_t> bytes, int intervalMs, std::atomic<int>& stop)
    : m_bytes(std::move(bytes)), m_frameEnds(ReportFrameEnds(m_bytes.data(), m_bytes.size())),
      m_interval(std::max(intervalMs, 0)), m_stop(stop) {}

int PacedReplaySource::Read(uint8_t* buffer, int size, int timeoutMs) {
    if (m_position >= m_bytes.size()) {
        m_stop.store(1);
        return 0;
    }
    const Clock::time_point now = Clock::now();
    if (!m_started) {
        m_started = true;
        m_start = now;
    }
    const Clock::time_point due = m_start + m_interval * long(m_nextFrame);
    if (due > now) {
        const Clock::time_point until =
            std::min(due, now + std::chrono::milliseconds(std::max(timeoutMs, 0)));
        while (Clock::now() < until && m_stop.load() == 0)
            std::this_thread::sleep_for(std::min<Clock::duration>(kStopLookMs, until - Clock::now()));
        if (Clock::now() < due)
            return 0;
    }
    const size_t end = m_nextFrame < m_frameEnds.size() ? m_frameEnds[m_nextFrame] : m_bytes.size();
    const size_t count = std::min(end - m_position, size_t(std::max(size, 0)));
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    if (m_position >= end && m_nextFrame < m_frameEnds.size())
        ++m_nextFrame;
    // The bytes after the last frame go out with it.
    if (m_nextFrame == m_frameEnds.size() && m_position < m_bytes.size() &&
        count < size_t(std::max(size, 0))) {
        const size_t rest = std::min(m_bytes.size() - m_position, size_t(size) - count);
        std::memcpy(buffer + count, m_bytes.data() + m_position, rest);
        m_position += rest;
        return int(count + rest);
    }
    return int(count);
}
