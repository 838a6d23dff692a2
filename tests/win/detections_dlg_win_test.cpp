// The detections window under Wine, fed by a run's monitor as the reader feeds it: its list of
// events with their causes, its heat maps, the chosen event's time marked, a new run's list
// started afresh.
#include "detections_dlg_win.h"
#include "frame_scanner.h"
#include "heat_map.h"
#include "report_frame_builder.h"
#include "resource.h"
#include "window_test_support.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGates = 9;

class Owner : public IDetectionsOwner {
public:
    std::shared_ptr<const DetectionMonitor> RunDetections() override { return monitor; }
    int64_t DetectionSpanMs() override { return 2000; }
    void AdviseFromDetections() override { ++advised; }

    // Twenty reports 100 ms apart on the run's clock; moving gate 4 over its threshold at 1 s,
    // the module holding it for half a second.
    void Run() {
        now = 0;
        monitor = std::make_shared<DetectionMonitor>(
            FactoryThresholds(kGates), [this] { return now; }, [] { return std::string(); });
        for (int i = 0; i < 20; ++i) {
            now = i * 100;
            std::vector<uint8_t> moving(kGates, 10), motionless(kGates, 10);
            if (i == 10)
                moving[4] = 68;
            const uint8_t state = i >= 10 && i < 15 ? 1 : 0;
            const uint16_t distance = state != 0 ? 337 : 0;
            const std::vector<uint8_t> frame =
                BuildReportFrame(1, BuildReportData({state, 337, 68, 0, 0, distance}, moving, motionless));
            ScanReportFrames(frame.data(), frame.size(), *monitor);
        }
    }

    std::shared_ptr<DetectionMonitor> monitor;
    int64_t now = 0;
    int advised = 0;
};

std::wstring Cell(HWND list, int row, int column) {
    wchar_t text[256] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
    return text;
}

bool Hot(uint32_t pixel) {
    return (pixel >> 16 & 0xFF) >= 0xC0 && (pixel & 0xFF) < 0x60;
}

} // namespace

TEST(DetectionsWindow, ListsTheEventsWithTheirCausesAndMarksTheChosenOnesTime) {
    LanguageScope english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    Owner owner;
    owner.Run();
    CDetectionsDlg window;
    ASSERT_TRUE(window.Create(&host, &owner));
    window.ShowBeside(host);
    PumpPending();
    const HWND list = GetDlgItem(window.m_hWnd, IDC_LIST_DETECTIONS);
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(Cell(list, 0, 2), L"Detected: moving");
    EXPECT_EQ(Cell(list, 0, 3), L"337 cm");
    EXPECT_EQ(Cell(list, 0, 4), L"gate 4 moving 68 > 40 (+28)");
    EXPECT_EQ(Cell(list, 1, 2), L"No one");
    EXPECT_EQ(Cell(list, 1, 1), L"0.5 s");

    int width = 0, height = 0;
    const auto hotPixels = [&](bool moving) {
        const std::vector<uint32_t>& pixels = window.HeatPixels(moving, width, height);
        return std::count_if(pixels.begin(), pixels.end(), Hot);
    };
    EXPECT_GT(hotPixels(true), 0) << "the crossing";
    EXPECT_EQ(hotPixels(false), 0);
    // The columns of the moving map holding a pixel of `what`.
    const auto columns = [&](auto what) {
        const std::vector<uint32_t>& pixels = window.HeatPixels(true, width, height);
        std::vector<int> found;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (what(pixels[size_t(y) * size_t(width) + size_t(x)])) {
                    found.push_back(x);
                    break;
                }
        return found;
    };
    const auto isMark = [](uint32_t pixel) { return pixel == kHeatMapMark; };
    EXPECT_TRUE(columns(isMark).empty()) << "nothing chosen yet";
    const std::vector<int> crossing = columns(Hot);
    ASSERT_FALSE(crossing.empty());

    LVITEMW select{};
    select.stateMask = LVIS_SELECTED;
    select.state = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, LPARAM(&select));
    EXPECT_EQ(columns(isMark), std::vector<int>{crossing.front()})
        << "the detection's time: where the crossing starts";

    SendMessageW(window.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_BTN_ADVISE, BN_CLICKED),
                 LPARAM(GetDlgItem(window.m_hWnd, IDC_BTN_ADVISE)));
    EXPECT_EQ(owner.advised, 1);

    owner.monitor = std::make_shared<DetectionMonitor>(
        FactoryThresholds(kGates), [] { return int64_t(0); }, [] { return std::string(); });
    window.Refresh();
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0) << "a new run starts the list again";
    window.DestroyWindow();
    host.DestroyWindow();
}
