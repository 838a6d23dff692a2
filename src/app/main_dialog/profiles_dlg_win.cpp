// The main dialog's parameter files: the parameters shown saved as a profile, and a profile
// loaded into the controls and the sensitivity dialog. Nothing here talks to the module:
// Config or Confirm writes what was loaded.
#include "kova_tevo512_tool_dlg.h"

#include "app_document.h"
#include "dbg_output.h"
#include "file_dialog_win.h"
#include "path_code_page_win.h"
#include "profile_file.h"
#include "resource.h"
#include "resource_language.h"
#include "xlist_text.h"

#include <algorithm>
#include <string>

namespace {

// The system's file dialog for a profile, starting in the program's folder.
bool AskProfilePath(HWND owner, bool save, std::wstring& path) {
    FileDialogRequest request;
    request.save = save;
    request.filter = IDS_PROFILE_FILTER;
    request.folder = ProgramFolder();
    request.name = save ? L"parameters.xml" : nullptr;
    request.extension = L"xml";
    return AskFilePath(owner, request, path);
}

} // namespace

ParameterProfile CKOVATevo512ToolDlg::ProfileFromControls() {
    ParameterProfile profile;
    profile.gates = std::min({m_settings.GateCountMax, int(m_settings.MotionSensing.size()),
                              int(m_settings.MotionlessSensing.size())});
    BOOL ok = FALSE;
    profile.movingMaxGate = int(GetDlgItemInt(IDC_EDIT_MOTION_GATE_MAX, &ok, TRUE));
    if (!ok)
        profile.movingMaxGate = -1;
    profile.motionlessMaxGate = int(GetDlgItemInt(IDC_EDIT_MOTIONLESS_GATE_MAX, &ok, TRUE));
    if (!ok)
        profile.motionlessMaxGate = -1;
    profile.offTime = int(GetDlgItemInt(IDC_EDIT_OFF_TIME, &ok, TRUE));
    if (!ok)
        profile.offTime = -1;
    const size_t gates = size_t(std::max(profile.gates, 0));
    profile.moving.assign(m_settings.MotionSensing.begin(), m_settings.MotionSensing.begin() + long(gates));
    profile.motionless.assign(m_settings.MotionlessSensing.begin(),
                              m_settings.MotionlessSensing.begin() + long(gates));
    return profile;
}

void CKOVATevo512ToolDlg::OnSaveParameters() {
    const ParameterProfile profile = ProfileFromControls();
    std::string reason;
    if (!ValidateProfile(profile, reason)) {
        DbgOutputA(2, "Save parameters: %s\r\n", reason.c_str());
        ShowFailure(IDS_PROFILE_NOT_VALID);
        return;
    }
    std::wstring path;
    if (!AskProfilePath(m_hWnd, true, path))
        return;
    std::string narrow;
    if (!PathToNarrow(path, narrow) || !SaveProfileFile(narrow.c_str(), profile)) {
        ShowFailureText(xlist::FormatWithText(AfxLoadString(IDS_PROFILE_SAVE_FAILED), path));
        return;
    }
    DbgOutputA(2, "Parameters saved to %s\r\n", narrow.c_str());
    ShowSuccessText(xlist::FormatWithText(AfxLoadString(IDS_PROFILE_SAVED), path));
}

void CKOVATevo512ToolDlg::OnLoadParameters() {
    std::wstring path;
    if (!AskProfilePath(m_hWnd, false, path))
        return;
    std::string narrow, reason;
    ParameterProfile profile;
    if (!PathToNarrow(path, narrow) || !LoadProfileFile(narrow.c_str(), profile, reason)) {
        DbgOutputA(2, "Load parameters: %s: %s\r\n", narrow.c_str(), reason.c_str());
        ShowFailureText(xlist::FormatWithText(AfxLoadString(IDS_PROFILE_LOAD_FAILED), path));
        return;
    }
    // The tables keep their size while the reader may copy them: a profile fits them or is refused.
    if (profile.gates != ProfileFromControls().gates) {
        ShowFailureText(xlist::FormatWithInt(AfxLoadString(IDS_PROFILE_OTHER_GATES), profile.gates));
        return;
    }
    {
        CAutoBaseLock lock(m_sensitivityLock);
        std::copy(profile.moving.begin(), profile.moving.end(), m_settings.MotionSensing.begin());
        std::copy(profile.motionless.begin(), profile.motionless.end(), m_settings.MotionlessSensing.begin());
    }
    SetDlgItemInt(IDC_EDIT_MOTION_GATE_MAX, UINT(profile.movingMaxGate), TRUE);
    SetDlgItemInt(IDC_EDIT_MOTIONLESS_GATE_MAX, UINT(profile.motionlessMaxGate), TRUE);
    SetDlgItemInt(IDC_EDIT_OFF_TIME, UINT(profile.offTime), TRUE);
    LoadThresholdLine(m_motionLink, m_settings.MotionSensing, false);
    LoadThresholdLine(m_motionlessLink, m_settings.MotionlessSensing, false);
    DbgOutputA(2, "Parameters loaded from %s\r\n", narrow.c_str());
    OnSensitivities();
    ShowSuccessText(AfxLoadString(IDS_PROFILE_LOADED));
}
