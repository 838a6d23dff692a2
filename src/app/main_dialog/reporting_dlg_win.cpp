// The main dialog's Start/Stop button: a reporting run of the session shown live, with the
// capture file of each run.
#include "kova_tevo512_tool_dlg.h"

#include "app_document.h"
#include "command_run_win.h"
#include "dbg_output.h"
#include "file_helpers.h"
#include "ms_time.h"
#include "resource.h"
#include "resource_language.h"

#include <cstring>

void CKOVATevo512ToolDlg::OnStartStop() {
    if (!SessionFree())
        return;
    const SessionMode mode = m_session.Mode();
    if (mode == SessionMode::Reporting || mode == SessionMode::Replaying) {
        StopReportingShown();
        UpdateControlStates();
        return;
    }
    ControlsToSettings();
    const SessionResult started = StartReporting(m_settings.DebugMode != 0);
    if (!started.Ok())
        return;
    SetDlgItemText(IDC_BTN_START, AfxLoadString(IDS_STOP).c_str());
    UpdateControlStates();
    SaveSettings(AppConfigDocument(), m_settings, AppConfigPath().c_str());
    // Nothing answered on that port at that rate: a wrong port or baud rate would otherwise
    // look like a module with no one in front of it.
    if (started.code == RADAR_ERR_NO_ACK)
        ShowFailure(IDS_NO_ANSWER);
}

// The name is taken here, on the window's thread; the file is made by the session just before
// the reports flow, so a start that fails leaves no empty capture behind.
std::function<std::FILE*()> CKOVATevo512ToolDlg::CaptureFileOpener() {
    const std::string folder = LogFolder();
    char name[MAX_PATH];
    char path[MAX_PATH];
    m_runName.clear();
    m_runIsReplay = false;
    if (!GetFileNameByDateA(name, ".dat", "Tevo512Tool_", "", 0, 1, 0) ||
        !CombinePathNameA(path, folder.c_str(), name))
        path[0] = '\0';
    else
        m_runName.assign(name, std::strlen(name) - 4);
    const HWND window = m_hWnd;
    return [folder, file = std::string(path), window]() -> std::FILE* {
        RecursiveCreateDirectoryA(folder.c_str());
        std::FILE* capture = file.empty() ? nullptr : std::fopen(file.c_str(), "wb");
        if (capture == nullptr) {
            DbgOutputA(2, "No capture file: the Log folder cannot be written\r\n");
            ::PostMessageW(window, WM_STORAGE_NOTICE, WPARAM(StorageTrouble::LogFolder), 0);
        }
        return capture;
    };
}

// The run's record beside its capture: the same name, .csv. None without a capture.
std::function<std::FILE*()> CKOVATevo512ToolDlg::RecordFileOpener() {
    char path[MAX_PATH];
    m_runRecordPath.clear();
    if (m_runName.empty() || !CombinePathNameA(path, LogFolder().c_str(), (m_runName + ".csv").c_str()))
        return nullptr;
    m_runRecordPath = path;
    return [file = std::string(path)]() -> std::FILE* {
        std::FILE* record = std::fopen(file.c_str(), "wb");
        if (record == nullptr)
            DbgOutputA(2, "No record file: %s cannot be written\r\n", file.c_str());
        return record;
    };
}

SessionResult CKOVATevo512ToolDlg::StartReporting(bool engineering) {
    if (m_session.LinkNow() == LinkState::Lost)
        HandleLinkLost();
    if (m_session.LinkNow() != LinkState::Open)
        return SessionResult::Refuse(SessionRefusal::NotConnected);
    BeginRunShown();
    ReportingRequest request;
    request.engineering = engineering;
    // The reports still come if the kind is refused, of the kind the module was sending: the
    // log says why.
    request.startDespiteKindRefusal = true;
    request.handler = m_runHandler.get();
    request.openCapture = CaptureFileOpener();
    request.openRecord = RecordFileOpener();
    SessionResult result;
    {
        CommandRun run(m_session, m_hWnd);
        RunSessionStep([&] { result = m_session.StartReporting(run.Claim(), request); });
    }
    if (result.Ok()) {
        SetTimer(kLinkWatchTimer, kLinkWatchIntervalMs, nullptr);
        return result;
    }
    EndRunShown();
    // A module unplugged since the last exchange shows here first.
    if (m_session.LinkNow() == LinkState::Lost)
        HandleLinkLost();
    return result;
}

void CKOVATevo512ToolDlg::BeginRunShown(int speed) {
    ClearReportDisplay();
    if (speed > 1)
        m_runClock.RunFaster(MS_GetTime(), speed);
    else
        m_runClock.RunLive();
    m_handover.Reset();
    m_distanceSampled = false;
    m_lastDisplayTick = 0;
    m_decoder = std::make_unique<ReportDecoder>(CreateReportDecoder());
    m_detections = CreateDetectionMonitor();
    m_runHandler = std::make_unique<FrameHandlerPair>(*m_decoder, *m_detections);
}

void CKOVATevo512ToolDlg::ClearReportDisplay() {
    m_current.Reset();
    SetupCharts();
    ShowTargetState();
    m_sensitivitiesValid = 0;
    m_energyHistory.Reset();
}

void CKOVATevo512ToolDlg::StopReportingShown() {
    const SessionMode mode = m_session.Mode();
    if (mode != SessionMode::Reporting && mode != SessionMode::Replaying)
        return;
    StopReporting();
}

void CKOVATevo512ToolDlg::OnTimer(UINT_PTR id) {
    // A step running off this thread (its timers still come) says itself how it ended.
    if (id == kLinkWatchTimer && m_session.SequenceRunning())
        return;
    const SessionMode mode = m_session.Mode();
    const bool reportsFromModule =
        mode == SessionMode::Reporting || mode == SessionMode::CalibrationRecording;
    if (id == kCalibrationTimer)
        OnCalibrationTick();
    else if (id == kDisplayFrameTimer)
        ShowHandedOverReports();
    else if (id == kLinkWatchTimer && reportsFromModule && m_session.LinkNow() == LinkState::Lost)
        HandleLinkLost();
    else if (id == kLinkWatchTimer && m_session.TakeCaptureFailure())
        PostMessage(WM_STORAGE_NOTICE, WPARAM(StorageTrouble::CaptureWrite));
}

// The session stops its reader first, then the stream, then the file the reader writes into.
void CKOVATevo512ToolDlg::StopReporting() {
    const SessionMode mode = m_session.Mode();
    if (mode != SessionMode::Reporting && mode != SessionMode::Replaying)
        return;
    if (!m_session.StopReporting())
        PostMessage(WM_STORAGE_NOTICE, WPARAM(StorageTrouble::CaptureWrite));
    EndRunShown();
    if (mode == SessionMode::Replaying)
        EndReplay();
}

void CKOVATevo512ToolDlg::EndRunShown() {
    if (m_hWnd != nullptr) {
        KillTimer(kLinkWatchTimer);
        KillTimer(kDisplayFrameTimer);
        m_displayFrameTimerSet = false;
    }
    m_handover.Reset();
    // The last bytes go out at the close: a full disk may show only then.
    if (m_session.TakeCaptureFailure() && m_hWnd != nullptr)
        PostMessage(WM_STORAGE_NOTICE, WPARAM(StorageTrouble::CaptureWrite));
    m_sensitivitiesValid = 0;
    MSG pending;
    while (PeekMessageW(&pending, m_hWnd, WM_REPORT_MESSAGE, WM_REPORT_MESSAGE, PM_REMOVE)) {
    }
    // With the reports gone nobody is seen: the indicator, the radio buttons and the readout
    // say so alike (the reader has stopped, so the fields stay as set here).
    m_current.Reset();
    ShowTargetState();
    m_lastRunSamples = CopyDistanceSamples(m_samples);
    m_samples.Clear();
    m_runHandler.reset();
    m_decoder.reset();
    if (m_hWnd != nullptr)
        SetDlgItemText(IDC_BTN_START, AfxLoadString(IDS_START).c_str());
}
