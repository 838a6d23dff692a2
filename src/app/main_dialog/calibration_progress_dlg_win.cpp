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

void CCalibrationProgressDlg::ShowCentredOver(CWnd& owner) {
    RECT around{}, own{};
    ::GetWindowRect(owner.m_hWnd, &around);
    ::GetWindowRect(m_hWnd, &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    ::SetWindowPos(m_hWnd, nullptr, (around.left + around.right - width) / 2,
                   (around.top + around.bottom - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
}

void CCalibrationProgressDlg::OnCancel() {
    if (m_onCancel)
        m_onCancel();
}

void CCalibrationProgressDlg::OnClose() {
    OnCancel();
}
