// The window menu's empty-room calibration: the user leaves the room, the program counts down,
// records the module's engineering reports for a while, and opens the sensitivity dialog with
// thresholds just above the room's own noise for review. Nothing is written before Confirm.
#include "kova_tevo512_tool_dlg.h"

#include "calibration_review.h"
#include "command_mode.h"
#include "dbg_output.h"
#include "resource.h"
#include "resource_language.h"
#include "xlist_text.h"

#include <algorithm>
#include <string>

namespace {

constexpr UINT kCalibrationTickMs = 200;

} // namespace

void CKOVATevo512ToolDlg::OnEnergies(const std::vector<uint16_t>& moving,
                                     const std::vector<uint16_t>& motionless) {
    m_calibration.Add(moving, motionless);
}

void CKOVATevo512ToolDlg::OnCalibrate() {
    if (m_commandRunning || m_calibrating)
        return;
    if (CurrentLinkState() == LinkState::Lost) {
        HandleLinkLost();
        return;
    }
    if (m_link != LinkState::Open) {
        ShowFailure(IDS_CONNECT_FIRST);
        return;
    }
    if (m_reporting) {
        ShowFailure(IDS_STOP_REPORTING_FIRST);
        return;
    }
    const std::wstring ask =
        xlist::FormatWithInts(AfxLoadString(IDS_CALIBRATION_LEAVE_ROOM),
                              {m_settings.CalibrationCountdown, m_settings.CalibrationSeconds});
    int answer = IDCANCEL;
    {
        // A close asked for while the box is up comes once it is gone.
        CommandRun run(m_commandRunning, m_closeAsked, m_hWnd);
        answer = MessageBox(ask.c_str(), AfxLoadString(IDS_PROMPT).c_str(), MB_OKCANCEL | MB_ICONINFORMATION);
    }
    if (answer != IDOK)
        return;
    if (m_link != LinkState::Open || m_reporting || m_commandRunning)
        return;
    // The report kind to go back to, and the farthest gates the proposal is judged with.
    ControlsToSettings();
    if (m_calibrationDialog.m_hWnd == nullptr &&
        !m_calibrationDialog.Create(this, [this] { CancelCalibration(); }))
        return;
    m_calibrating = true;
    m_calibrationRecording = false;
    m_calibrationSchedule =
        CalibrationSchedule(m_settings.CalibrationCountdown, m_settings.CalibrationSeconds);
    m_calibrationSchedule.Start(::GetTickCount());
    DbgOutputA(2, "Calibration: countdown %d s, recording %d s\r\n", m_settings.CalibrationCountdown,
               m_settings.CalibrationSeconds);
    // As under a modal box: the progress window's Cancel is the one way out meanwhile.
    EnableWindow(FALSE);
    OnCalibrationTick();
    if (m_calibrating) {
        m_calibrationDialog.ShowCentredOver(*this);
        SetTimer(kCalibrationTimer, kCalibrationTickMs, nullptr);
    }
}

void CKOVATevo512ToolDlg::OnCalibrationTick() {
    // Starting or ending the recording runs off this thread while messages, this timer's among
    // them, still come.
    if (!m_calibrating || m_calibrationBusy)
        return;
    const DWORD now = ::GetTickCount();
    switch (m_calibrationSchedule.Phase(now)) {
    case CalibrationPhase::Countdown:
        m_calibrationDialog.ShowStatus(xlist::FormatWithInt(AfxLoadString(IDS_CALIBRATION_COUNTDOWN),
                                                            m_calibrationSchedule.SecondsLeft(now)));
        return;
    case CalibrationPhase::Recording:
        if (!m_calibrationRecording) {
            BeginCalibrationRecording();
            return;
        }
        // The link was lost and reporting ended with it: nothing is left to restore.
        if (!m_reporting) {
            DbgOutputA(2, "Calibration: reporting ended before the recording did\r\n");
            CloseCalibration();
            return;
        }
        m_calibrationDialog.ShowStatus(
            xlist::FormatWithInts(AfxLoadString(IDS_CALIBRATION_RECORDING),
                                  {m_calibrationSchedule.SecondsLeft(now), m_calibration.Reports()}));
        return;
    case CalibrationPhase::Done:
        FinishCalibration();
        return;
    }
}

// The reports run as Start runs them (capture file, live display), engineering reports
// switched on for the recording whatever the check box says.
void CKOVATevo512ToolDlg::BeginCalibrationRecording() {
    m_calibrationBusy = true;
    m_calibration.Begin();
    const int started = StartReporting(true);
    m_calibrationBusy = false;
    if (!started) {
        m_calibration.End();
        CloseCalibration();
        return;
    }
    m_calibrationRecording = true;
    SetDlgItemText(IDC_BTN_START, AfxLoadString(IDS_STOP).c_str());
    UpdateControlStates();
    m_calibrationSchedule.BeginRecording(::GetTickCount());
    OnCalibrationTick();
}

void CKOVATevo512ToolDlg::EndCalibrationReporting() {
    m_calibrationBusy = true;
    if (m_reporting) {
        StopReportingShown();
        SendReportKind(m_settings.DebugMode != 0);
    }
    m_calibrationBusy = false;
}

void CKOVATevo512ToolDlg::FinishCalibration() {
    KillTimer(kCalibrationTimer);
    // The reader has stopped before the recording ends: it holds every report of the run's
    // capture file.
    EndCalibrationReporting();
    const CalibrationRecording recording = m_calibration.End();
    CloseCalibration();
    DbgOutputA(2, "Calibration: %d reports recorded\r\n", recording.Reports());
    if (recording.Reports() < kCalibrationMinReports) {
        CommandRun run(m_commandRunning, m_closeAsked, m_hWnd);
        ShowFailureText(xlist::FormatWithInts(AfxLoadString(IDS_CALIBRATION_TOO_FEW),
                                              {recording.Reports(), kCalibrationMinReports}));
        return;
    }
    ShowCalibrationReview(recording);
}

void CKOVATevo512ToolDlg::CancelCalibration() {
    if (!m_calibrating || m_calibrationBusy)
        return;
    KillTimer(kCalibrationTimer);
    EndCalibrationReporting();
    m_calibration.End();
    CloseCalibration();
    DbgOutputA(2, "Calibration cancelled\r\n");
}

void CKOVATevo512ToolDlg::CloseCalibration() {
    KillTimer(kCalibrationTimer);
    m_calibrating = false;
    m_calibrationRecording = false;
    if (m_calibrationDialog.m_hWnd != nullptr)
        m_calibrationDialog.ShowWindow(SW_HIDE);
    EnableWindow(TRUE);
    UpdateControlStates();
}

// The proposal goes into the sensitivity dialog, beside what was measured; its Confirm writes
// it as any other edit of the table, its Cancel leaves everything as it was.
void CKOVATevo512ToolDlg::ShowCalibrationReview(const CalibrationRecording& recording) {
    const int gates = std::min({std::max(m_settings.GateCountMax, 0), int(m_settings.MotionSensing.size()),
                                int(m_settings.MotionlessSensing.size())});
    const DetectionThresholds current{m_settings.MotionSensing, m_settings.MotionlessSensing,
                                      m_settings.MotionGateMax - 1, m_settings.MotionlessGateMax - 1};
    const CalibrationReview review = ReviewCalibration(recording, kCalibrationDefaultMargin, current, gates);
    DbgOutputA(2, "Calibration: %d of %d reports detected someone; with the proposal %d\r\n",
               review.detectionsNow, review.reports, review.detectionsProposed);
    CSensingSettingDlg::Review shown;
    shown.title = AfxLoadString(IDS_CALIBRATION_REVIEW_TITLE);
    shown.summary = xlist::FormatWithInts(AfxLoadString(IDS_CALIBRATION_SUMMARY),
                                          {review.reports, review.detectionsNow, review.detectionsProposed});
    shown.movingMeasured = review.movingMeasured;
    shown.motionlessMeasured = review.motionlessMeasured;
    m_sensingDialog.FillReview(review.moving.data(), review.motionless.data(), gates, shown);
    m_sensingDialog.ShowWindow(SW_SHOW);
}
