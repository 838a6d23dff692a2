#include "detection_feed.h"

#include "report_fields.h"

#include <algorithm>
#include <utility>

DetectionFeed::DetectionFeed(const DetectionThresholds& thresholds, Timing timing,
                             DetectionEventFinder::EventHandler onEvent)
    : m_timing(std::move(timing)), m_onEvent(std::move(onEvent)), m_advisor(thresholds),
      m_finder(thresholds, [this](const DetectionEvent& event) {
          m_advisor.Add(event);
          if (m_onEvent)
              m_onEvent(event);
      }) {}

void DetectionFeed::OnReportFrame(bool engineering, const uint8_t* data, size_t size) {
    int32_t fields[kReportFieldCount] = {};
    if (ParseReportFields(data, size, fields) < kReportFieldCount)
        return; // a short report says nothing whole
    EventReport report;
    report.state = int(fields[0]);
    report.distanceCm = int(fields[5]);
    report.hasEnergies = engineering && ParseReportEnergies(data, size, report.moving, report.motionless);
    if (report.hasEnergies)
        m_gates = std::max({m_gates, int(report.moving.size()), int(report.motionless.size())});
    if (m_timing)
        m_timing(m_offset, report.timeMs, report.stamp);
    ++m_reports;
    if (m_onReport)
        m_onReport(report);
    m_finder.Add(report);
    m_advisor.Add(report);
}
