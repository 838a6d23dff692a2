#include "paced_replay.h"
#include "replay_report_source.h"
#include "report_frame_builder.h"
#include "report_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Frame(uint8_t state, uint16_t distanceCm) {
    return BuildReportFrame(2, BuildReportData({state, distanceCm, 10, distanceCm, 20, distanceCm}));
}

void Append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// Noise, a frame, a frame whose tail is broken, two frames back to back, noise and the
// beginning of a frame cut off; with the offsets just past each whole frame.
struct Stream {
    Bytes bytes;
    std::vector<size_t> frameEnds;
};
Stream MixedStream() {
    Stream stream;
    Append(stream.bytes, {0x00, 0xF4, 0x13});
    Append(stream.bytes, Frame(1, 100));
    stream.frameEnds.push_back(stream.bytes.size());
    Bytes broken = Frame(2, 200);
    broken[broken.size() - 1] = 0x00;
    Append(stream.bytes, broken);
    Append(stream.bytes, Frame(3, 300));
    stream.frameEnds.push_back(stream.bytes.size());
    Append(stream.bytes, Frame(0, 0));
    stream.frameEnds.push_back(stream.bytes.size());
    Append(stream.bytes, {0x55, 0xAA});
    const Bytes cut = Frame(1, 400);
    stream.bytes.insert(stream.bytes.end(), cut.begin(), cut.begin() + 9);
    return stream;
}

// What the reader hands over, frame by frame.
class FrameRecorder : public IFrameHandler {
public:
    std::vector<Bytes> frames;
    int badTails = 0;
    void OnReportFrame(bool, const uint8_t* data, size_t size) override {
        frames.emplace_back(data, data + size);
    }
    void OnBadTail() override { ++badTails; }
};

TEST(PacedReplay, FrameEndsAreJustPastEveryWholeFrame) {
    const Stream stream = MixedStream();
    EXPECT_EQ(ReportFrameEnds(stream.bytes.data(), stream.bytes.size()), stream.frameEnds);
    EXPECT_TRUE(ReportFrameEnds(nullptr, 0).empty());
}

TEST(PacedReplay, ACaptureShowsAWholeFrameInItsFirst64KiB) {
    const Bytes frame = Frame(1, 100);
    struct Case {
        const char* name;
        size_t noiseBefore;
        bool whole;
        bool expected;
    };
    const Case cases[] = {
        {"a frame at the start", 0, true, true},
        {"a frame ending at the last byte probed", kCaptureProbeBytes - frame.size(), true, true},
        {"a frame ending one byte later", kCaptureProbeBytes - frame.size() + 1, true, false},
        {"only the beginning of a frame", 0, false, false},
        {"noise only", 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes(c.noiseBefore, 0x00);
        bytes.insert(bytes.end(), frame.begin(), c.whole ? frame.end() : frame.begin() + 12);
        EXPECT_EQ(LooksLikeCapture(bytes.data(), bytes.size()), c.expected);
    }
}

// Read by read: each read ends at a frame's end (what came before it goes with it), the
// bytes after the last frame come with the last read, and then the source raises stop.
TEST(PacedReplay, EachReadCarriesOneFrameAndTheEndRaisesStop) {
    const Stream stream = MixedStream();
    std::atomic<int> stop{0};
    PacedReplaySource source(stream.bytes, 0, stop);
    uint8_t buffer[4096];
    std::vector<size_t> readEnds;
    size_t delivered = 0;
    Bytes replayed;
    while (stop.load() == 0) {
        const int count = source.Read(buffer, int(sizeof buffer), kReportReadTimeoutMs);
        ASSERT_GE(count, 0);
        if (count == 0)
            continue;
        replayed.insert(replayed.end(), buffer, buffer + count);
        delivered += size_t(count);
        readEnds.push_back(delivered);
    }
    const std::vector<size_t> expected = {stream.frameEnds[0], stream.frameEnds[1], stream.bytes.size()};
    EXPECT_EQ(readEnds, expected);
    EXPECT_EQ(replayed, stream.bytes);
    EXPECT_EQ(source.FramesDelivered(), 3u);
}

// Through the reader loop, the paced replay hands over the same frames as a replay at once.
TEST(PacedReplay, TheReaderDecodesWhatAnUnpacedReplayDecodes) {
    const Stream stream = MixedStream();
    std::atomic<int> stop{0};
    FrameRecorder unpaced, paced;
    ReplayReportSource whole(stream.bytes.data(), stream.bytes.size(), stop);
    RunReportReader(whole, nullptr, stop, unpaced);
    stop = 0;
    PacedReplaySource source(stream.bytes, 1, stop);
    RunReportReader(source, nullptr, stop, paced);
    EXPECT_EQ(paced.frames, unpaced.frames);
    EXPECT_EQ(paced.badTails, unpaced.badTails);
    EXPECT_EQ(paced.frames.size(), 3u);
    EXPECT_EQ(paced.badTails, 1);
}

// A long capture and one with megabytes of noise before its frame play whole from a supply
// read as they go, holding little of them at any time.
TEST(PacedReplay, PlaysAnyLengthInBoundedMemory) {
    Bytes many;
    for (int i = 0; i < 200000; ++i)
        Append(many, Frame(uint8_t(i % 4), uint16_t(i % 600)));
    Bytes noisy(3 * kReplayMaxUnframedBytes, 0x00);
    Append(noisy, Frame(1, 100));
    for (const Bytes* capture : {&many, &noisy}) {
        std::atomic<int> stop{0};
        size_t supplied = 0;
        PacedReplaySource source(
            [&](uint8_t* buffer, size_t size) {
                const size_t count = std::min(size, capture->size() - supplied);
                std::memcpy(buffer, capture->data() + supplied, count);
                supplied += count;
                return count;
            },
            0, stop);
        Bytes replayed;
        uint8_t buffer[4096];
        while (stop.load() == 0) {
            const int count = source.Read(buffer, int(sizeof buffer), kReportReadTimeoutMs);
            replayed.insert(replayed.end(), buffer, buffer + count);
        }
        EXPECT_TRUE(replayed == *capture);
        EXPECT_EQ(source.FramesDelivered(), capture == &many ? 200000u : 1u);
        EXPECT_LE(source.MostHeld(), kReplayMaxUnframedBytes + 2 * kReplayChunkBytes);
    }
}

// With a record's times a replay keeps the recorded pace: a frame read at the same moment as
// the one before comes at once, one read an hour later is not due yet, even ten times faster.
TEST(PacedReplay, KeepsTheRecordedPauses) {
    Bytes bytes = Frame(1, 100);
    const uint64_t second = bytes.size();
    Append(bytes, Frame(2, 200));
    const uint64_t third = bytes.size();
    Append(bytes, Frame(3, 300));
    for (int divisor : {1, 10}) {
        std::atomic<int> stop{0};
        PacedReplaySource source(bytes, 0, stop);
        source.KeepRecordedTimes(
            [&](uint64_t offset) -> std::optional<int64_t> {
                if (offset == 0 || offset == second)
                    return 0;
                return offset == third ? std::optional<int64_t>(3'600'000) : std::nullopt;
            },
            divisor);
        uint8_t buffer[4096];
        EXPECT_EQ(source.Read(buffer, int(sizeof buffer), 1000), int(Frame(1, 100).size()));
        EXPECT_EQ(source.Read(buffer, int(sizeof buffer), 1000), int(Frame(2, 200).size()));
        EXPECT_EQ(source.Read(buffer, int(sizeof buffer), 50), 0) << "divisor " << divisor;
        EXPECT_EQ(source.FramesDelivered(), 2u);
    }
}

// A read waiting for a frame's time gives up when stop is raised, without the frame.
TEST(PacedReplay, AStopEndsAWaitingRead) {
    Bytes bytes = Frame(1, 100);
    Append(bytes, Frame(2, 200));
    std::atomic<int> stop{0};
    PacedReplaySource source(bytes, 3'600'000, stop); // an hour between frames
    uint8_t buffer[4096];
    ASSERT_EQ(source.Read(buffer, int(sizeof buffer), kReportReadTimeoutMs), int(Frame(1, 100).size()));
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        stop = 1;
    });
    // Without the stop this read would wait its whole time-out and return nothing; with it the
    // hour-long wait is given up, so the test ends at all.
    EXPECT_EQ(source.Read(buffer, int(sizeof buffer), 3'600'000), 0);
    stopper.join();
}

} // namespace
