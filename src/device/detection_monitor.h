// A run's detections for the window that shows them live: the energies of the recent reports
// (the heat maps), the events with their causes and the advice, filled on the reader's thread
// and read on the window's, under one lock. Memory is bounded: the oldest reports and events
// give way.
#pragma once

#include "detection_feed.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// One report's energies at its time on the run's clock.
struct EnergyColumn {
    int64_t timeMs = 0;
    bool hasEnergies = false;
    std::vector<uint16_t> moving, motionless;
};

class DetectionMonitor : public IFrameHandler {
public:
    static constexpr size_t kKeptReports = 12000; // twenty minutes at ten a second
    static constexpr size_t kKeptEvents = 2000;

    // `clockMs`: the run's clock; `stamp`: the time as shown (may be empty).
    DetectionMonitor(const DetectionThresholds& thresholds, std::function<int64_t()> clockMs,
                     std::function<std::string()> stamp, size_t keptReports = kKeptReports,
                     size_t keptEvents = kKeptEvents);

    void OnFrameStart(uint64_t offset) override;
    void OnReportFrame(bool engineering, const uint8_t* data, size_t size) override;
    void OnBadTail() override {}

    // Changes with every report: a window redraws only when it did.
    uint64_t Version() const;
    uint64_t Reports() const;
    DetectionThresholds Thresholds() const { return m_thresholds; }
    // The kept reports from `sinceMs` on, oldest first.
    std::vector<EnergyColumn> History(int64_t sinceMs) const;
    int64_t NewestMs() const;
    // The kept events from the `first`-th of the run on (events before the kept ones are gone),
    // and how many the run has had.
    std::vector<DetectionEvent> Events(uint64_t first, uint64_t& total) const;
    DetectionAdvice Advice() const;

private:
    mutable std::mutex m_lock;
    DetectionThresholds m_thresholds;
    std::function<int64_t()> m_clockMs;
    std::function<std::string()> m_stamp;
    size_t m_keptReports, m_keptEvents;
    DetectionFeed m_feed;
    std::deque<EnergyColumn> m_history;
    std::deque<DetectionEvent> m_events;
    uint64_t m_eventCount = 0; // of the run, kept or not
    uint64_t m_version = 0;
};
