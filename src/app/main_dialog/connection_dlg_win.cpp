// The main dialog's port list and its Connect/Disconnect button.
#include "kova_tevo512_tool_dlg.h"

#include "KOVA_DataProcess.h"
#include "app_document.h"
#include "off_thread_call.h"
#include "command_run_win.h"
#include "dbg_output.h"
#include "port_names.h"
#include "resource.h"
#include "resource_language.h"
#include "serial_enum.h"

void CKOVATevo512ToolDlg::OnRefreshPorts() {
    SendDlgItemMessage(IDC_COMBO_PORT, CB_RESETCONTENT);
    CPtrListCtrl names;
    EnumSerialPortNameW(&names);
    for (int i = 0; i < names.GetCount(); ++i) {
        const auto* name = static_cast<const wchar_t*>(names.GetAt(i));
        LRESULT index = SendDlgItemMessage(IDC_COMBO_PORT, CB_ADDSTRING, 0, LPARAM(name));
        if (index >= 0)
            SendDlgItemMessage(IDC_COMBO_PORT, CB_SETITEMDATA, WPARAM(index),
                               LPARAM(PortNumberFromName(name)));
    }
    FreeSerialPortNameA(&names);
    SendDlgItemMessage(IDC_COMBO_PORT, CB_SETCURSEL, 0);
}

void CKOVATevo512ToolDlg::OnConnect() {
    if (!SessionFree())
        return;
    StopReportingShown();
    ControlsToSettings();
    // A link the library found lost (the adapter was unplugged) is still the one the button
    // offers to close: the click disconnects rather than opening the port again.
    if (m_session.LinkNow() != LinkState::Closed) {
        CloseLink();
    } else {
        const LRESULT selected = SendDlgItemMessage(IDC_COMBO_PORT, CB_GETCURSEL);
        const LRESULT port =
            selected >= 0 ? SendDlgItemMessage(IDC_COMBO_PORT, CB_GETITEMDATA, WPARAM(selected)) : -1;
        if (selected < 0 || port == -1 || port == CB_ERR) {
            UpdateControlStates();
            ShowFailure(IDS_NO_DEVICE);
        } else if (!m_session.OpenPortNumber(int(port), BaudRateToOpen())) {
            // The caption, the control states and the file stay as they were.
            ShowFailure(IDS_OPEN_DEVICE_FAILED);
            return;
        } else {
            SetDlgItemText(IDC_BTN_CONNECT, AfxLoadString(IDS_DISCONNECT).c_str());
            CommandRun run(m_session, m_hWnd);
            m_session.ReadVersion(run.Claim(), m_version);
        }
    }
    UpdateControlStates();
    ShowTargetState();
    SaveSettings(AppConfigDocument(), m_settings, AppConfigPath().c_str());
}

// A calibration ends with the link (the session gives the report kind back where the line
// still answers), its window with it.
void CKOVATevo512ToolDlg::CloseLink() {
    const SessionMode mode = m_session.Mode();
    m_session.Close();
    if (mode == SessionMode::CalibrationRecording)
        EndRunShown();
    if (mode == SessionMode::CalibrationCountdown || mode == SessionMode::CalibrationRecording)
        CloseCalibration();
    SetDlgItemText(IDC_BTN_CONNECT, AfxLoadString(IDS_CONNECT).c_str());
    m_version = "Unknown";
}

void CKOVATevo512ToolDlg::HandleLinkLost() {
    if (m_session.LinkNow() == LinkState::Closed)
        return;
    const SessionMode mode = m_session.Mode();
    const bool wasReporting = mode == SessionMode::Reporting || mode == SessionMode::CalibrationRecording;
    StopReportingShown();
    // A calibration recording from the module ends with it, before the box says why.
    CloseLink();
    DbgOutputA(2, "Serial link lost%s: the port was closed\r\n", wasReporting ? " while reporting" : "");
    UpdateControlStates();
    ShowTargetState();
    ShowFailure(IDS_LINK_LOST);
}

void CKOVATevo512ToolDlg::ReportCommandFailure(UINT text) {
    if (m_session.LinkNow() == LinkState::Lost)
        HandleLinkLost();
    else
        ShowFailure(text);
}

bool CKOVATevo512ToolDlg::SessionFree() {
    const SessionMode mode = m_session.Mode();
    return !m_session.SequenceRunning() && mode != SessionMode::Command &&
           mode != SessionMode::CalibrationCountdown && mode != SessionMode::CalibrationRecording;
}

bool CKOVATevo512ToolDlg::MayTalkToModule() {
    if (!SessionFree())
        return false;
    const SessionMode mode = m_session.Mode();
    if (mode == SessionMode::Reporting || mode == SessionMode::Replaying) {
        ShowFailure(IDS_STOP_REPORTING_FIRST);
        return false;
    }
    return true;
}

void CKOVATevo512ToolDlg::RunSessionStep(const std::function<void()>& step) {
    RunOffThisThread(m_hWnd, step);
    if (m_session.Mode() != SessionMode::Command && m_session.TakeCloseRequest())
        PostMessage(WM_CLOSE);
}

// The edit's baud rate as typed: text that is not a number opens nothing (the library refuses
// 0), while the settings keep the last good value for the file.
int CKOVATevo512ToolDlg::BaudRateToOpen() {
    BOOL number = FALSE;
    int baudRate = int(GetDlgItemInt(IDC_EDIT_BAUD_RATE, &number, TRUE));
    return number ? baudRate : 0;
}

void CKOVATevo512ToolDlg::ShowFailure(UINT text) {
    ShowFailureText(AfxLoadString(text));
}

void CKOVATevo512ToolDlg::ShowFailureText(const std::wstring& text) {
    MessageBox(text.c_str(), AfxLoadString(IDS_ERROR).c_str(), MB_ICONERROR | MB_TOPMOST);
}

void CKOVATevo512ToolDlg::ShowSuccess(UINT text) {
    ShowSuccessText(AfxLoadString(text));
}

void CKOVATevo512ToolDlg::ShowSuccessText(const std::wstring& text) {
    MessageBox(text.c_str(), AfxLoadString(IDS_PROMPT).c_str(), MB_ICONINFORMATION);
}
