// The window menu's empty-room calibration: the user leaves the room, the program counts down,
// records the module's engineering reports for a while, and opens the sensitivity dialog with
// thresholds just above the room's own noise for review. Nothing is written before Confirm.
#include "kova_tevo512_tool_dlg.h"

#include "calibration_review.h"
#include "command_run_win.h"
#include "empty_room_calibration.h"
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
    m_session.AddEnergies(moving, motionless);
}

void CKOVATevo512ToolDlg::OnCalibrate() {
    if (!SessionFree())
        return;
    if (m_session.LinkNow() == LinkState::Lost) {
        HandleLinkLost();
        return;
    }
    if (m_session.LinkNow() != LinkState::Open) {
        ShowFailure(IDS_CONNECT_FIRST);
        return;
    }
    if (m_session.Mode() == SessionMode::Reporting || m_session.Mode() == SessionMode::Replaying) {
        ShowFailure(IDS_STOP_REPORTING_FIRST);
        return;
    }
    const std::wstring ask =
        xlist::FormatWithInts(AfxLoadString(IDS_CALIBRATION_LEAVE_ROOM),
                              {m_settings.CalibrationCountdown, m_settings.CalibrationSeconds});
    int answer = IDCANCEL;
    {
        // A close asked for while the box is up comes once it is gone.
        CommandRun run(m_session, m_hWnd);
        if (!run)
            return;
        answer = MessageBox(ask.c_str(), AfxLoadString(IDS_PROMPT).c_str(), MB_OKCANCEL | MB_ICONINFORMATION);
    }
    if (answer != IDOK || !SessionFree() || m_session.LinkNow() != LinkState::Open)
        return;
    // The report kind to go back to.
    ControlsToSettings();
    if (m_calibrationDialog.m_hWnd == nullptr &&
        !m_calibrationDialog.Create(this, [this] { CancelCalibration(); }))
        return;
    CalibrationRequest request;
    request.countdownSeconds = m_settings.CalibrationCountdown;
    request.recordingSeconds = m_settings.CalibrationSeconds;
    request.margin = kCalibrationDefaultMargin;
    request.restoreEngineering = m_settings.DebugMode != 0;
    SessionResult begun;
    {
        // The module is read first: its gates and thresholds are what the proposal is judged with.
        CommandRun run(m_session, m_hWnd);
        if (!run)
            return;
        RunSessionStep([&] { begun = m_session.BeginCalibration(run.Claim(), request, ::GetTickCount()); });
        if (!begun.Ok()) {
            ReportCommandFailure(IDS_READ_CONFIG_FAILED);
            return;
        }
    }
    DbgOutputA(2, "Calibration: countdown %d s, recording %d s\r\n", m_settings.CalibrationCountdown,
               m_settings.CalibrationSeconds);
    // As under a modal box: the progress window's Cancel is the one way out meanwhile.
    EnableWindow(FALSE);
    OnCalibrationTick();
    const SessionMode mode = m_session.Mode();
    if (mode == SessionMode::CalibrationCountdown || mode == SessionMode::CalibrationRecording) {
        m_calibrationDialog.ShowCentredOver(*this);
        SetTimer(kCalibrationTimer, kCalibrationTickMs, nullptr);
    }
}

void CKOVATevo512ToolDlg::OnCalibrationTick() {
    // Starting or ending the recording runs off this thread while messages, this timer's among
    // them, still come.
    if (m_session.SequenceRunning())
        return;
    const SessionMode mode = m_session.Mode();
    if (mode != SessionMode::CalibrationCountdown && mode != SessionMode::CalibrationRecording)
        return;
    const DWORD now = ::GetTickCount();
    switch (m_session.CalibrationPhaseAt(now)) {
    case CalibrationPhase::Countdown:
        m_calibrationDialog.ShowStatus(xlist::FormatWithInt(AfxLoadString(IDS_CALIBRATION_COUNTDOWN),
                                                            m_session.CalibrationSecondsLeft(now)));
        return;
    case CalibrationPhase::Recording:
        if (mode == SessionMode::CalibrationCountdown) {
            BeginCalibrationRecording();
            return;
        }
        if (m_session.LinkNow() == LinkState::Lost) {
            HandleLinkLost();
            return;
        }
        m_calibrationDialog.ShowStatus(
            xlist::FormatWithInts(AfxLoadString(IDS_CALIBRATION_RECORDING),
                                  {m_session.CalibrationSecondsLeft(now), m_session.CalibrationReports()}));
        return;
    case CalibrationPhase::Done:
        FinishCalibration();
        return;
    }
}

// The reports run as Start runs them (capture file, live display), engineering reports
// switched on for the recording whatever the check box says.
void CKOVATevo512ToolDlg::BeginCalibrationRecording() {
    BeginRunShown();
    ReportingRequest request;
    request.engineering = true;
    request.handler = m_decoder.get();
    request.openCapture = CaptureFileOpener();
    request.openRecord = RecordFileOpener();
    SessionResult started;
    RunSessionStep([&] { started = m_session.StartCalibrationRecording(request, ::GetTickCount()); });
    if (!started.Ok()) {
        // Cut or refused on the way: the session has given the report kind back.
        EndRunShown();
        CloseCalibration();
        if (started.status == SessionStatus::Cancelled) {
            DbgOutputA(2, "Calibration cancelled\r\n");
            return;
        }
        DbgOutputA(2, "Calibration: the module did not take command 0x%04X (code 0x%04X)\r\n",
                   unsigned(started.failedCommand), unsigned(started.code));
        // A module that sends no engineering reports gives the recording nothing to count.
        if (m_session.LinkNow() == LinkState::Lost)
            HandleLinkLost();
        else
            ShowFailureText(
                xlist::FormatWithInts(AfxLoadString(IDS_CALIBRATION_TOO_FEW), {0, kCalibrationMinReports}));
        return;
    }
    SetTimer(kLinkWatchTimer, kLinkWatchIntervalMs, nullptr);
    SetDlgItemText(IDC_BTN_START, AfxLoadString(IDS_STOP).c_str());
    UpdateControlStates();
    OnCalibrationTick();
}

// The reader has stopped before the recording ends: it holds every report of the run's capture
// file.
void CKOVATevo512ToolDlg::FinishCalibration() {
    KillTimer(kCalibrationTimer);
    CalibrationReview review;
    SessionResult finished;
    RunSessionStep([&] { finished = m_session.FinishCalibration(review); });
    EndRunShown();
    CloseCalibration();
    const int reports = m_session.CalibrationRecorded().Reports();
    DbgOutputA(2, "Calibration: %d reports recorded\r\n", reports);
    if (finished.linkLost) {
        HandleLinkLost();
        return;
    }
    if (reports < kCalibrationMinReports) {
        CommandRun run(m_session, m_hWnd);
        ShowFailureText(
            xlist::FormatWithInts(AfxLoadString(IDS_CALIBRATION_TOO_FEW), {reports, kCalibrationMinReports}));
        return;
    }
    ShowCalibrationReview(review);
}

void CKOVATevo512ToolDlg::CancelCalibration() {
    const SessionMode mode = m_session.Mode();
    if (mode != SessionMode::CalibrationCountdown && mode != SessionMode::CalibrationRecording)
        return;
    // A step still running is cut there; it closes the calibration when it returns.
    if (m_session.SequenceRunning()) {
        m_session.Cancel();
        return;
    }
    KillTimer(kCalibrationTimer);
    RunSessionStep([&] { m_session.CancelCalibration(); });
    if (mode == SessionMode::CalibrationRecording)
        EndRunShown();
    CloseCalibration();
    DbgOutputA(2, "Calibration cancelled\r\n");
}

void CKOVATevo512ToolDlg::CloseCalibration() {
    KillTimer(kCalibrationTimer);
    if (m_calibrationDialog.m_hWnd != nullptr)
        m_calibrationDialog.ShowWindow(SW_HIDE);
    EnableWindow(TRUE);
    UpdateControlStates();
}

// The proposal goes into the sensitivity dialog, beside what was measured: a row for every gate
// the module has. Its Confirm writes the sensitivities only, its Cancel leaves everything as it
// was.
void CKOVATevo512ToolDlg::ShowCalibrationReview(const CalibrationReview& review) {
    DbgOutputA(2, "Calibration: %d of %d reports detected someone; with the proposal %d\r\n",
               review.detectionsNow, review.reports, review.detectionsProposed);
    CSensingSettingDlg::Review shown;
    shown.title = AfxLoadString(IDS_CALIBRATION_REVIEW_TITLE);
    shown.summary = xlist::FormatWithInts(AfxLoadString(IDS_CALIBRATION_SUMMARY),
                                          {review.reports, review.detectionsNow, review.detectionsProposed});
    shown.movingMeasured = review.movingMeasured;
    shown.motionlessMeasured = review.motionlessMeasured;
    CSensingSettingDlg& dialog = SensingDialog();
    dialog.FillReview(review.moving.data(), review.motionless.data(), int(review.moving.size()), shown);
    dialog.ShowWindow(SW_SHOW);
}

// The module's gates and thresholds become the window's, as after a Read: what was written,
// and where the write stopped, what the module kept.
void CKOVATevo512ToolDlg::ConfirmCalibrationReview(const std::vector<uint16_t>& moving,
                                                   const std::vector<uint16_t>& motionless) {
    CommandRun run(m_session, m_hWnd);
    if (!run)
        return;
    SessionResult written;
    RunSessionStep([&] { written = m_session.ConfirmCalibration(run.Claim(), moving, motionless); });
    if (const std::optional<ParameterReadResult> module = m_session.KnownParameters()) {
        {
            CAutoBaseLock lock(m_sensitivityLock);
            m_settings.GateCountMax = module->gateCount;
            m_settings.MotionSensing = module->movingSensitivity;
            m_settings.MotionlessSensing = module->motionlessSensitivity;
        }
        LoadThresholdLine(m_motionLink, m_settings.MotionSensing, true);
        LoadThresholdLine(m_motionlessLink, m_settings.MotionlessSensing, true);
        SetGateEditLimits();
    }
    if (!written.Ok())
        ReportCommandFailure(IDS_WRITE_CONFIG_FAILED);
    else
        ShowSuccess(IDS_WRITE_CONFIG_OK);
}
