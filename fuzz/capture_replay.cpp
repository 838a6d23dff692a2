// A capture file's bytes replayed a frame at a time: the frame ends found lie inside the file,
// in order, each just past a frame the scanner takes whole; the paced replay delivers every
// byte once, in order, and the reader hands over the same frames as a replay at once.
#include "paced_replay.h"
#include "replay_report_source.h"
#include "report_reader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class FrameList : public IFrameHandler {
public:
    std::vector<std::vector<uint8_t>> frames;
    int badTails = 0;
    void OnReportFrame(bool, const uint8_t* data, size_t size) override {
        frames.emplace_back(data, data + size);
    }
    void OnBadTail() override { ++badTails; }
};

// Keeps what the reader was given, then hands it on.
class Recorder : public IReportSource {
public:
    Recorder(IReportSource& source, std::vector<uint8_t>& bytes) : m_source(source), m_bytes(bytes) {}
    int GetReadSize() override { return m_source.GetReadSize(); }
    int Read(uint8_t* buffer, int size, int timeoutMs) override {
        const int count = m_source.Read(buffer, size, timeoutMs);
        if (count > size)
            std::abort();
        if (count > 0)
            m_bytes.insert(m_bytes.end(), buffer, buffer + count);
        return count;
    }
    int ReadBatchMs() override { return 0; }

private:
    IReportSource& m_source;
    std::vector<uint8_t>& m_bytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<size_t> ends = ReportFrameEnds(data, size);
    size_t previous = 0;
    for (size_t end : ends) {
        if (end <= previous || end > size)
            std::abort();
        previous = end;
    }
    if (LooksLikeCapture(data, size) != (!ends.empty() && ends.front() <= kCaptureProbeBytes))
        std::abort();

    std::atomic<int> stop{0};
    FrameList whole, paced;
    ReplayReportSource unpaced(data, size, stop);
    RunReportReader(unpaced, nullptr, stop, whole);
    if (whole.frames.size() != ends.size())
        std::abort();

    stop = 0;
    PacedReplaySource source(std::vector<uint8_t>(data, data + size), 0, stop);
    std::vector<uint8_t> delivered;
    Recorder recorder(source, delivered);
    RunReportReader(recorder, nullptr, stop, paced);
    if (delivered != std::vector<uint8_t>(data, data + size) || paced.frames != whole.frames ||
        paced.badTails != whole.badTails)
        std::abort();
    return 0;
}
