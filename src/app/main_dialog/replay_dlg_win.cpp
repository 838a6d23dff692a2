// The main dialog's replay of a capture file: its bytes go through the reader and decoder
// into the display at the pace they were recorded, with no port open. Stop ends it early.
#include "kova_tevo512_tool_dlg.h"

#include "app_document.h"
#include "command_run_win.h"
#include "dbg_output.h"
#include "file_dialog_win.h"
#include "file_helpers.h"
#include "paced_replay.h"
#include "record_schedule.h"
#include "path_code_page_win.h"
#include "resource.h"
#include "resource_language.h"
#include "run_record.h"
#include "xlist_text.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The capture, open for reading as it plays; null when it cannot be read.
std::shared_ptr<std::FILE> OpenCapture(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    return file != nullptr ? std::shared_ptr<std::FILE>(file, &std::fclose) : nullptr;
}

// Its first kCaptureProbeBytes, which decide whether it is a capture at all.
bool ReadProbe(std::FILE* file, std::vector<uint8_t>& bytes) {
    bytes.resize(kCaptureProbeBytes);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    const bool read = std::ferror(file) == 0;
    std::rewind(file);
    return read;
}

std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace

void CKOVATevo512ToolDlg::OnReplay(int intervalMs) {
    if (!SessionFree())
        return;
    if (m_session.Mode() == SessionMode::Reporting || m_session.Mode() == SessionMode::Replaying) {
        ShowFailure(IDS_STOP_REPORTING_FIRST);
        return;
    }
    FileDialogRequest request;
    request.filter = IDS_REPLAY_FILTER;
    request.folder = LogFolder();
    request.extension = L"dat";
    std::wstring path;
    if (!AskFilePath(m_hWnd, request, path))
        return;
    std::string narrow;
    std::shared_ptr<std::FILE> capture;
    std::vector<uint8_t> probe;
    if (!PathToNarrow(path, narrow) || !(capture = OpenCapture(narrow)) || !ReadProbe(capture.get(), probe)) {
        ShowFailureText(xlist::FormatWithText(AfxLoadString(IDS_REPLAY_READ_FAILED), path));
        return;
    }
    if (!LooksLikeCapture(probe.data(), probe.size())) {
        DbgOutputA(2, "Replay refused: %s holds no report frame in its first 64 KiB\r\n", narrow.c_str());
        ShowFailureText(xlist::FormatWithText(AfxLoadString(IDS_REPLAY_NOT_CAPTURE), path));
        return;
    }

    const std::wstring name = FileNameOf(path);
    const size_t dot = name.rfind(L'.');
    CommandRun run(m_session, m_hWnd);
    if (!run)
        return;
    PathToNarrow(dot == std::wstring::npos ? name : name.substr(0, dot), m_runName);
    m_runIsReplay = true;
    m_runRecordPath = RecordPathFor(narrow);
    const int speed = kReplayReportIntervalMs / std::max(intervalMs, 1);
    BeginRunShown(speed);
    const WPARAM number = ++m_replayNumber;
    DbgOutputA(2, "Replay of %s started\r\n", narrow.c_str());
    const HWND window = m_hWnd;
    m_session.StartReplay(
        run.Claim(),
        // Read as it plays, on the reader's thread: a file of any size opens at once. With the
        // run's record beside it, at the recorded times.
        [&capture, &narrow, intervalMs, speed](std::atomic<int>& stop) {
            auto source = std::make_unique<PacedReplaySource>(
                [file = capture](uint8_t* buffer, size_t size) {
                    return std::fread(buffer, 1, size, file.get());
                },
                intervalMs, stop);
            if (std::shared_ptr<std::FILE> record = OpenCapture(RecordPathFor(narrow))) {
                auto schedule = std::make_shared<RecordSchedule>(LinesOf(record));
                source->KeepRecordedTimes([schedule](uint64_t offset) { return schedule->At(offset); },
                                          speed);
            }
            return source;
        },
        *m_runHandler,
        // At the end of the capture the dialog ends the run as Stop would; after a Stop the
        // message finds that replay gone and is ignored.
        [window, number] { ::PostMessageW(window, WM_REPLAY_ENDED, number, 0); });
    SetDlgItemText(IDC_BTN_START, AfxLoadString(IDS_STOP).c_str());
    UpdateControlStates();
    m_titleBeforeReplay = GetWindowText();
    SetWindowText(
        (m_titleBeforeReplay + xlist::FormatWithText(AfxLoadString(IDS_REPLAY_TITLE), name)).c_str());
}

LRESULT CKOVATevo512ToolDlg::OnReplayEnded(WPARAM number, LPARAM) {
    if (m_session.Mode() != SessionMode::Replaying || number != m_replayNumber)
        return 0;
    // The last reports handed over are shown before the run ends.
    ShowHandedOverReports();
    StopReportingShown();
    UpdateControlStates();
    return 0;
}

void CKOVATevo512ToolDlg::EndReplay() {
    DbgOutputA(2, "Replay ended\r\n");
    if (m_hWnd != nullptr)
        SetWindowText(m_titleBeforeReplay.c_str());
}
