// Report frames read for the detection analysis: each report with its time goes to the event
// finder and the advisor, the events to the caller as they happen.
#pragma once

#include "detection_events.h"
#include "frame_scanner.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class DetectionFeed : public IFrameHandler {
public:
    // The time of the report whose frame starts at `offset` in the stream: milliseconds on a
    // clock that does not go back, and as shown.
    using Timing = std::function<void(uint64_t offset, int64_t& timeMs, std::string& stamp)>;

    DetectionFeed(const DetectionThresholds& thresholds, Timing timing,
                  DetectionEventFinder::EventHandler onEvent);

    void OnFrameStart(uint64_t offset) override { m_offset = offset; }
    void OnReportFrame(bool engineering, const uint8_t* data, size_t size) override;
    void OnBadTail() override {}

    // Also gets every report as read, before its events (on the same thread).
    void SetReportHandler(std::function<void(const EventReport&)> onReport) {
        m_onReport = std::move(onReport);
    }

    const DetectionAdvisor& Advisor() const { return m_advisor; }
    uint64_t Reports() const { return m_reports; }
    // The most gates of either kind an engineering report had.
    int Gates() const { return m_gates; }

private:
    Timing m_timing;
    DetectionEventFinder::EventHandler m_onEvent;
    std::function<void(const EventReport&)> m_onReport;
    DetectionAdvisor m_advisor;
    DetectionEventFinder m_finder;
    uint64_t m_offset = 0;
    uint64_t m_reports = 0;
    int m_gates = 0;
};
