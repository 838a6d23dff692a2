// The small window that says what an empty-room calibration is doing (the countdown, then the
// recording) and offers Cancel. Modeless and owned by the main dialog, which disables itself
// meanwhile; made once, then shown and hidden.
#pragma once

#include "framework.h"

#include <functional>
#include <string>

class CCalibrationProgressDlg : public CDialog {
public:
    CCalibrationProgressDlg();

    // Creates the hidden window; `onCancel` runs when the user cancels (Cancel, Escape, close).
    BOOL Create(CWnd* owner, std::function<void()> onCancel);
    void ShowStatus(const std::wstring& text);
    // Shows the window in the middle of `owner`, where the user is looking.
    void ShowCentredOver(CWnd& owner);

protected:
    void OnCancel() override;
    void OnOK() override {} // Enter does not cancel a calibration by accident
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    std::function<void()> m_onCancel;
};
