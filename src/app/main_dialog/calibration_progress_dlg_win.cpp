#include "calibration_progress_dlg_win.h"

#include "resource.h"

#include <utility>

BEGIN_MESSAGE_MAP(CCalibrationProgressDlg, CDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CCalibrationProgressDlg::CCalibrationProgressDlg() : CDialog(IDD_CALIBRATION) {}

BOOL CCalibrationProgressDlg::Create(CWnd* owner, std::function<void()> onCancel) {
    m_onCancel = std::move(onCancel);
    return CDialog::Create(IDD_CALIBRATION, owner);
}

void CCalibrationProgressDlg::ShowStatus(const std::wstring& text) {
    // Set only when it changed: the timer asks several times a second.
    if (GetDlgItemText(IDC_STATIC_CALIBRATION_STATUS) != text)
        SetDlgItemText(IDC_STATIC_CALIBRATION_STATUS, text.c_str());
}

void CCalibrationProgressDlg::OnCancel() {
    if (m_onCancel)
        m_onCancel();
}

void CCalibrationProgressDlg::OnClose() {
    OnCancel();
}
