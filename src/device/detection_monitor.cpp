#include "detection_monitor.h"

#include <algorithm>
#include <utility>

DetectionMonitor::DetectionMonitor(const DetectionThresholds& thresholds, std::function<int64_t()> clockMs,
                                   std::function<std::string()> stamp, size_t keptReports, size_t keptEvents)
    : m_thresholds(thresholds), m_clockMs(std::move(clockMs)), m_stamp(std::move(stamp)),
      m_keptReports(std::max<size_t>(keptReports, 1)), m_keptEvents(std::max<size_t>(keptEvents, 1)),
      m_feed(
          thresholds,
          [this](uint64_t, int64_t& timeMs, std::string& shown) {
              timeMs = m_clockMs ? m_clockMs() : 0;
              shown = m_stamp ? m_stamp() : std::string();
          },
          [this](const DetectionEvent& event) {
              // Under m_lock already: OnReportFrame holds it while the feed runs.
              m_events.push_back(event);
              ++m_eventCount;
              if (m_events.size() > m_keptEvents)
                  m_events.pop_front();
          }) {
    m_feed.SetReportHandler([this](const EventReport& report) {
        m_history.push_back({report.timeMs, report.hasEnergies, report.moving, report.motionless});
        if (m_history.size() > m_keptReports)
            m_history.pop_front();
    });
}

void DetectionMonitor::OnFrameStart(uint64_t offset) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_feed.OnFrameStart(offset);
}

void DetectionMonitor::OnReportFrame(bool engineering, const uint8_t* data, size_t size) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_feed.OnReportFrame(engineering, data, size);
    ++m_version;
}

uint64_t DetectionMonitor::Version() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_version;
}

uint64_t DetectionMonitor::Reports() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_feed.Reports();
}

std::vector<EnergyColumn> DetectionMonitor::History(int64_t sinceMs) const {
    std::lock_guard<std::mutex> hold(m_lock);
    auto first = std::lower_bound(m_history.begin(), m_history.end(), sinceMs,
                                  [](const EnergyColumn& column, int64_t ms) { return column.timeMs < ms; });
    return std::vector<EnergyColumn>(first, m_history.end());
}

int64_t DetectionMonitor::NewestMs() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_history.empty() ? 0 : m_history.back().timeMs;
}

std::vector<DetectionEvent> DetectionMonitor::Events(uint64_t first, uint64_t& total) const {
    std::lock_guard<std::mutex> hold(m_lock);
    total = m_eventCount;
    const uint64_t oldestKept = m_eventCount - m_events.size();
    const uint64_t from = std::max(first, oldestKept);
    if (from >= m_eventCount)
        return {};
    return std::vector<DetectionEvent>(m_events.begin() + std::ptrdiff_t(from - oldestKept), m_events.end());
}

DetectionAdvice DetectionMonitor::Advice() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_feed.Advisor().Advice();
}
