#include "detections_dlg_win.h"

#include "heat_map.h"
#include "resource.h"
#include "resource_language.h"
#include "xlist_text.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT_PTR kRefreshTimer = 0x4454;
constexpr UINT kRefreshMs = 250;
constexpr int kColumnWidths[] = {95, 55, 120, 60, 240};

const wchar_t* const kNoText = L"";

std::wstring KindText(int state) {
    switch (state & kStateBoth) {
    case kStateMoving:
        return AfxLoadString(IDS_KIND_MOVING);
    case kStateMotionless:
        return AfxLoadString(IDS_KIND_MOTIONLESS);
    case kStateBoth:
        return AfxLoadString(IDS_KIND_BOTH);
    default:
        return kNoText;
    }
}

// "17:45:01.123" of the record's time, or seconds into the run when there is none (a replay).
std::wstring TimeText(const DetectionEvent& event) {
    wchar_t text[32];
    if (event.stamp.size() >= 23) {
        const std::string clock = event.stamp.substr(11, 12);
        return std::wstring(clock.begin(), clock.end());
    }
    std::swprintf(text, 32, L"+%.1f s", double(event.timeMs) / 1000.0);
    return text;
}

// The event format's first "%s" is the event, the second its kind.
std::wstring EventText(const std::wstring& event, const std::wstring& kind) {
    const std::wstring format = AfxLoadString(IDS_DETECTION_EVENT_FORMAT);
    const size_t first = format.find(L"%s");
    if (first == std::wstring::npos)
        return event + L" " + kind;
    return format.substr(0, first) + event + xlist::FormatWithText(format.substr(first + 2), kind);
}

std::wstring Seconds(int64_t ms) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.1f s", double(ms) / 1000.0);
    return ms >= 0 ? text : kNoText;
}

} // namespace

BEGIN_MESSAGE_MAP(CDetectionsDlg, CDialog)
ON_WM_CLOSE()
ON_WM_TIMER()
ON_MESSAGE(WM_DRAWITEM, &CDetectionsDlg::OnDrawItem)
ON_BN_CLICKED(IDC_BTN_ADVISE, &CDetectionsDlg::OnAdvise)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST_DETECTIONS, &CDetectionsDlg::OnEventChosen)
END_MESSAGE_MAP()

CDetectionsDlg::CDetectionsDlg() : CDialog(IDD_DETECTIONS) {}

BOOL CDetectionsDlg::Create(CWnd* owner, IDetectionsOwner* source) {
    m_source = source;
    return CDialog::Create(IDD_DETECTIONS, owner);
}

BOOL CDetectionsDlg::OnInitDialog() {
    const HWND list = ::GetDlgItem(m_hWnd, IDC_LIST_DETECTIONS);
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    std::wstring headings = AfxLoadString(IDS_DETECTIONS_COLUMNS);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column) {
        const size_t bar = headings.find(L'|');
        std::wstring heading = headings.substr(0, bar);
        headings = bar == std::wstring::npos ? std::wstring() : headings.substr(bar + 1);
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        item.pszText = heading.data();
        item.cx = kColumnWidths[column];
        item.iSubItem = column;
        ::SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(column), LPARAM(&item));
    }
    return TRUE;
}

void CDetectionsDlg::ShowBeside(CWnd& owner) {
    RECT around{}, own{}, screen{};
    ::GetWindowRect(owner.m_hWnd, &around);
    ::GetWindowRect(m_hWnd, &own);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    const int width = own.right - own.left, height = own.bottom - own.top;
    const int left =
        std::clamp<int>(around.right, int(screen.left), std::max<int>(screen.right - width, screen.left));
    const int top =
        std::clamp<int>(around.top, int(screen.top), std::max<int>(screen.bottom - height, screen.top));
    ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(SW_SHOW);
    Refresh();
    SetTimer(kRefreshTimer, kRefreshMs, nullptr);
}

void CDetectionsDlg::OnCancel() {
    KillTimer(kRefreshTimer);
    ShowWindow(SW_HIDE);
}

void CDetectionsDlg::OnClose() {
    OnCancel();
}

void CDetectionsDlg::OnTimer(UINT_PTR id) {
    if (id == kRefreshTimer)
        Refresh();
}

void CDetectionsDlg::StartOver() {
    ::SendDlgItemMessageW(m_hWnd, IDC_LIST_DETECTIONS, LVM_DELETEALLITEMS, 0, 0);
    m_eventTimes.clear();
    m_shownEvents = 0;
    m_shownVersion = UINT64_MAX;
    m_markMs = -1;
}

void CDetectionsDlg::Refresh() {
    if (m_source == nullptr)
        return;
    std::shared_ptr<const DetectionMonitor> monitor = m_source->RunDetections();
    if (monitor != m_monitor) {
        m_monitor = std::move(monitor);
        StartOver();
    }
    const uint64_t version = m_monitor ? m_monitor->Version() : 0;
    if (version == m_shownVersion)
        return;
    m_shownVersion = version;
    AddEvents();
    PaintHeatMaps();
}

std::wstring CDetectionsDlg::CauseText(const DetectionEvent& event) const {
    switch (event.finding) {
    case CauseFinding::kNoGateOver:
        return AfxLoadString(IDS_CAUSE_NONE_OVER);
    case CauseFinding::kNoEnergies:
        return AfxLoadString(IDS_CAUSE_NO_ENERGIES);
    case CauseFinding::kNotDetecting:
        return kNoText;
    case CauseFinding::kGatesOver:
        break;
    }
    const std::wstring format = AfxLoadString(IDS_CAUSE_FORMAT);
    std::wstring text;
    for (const DetectionCause& cause : event.causes) {
        if (!text.empty())
            text += L"; ";
        text += xlist::FormatWithInts(
            xlist::FormatWithText(format, KindText(cause.moving ? kStateMoving : kStateMotionless)),
            {cause.gate, cause.energy, cause.threshold, cause.Margin()});
    }
    return text;
}

void CDetectionsDlg::AddEvents() {
    const HWND list = ::GetDlgItem(m_hWnd, IDC_LIST_DETECTIONS);
    uint64_t total = 0, detections = 0;
    const std::vector<DetectionEvent> events =
        m_monitor ? m_monitor->Events(m_shownEvents, total) : std::vector<DetectionEvent>{};
    for (const DetectionEvent& event : events) {
        const UINT name = event.kind == DetectionEventKind::kStart    ? IDS_DETECTION_START
                          : event.kind == DetectionEventKind::kChange ? IDS_DETECTION_CHANGE
                                                                      : IDS_DETECTION_END;
        std::wstring what = AfxLoadString(name);
        if (event.state != kStateNoOne) // "Detected: moving", each language with its own colon
            what = EventText(what, KindText(event.state));
        wchar_t distance[16];
        std::swprintf(distance, 16, L"%d cm", event.distanceCm);
        const std::wstring cells[] = {TimeText(event), Seconds(event.durationMs), what,
                                      event.state != kStateNoOne ? distance : kNoText, CauseText(event)};
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = int(m_eventTimes.size());
        item.pszText = const_cast<wchar_t*>(cells[0].c_str());
        const int row = int(::SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item)));
        for (int column = 1; column < int(std::size(cells)); ++column) {
            LVITEMW cell{};
            cell.iSubItem = column;
            cell.pszText = const_cast<wchar_t*>(cells[column].c_str());
            ::SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(row), LPARAM(&cell));
        }
        m_eventTimes.push_back(event.timeMs);
    }
    // The newest row in sight, scrolling only once the rows fill the list (a list not laid
    // out yet counts none a page).
    const LRESULT perPage = ::SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
    if (!events.empty() && perPage > 0 && m_eventTimes.size() > size_t(perPage))
        ::SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(m_eventTimes.size() - 1), FALSE);
    m_shownEvents = total;
    const DetectionAdvice advice = m_monitor ? m_monitor->Advice() : DetectionAdvice{};
    detections = uint64_t(advice.detections);
    const int64_t spanSeconds = m_source->DetectionSpanMs() / 1000;
    const uint64_t reports = m_monitor ? m_monitor->Reports() : 0;
    SetDlgItemText(IDC_STATIC_DETECTIONS_SUMMARY,
                   xlist::FormatWithInts(AfxLoadString(IDS_DETECTIONS_SUMMARY),
                                         {(long long)detections, (long long)reports, (long long)spanSeconds})
                       .c_str());
}

void CDetectionsDlg::PaintHeatMaps() {
    const int64_t span = m_source->DetectionSpanMs();
    const int64_t end = m_monitor ? m_monitor->NewestMs() : 0;
    const std::vector<EnergyColumn> history =
        m_monitor ? m_monitor->History(end - span) : std::vector<EnergyColumn>{};
    const DetectionThresholds thresholds = m_monitor ? m_monitor->Thresholds() : DetectionThresholds{};
    int gates = 0;
    for (const EnergyColumn& column : history)
        gates = std::max({gates, int(column.moving.size()), int(column.motionless.size())});
    for (int kind = 0; kind < 2; ++kind) {
        const HWND control =
            ::GetDlgItem(m_hWnd, kind == 0 ? IDC_STATIC_HEAT_MOVING : IDC_STATIC_HEAT_MOTIONLESS);
        RECT client{};
        ::GetClientRect(control, &client);
        HeatMap& map = m_heat[kind];
        map.width = client.right;
        map.height = client.bottom;
        map.pixels.assign(size_t(std::max(map.width, 0)) * size_t(std::max(map.height, 0)), kHeatMapEmpty);
        PaintHeatMap(map.pixels.data(), map.width, map.height, history, kind == 0, thresholds, gates, end,
                     span, m_markMs);
        ::InvalidateRect(control, nullptr, FALSE);
    }
}

LRESULT CDetectionsDlg::OnDrawItem(WPARAM id, LPARAM lParam) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (id != IDC_STATIC_HEAT_MOVING && id != IDC_STATIC_HEAT_MOTIONLESS)
        return FALSE;
    const HeatMap& map = m_heat[id == IDC_STATIC_HEAT_MOVING ? 0 : 1];
    if (map.pixels.empty()) {
        ::FillRect(item->hDC, &item->rcItem, HBRUSH(::GetStockObject(BLACK_BRUSH)));
        return TRUE;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = map.width;
    info.bmiHeader.biHeight = -map.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(item->hDC, item->rcItem.left, item->rcItem.top, DWORD(map.width), DWORD(map.height),
                        0, 0, 0, UINT(map.height), map.pixels.data(), &info, DIB_RGB_COLORS);
    return TRUE;
}

void CDetectionsDlg::OnEventChosen(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uChanged & LVIF_STATE) == 0 || (change->uNewState & LVIS_SELECTED) == 0 ||
        change->iItem < 0 || size_t(change->iItem) >= m_eventTimes.size())
        return;
    m_markMs = m_eventTimes[size_t(change->iItem)];
    PaintHeatMaps();
}

void CDetectionsDlg::OnAdvise() {
    if (m_source != nullptr)
        m_source->AdviseFromDetections();
}

const std::vector<uint32_t>& CDetectionsDlg::HeatPixels(bool moving, int& width, int& height) const {
    const HeatMap& map = m_heat[moving ? 0 : 1];
    width = map.width;
    height = map.height;
    return map.pixels;
}
