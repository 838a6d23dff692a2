// The main dialog as the detections window's owner: a monitor for each run, the window shown
// beside this one, and the advice handed to the sensitivity dialog for review.
#include "kova_tevo512_tool_dlg.h"

#include "distance_statistics.h"
#include "resource.h"
#include "resource_language.h"
#include "run_record.h"
#include "xlist_text.h"

#include <algorithm>

std::shared_ptr<DetectionMonitor> CKOVATevo512ToolDlg::CreateDetectionMonitor() {
    DetectionThresholds thresholds;
    {
        CAutoBaseLock lock(m_sensitivityLock);
        thresholds.moving = m_settings.MotionSensing;
        thresholds.motionless = m_settings.MotionlessSensing;
    }
    thresholds.movingMaxGate = m_settings.MotionGateMax - 1; // the settings count from 1
    thresholds.motionlessMaxGate = m_settings.MotionlessGateMax - 1;
    RadarSession* session = &m_session;
    RunClock* clock = &m_runClock;
    // From the run's start (the clock's milliseconds wrap, their difference does not): a
    // replay's events show the time into the run.
    const uint32_t start = clock->Now();
    return std::make_shared<DetectionMonitor>(
        thresholds, [clock, start] { return int64_t(uint32_t(clock->Now() - start)); },
        // A replay has no time of day of its own: its events show the time into the run.
        [session] {
            return session->Mode() == SessionMode::Replaying ? std::string()
                                                             : FormatRecordTime(SystemRecordClock().Now());
        });
}

void CKOVATevo512ToolDlg::ShowDetections() {
    if (m_detectionsDialog.m_hWnd == nullptr && !m_detectionsDialog.Create(this, this))
        return;
    m_detectionsDialog.ShowBeside(*this);
}

std::shared_ptr<const DetectionMonitor> CKOVATevo512ToolDlg::RunDetections() {
    return m_detections;
}

int64_t CKOVATevo512ToolDlg::DetectionSpanMs() {
    return StatisticsSpanMs(m_settings.DistanceUnit, m_settings.DistanceCount);
}

void CKOVATevo512ToolDlg::AdviseFromDetections() {
    const DetectionAdvice advice = m_detections ? m_detections->Advice() : DetectionAdvice{};
    if (advice.gates.empty()) {
        ShowSuccessText(AfxLoadString(IDS_ADVICE_NOTHING));
        return;
    }
    // Reviewed as the calibration's proposal is, beside the highest energy each gate had: its
    // Confirm writes the table as any edit of it, Cancel drops it.
    m_session.EndReview();
    const int gates = std::min({std::max(m_settings.GateCountMax, 0), int(advice.proposed.moving.size()),
                                int(advice.proposed.motionless.size())});
    CSensingSettingDlg::Review shown;
    shown.title = AfxLoadString(IDS_ADVICE_TITLE);
    shown.summary = xlist::FormatWithInt(AfxLoadString(IDS_ADVICE_SUMMARY), advice.detections);
    shown.movingHeader = AfxLoadString(IDS_HEADER_MOVING_HIGHEST);
    shown.motionlessHeader = AfxLoadString(IDS_HEADER_MOTIONLESS_HIGHEST);
    shown.heldBySession = false;
    shown.movingMeasured.assign(size_t(std::max(gates, 0)), L"-");
    shown.motionlessMeasured.assign(size_t(std::max(gates, 0)), L"-");
    for (const GateAdvice& gate : advice.gates)
        if (gate.gate < gates)
            (gate.moving ? shown.movingMeasured : shown.motionlessMeasured)[size_t(gate.gate)] =
                std::to_wstring(gate.highest);
    CSensingSettingDlg& dialog = SensingDialog();
    dialog.FillReview(advice.proposed.moving.data(), advice.proposed.motionless.data(), gates, shown);
    dialog.ShowWindow(SW_SHOW);
    if (advice.movingFarthest >= 0 || advice.motionlessFarthest >= 0)
        ShowSuccessText(xlist::FormatWithInts(AfxLoadString(IDS_ADVICE_FARTHEST),
                                              {advice.movingFarthest, advice.motionlessFarthest}));
}
