// The main dialog's Export: the distance history as CSV and the three charts as one PNG,
// into the Log folder, named after the run they come from.
#include "kova_tevo512_tool_dlg.h"

#include "app_document.h"
#include "dbg_output.h"
#include "export_name.h"
#include "distance_history_csv.h"
#include "file_helpers.h"
#include "file_replace.h"
#include "gdiplus_utils.h"
#include "ms_time.h"
#include "path_code_page_win.h"
#include "resource.h"
#include "resource_language.h"
#include "image_montage.h"
#include "xlist_text.h"

#include <cstring>

namespace {

constexpr uint32_t kGapColour = 0xFFFFFFFF; // opaque white between the charts

int64_t FileTimeMs(const FILETIME& time) {
    const int64_t ticks = (int64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - 116444736000000000LL) / 10000; // 100 ns since 1601 to ms since 1970
}

// The samples' clock and the wall clock now, and the local offset from UTC.
WallClockAnchor WallClockNow(const RunClock& samplesClock) {
    WallClockAnchor anchor;
    anchor.clockMs = samplesClock.Now();
    FILETIME utc{}, local{};
    GetSystemTimeAsFileTime(&utc);
    FileTimeToLocalFileTime(&utc, &local);
    anchor.wallMs = FileTimeMs(utc);
    anchor.utcOffsetMinutes = int((FileTimeMs(local) - anchor.wallMs) / 60000);
    return anchor;
}

} // namespace

// The charts as they are on the screen, each at its place in the window.
bool CKOVATevo512ToolDlg::SaveChartsPicture(const char* path) {
    std::vector<PlacedImage> images;
    for (CWaveWnd* chart : {&m_motionChart, &m_motionlessChart, &m_distanceChart}) {
        if (chart->m_hWnd == nullptr)
            continue;
        chart->Repaint();
        chart->UpdateWindow();
        POINT origin{0, 0};
        ::MapWindowPoints(chart->m_hWnd, m_hWnd, &origin, 1);
        CAutoBaseLock lock(chart->model.Lock());
        const CWaveLayers& layers = chart->Layers();
        if (!layers.Exist())
            continue;
        PlacedImage placed{origin.x, origin.y, {layers.Width(), layers.Height(), {}}};
        PixelImage& image = placed.image;
        image.pixels.assign(layers.FramePixels(),
                            layers.FramePixels() + size_t(image.width) * size_t(image.height));
        for (uint32_t& pixel : image.pixels)
            pixel |= 0xFF000000u; // the frame keeps no alpha: every pixel shows
        images.push_back(std::move(placed));
    }
    PixelImage stack = ComposeImages(images, kGapColour);
    if (stack.pixels.empty())
        return false;
    Gdiplus::Bitmap* bitmap = Gdiplus_LoadBitmapFromImageBits(stack.pixels.data(), stack.width, stack.height,
                                                              stack.width * 4, PixelFormat32bppARGB);
    const bool saved = bitmap != nullptr && Gdiplus_SaveBitmapToFileA(bitmap, path) != 0;
    Gdiplus_DeleteBitmap(bitmap);
    return saved;
}

// The run's CSV: its record, every report with its time, when there is one (a run of this
// program, or a replay of a capture with its record beside it); the distance history otherwise.
namespace {
// Beside the export's CSV and picture.
constexpr char kDetectionsSuffix[] = "_detections.csv";
} // namespace

bool CKOVATevo512ToolDlg::WriteExportCsv(const std::string& path, bool& fromRecord) {
    fromRecord =
        !m_runRecordPath.empty() && ::GetFileAttributesA(m_runRecordPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (fromRecord)
        return ::CopyFileA(m_runRecordPath.c_str(), path.c_str(), TRUE) != FALSE;
    const std::vector<DistanceSample> samples =
        m_session.ReportsFlow() ? CopyDistanceSamples(m_samples) : m_lastRunSamples;
    const std::string csv = DistanceHistoryCsv(samples, WallClockNow(m_runClock));
    return ReplaceFileContents(path.c_str(), [&csv](std::FILE* file) {
        return std::fwrite(csv.data(), 1, csv.size(), file) == csv.size();
    });
}

// The charts as the run ended: Stop (or a replay's end) empties the samples behind the distance
// chart's bands, so the last run's are put back for the picture and taken out again.
bool CKOVATevo512ToolDlg::SaveRunPicture(const std::string& path) {
    const bool refill = !m_session.ReportsFlow() && !m_lastRunSamples.empty();
    if (refill)
        for (const DistanceSample& sample : m_lastRunSamples)
            m_samples.Append(sample.timeMs, sample.state, sample.distanceM);
    const bool saved = SaveChartsPicture(path.c_str());
    if (refill) {
        m_samples.Clear();
        m_distanceChart.Repaint();
    }
    return saved;
}

// The run's detections with their causes, as the detections window lists them (the kept ones:
// the newest thousands).
bool CKOVATevo512ToolDlg::WriteDetectionsCsv(const std::string& path) {
    uint64_t total = 0;
    const std::vector<DetectionEvent> events =
        m_detections ? m_detections->Events(0, total) : std::vector<DetectionEvent>{};
    return ReplaceFileContents(path.c_str(), [&events](std::FILE* file) {
        const std::string header = DetectionEventsCsvHeader();
        bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
        for (const DetectionEvent& event : events) {
            const std::string row = DetectionEventCsvRow(event);
            written = written && std::fwrite(row.data(), 1, row.size(), file) == row.size();
        }
        return written;
    });
}

void CKOVATevo512ToolDlg::OnExport() {
    // Before the first run or replay there is no run to export: an empty file is no export.
    if (m_runName.empty()) {
        ShowFailure(IDS_NOTHING_TO_EXPORT);
        return;
    }
    const std::string folder = LogFolder();
    RecursiveCreateDirectoryA(folder.c_str());
    // Beside the run's own files, under a name no other file has.
    const std::string base =
        UnusedExportBase(folder, '\\', m_runName, m_runIsReplay, {".csv", ".png", kDetectionsSuffix},
                         [](const std::string& path) {
                             return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
                         });
    bool fromRecord = false;
    const bool ok = !base.empty() && base.size() + std::strlen(kDetectionsSuffix) < MAX_PATH &&
                    WriteExportCsv(base + ".csv", fromRecord) && SaveRunPicture(base + ".png") &&
                    WriteDetectionsCsv(base + kDetectionsSuffix);
    if (!ok) {
        DbgOutputA(2, "Export: the files could not be written in %s\r\n", folder.c_str());
        ShowFailure(IDS_EXPORT_FAILED);
        return;
    }
    DbgOutputA(2, "Exported the %s and the charts to %s.csv and .png\r\n",
               fromRecord ? "run's record" : "distance history", base.c_str());
    ShowSuccessText(xlist::FormatWithText(AfxLoadString(fromRecord ? IDS_EXPORTED_RECORD : IDS_EXPORTED),
                                          PathToWide(base)));
}
