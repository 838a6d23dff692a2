// The main dialog's window menu (the system menu, Alt+Space): the program's commands beyond
// the dialog's buttons, whose layout stays as it is, each with a key to choose it by.
#include "kova_tevo512_tool_dlg.h"

#include "paced_replay.h"
#include "resource.h"
#include "resource_language.h"

namespace {

struct WindowMenuCommand {
    UINT id, text;
};
constexpr WindowMenuCommand kCommands[] = {
    {IDM_EXPORT, IDS_MENU_EXPORT},
    {IDM_SAVE_PARAMETERS, IDS_MENU_SAVE_PARAMETERS},
    {IDM_LOAD_PARAMETERS, IDS_MENU_LOAD_PARAMETERS},
    {IDM_REPLAY, IDS_MENU_REPLAY},
    {IDM_REPLAY_FAST, IDS_MENU_REPLAY_FAST},
    {IDM_CALIBRATE, IDS_MENU_CALIBRATE},
    {IDM_DETECTIONS, IDS_MENU_DETECTIONS},
};

} // namespace

void CKOVATevo512ToolDlg::AddWindowMenuCommands() {
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (menu == nullptr)
        return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const WindowMenuCommand& command : kCommands)
        ::AppendMenuW(menu, MF_STRING, command.id, AfxLoadString(command.text).c_str());
}

void CKOVATevo512ToolDlg::OnSysCommand(UINT id, LPARAM) {
    // The low four bits are the system's own.
    switch (id & 0xFFF0) {
    case IDM_EXPORT:
        OnExport();
        return;
    case IDM_SAVE_PARAMETERS:
        OnSaveParameters();
        return;
    case IDM_LOAD_PARAMETERS:
        OnLoadParameters();
        return;
    case IDM_REPLAY:
        OnReplay(kReplayReportIntervalMs);
        return;
    case IDM_REPLAY_FAST:
        OnReplay(kReplayReportIntervalMs / 10);
        return;
    case IDM_CALIBRATE:
        OnCalibrate();
        return;
    case IDM_DETECTIONS:
        ShowDetections();
        return;
    default:
        Default();
    }
}
