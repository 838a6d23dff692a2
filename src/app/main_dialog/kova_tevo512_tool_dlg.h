// The program's one window: the main dialog, a view of the session with the module; owner of
// the settings, the log and every control.
#pragma once

#include "app_settings.h"
#include "base_string.h"
#include "calibration_progress_dlg_win.h"
#include "calibration_review.h"
#include "detections_dlg_win.h"
#include "frame_handler_pair.h"
#include "color_static_win.h"
#include "digital_edit_win.h"
#include "dialog.h"
#include "distance_samples.h"
#include "indicator_images_win.h"
#include "live_display.h"
#include "log_file.h"
#include "parameter_profile.h"
#include "radar_session.h"
#include "report_decoder.h"
#include "report_handover.h"
#include "run_clock.h"
#include "sensing_setting_dlg_win.h"
#include "wave_wnd_win.h"
#include "wnd_resize_tool.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Posted by the reader thread when it has handed over reports and none were pending.
constexpr UINT WM_REPORT_MESSAGE = WM_USER + 256;
// Tells the user of trouble with the Log folder once the current handler has returned;
// wParam: a StorageTrouble.
constexpr UINT WM_STORAGE_NOTICE = WM_USER + 257;
// Posted by the reader thread when a replay has reached the end of its capture; wParam: the
// replay's number, so that the end of an earlier one is not taken for the current one's.
constexpr UINT WM_REPLAY_ENDED = WM_USER + 258;
enum class StorageTrouble : WPARAM {
    LogFolder,    // the log or a capture file cannot be made there
    CaptureWrite, // a capture file could not be written further (a full disk)
};
// The dialog's timers: the link's watch while reporting, and a display frame put off.
constexpr UINT_PTR kLinkWatchTimer = 0x4C4E;
// While reports flow from the module the link is looked at this often, so an unplugged module
// is noticed within a second.
constexpr UINT kLinkWatchIntervalMs = 250;
constexpr UINT_PTR kDisplayFrameTimer = 0x4446;
// An empty-room calibration's countdown and recording.
constexpr UINT_PTR kCalibrationTimer = 0x434C;

// An energy chart as the report decoder drives it from the reader thread.
class EnergyChartLink : public IEnergyChart {
public:
    explicit EnergyChartLink(CWaveWnd& chart) : m_chart(chart) {}
    int GetSampleCount() override;
    int GetSeriesCount() override;
    void SetGateCount(int gates) override;
    void Append(int series, const uint16_t* values, int count) override;
    // Marks the chart for the next display frame: the reader appends at the report rate, the
    // screen follows at most once a frame (on the GUI thread: FlushRepaint invalidates the
    // chart, PaintNowIfChanged draws it at once).
    void RequestRepaint() override { m_dirty = true; }
    void FlushRepaint();
    void PaintNowIfChanged();
    CWaveWnd& Chart() { return m_chart; }

private:
    CWaveWnd& m_chart;
    std::atomic<bool> m_dirty{false};
};

class CKOVATevo512ToolDlg : public CDialogEx,
                            public IReportSink,
                            public IWaveWndDrawListener,
                            public ISensingSettingDlgListener,
                            public IDetectionsOwner {
public:
    explicit CKOVATevo512ToolDlg(CWnd* parent = nullptr);
    ~CKOVATevo512ToolDlg() override;

    // A decoder of reports into this dialog's current-report fields, samples and charts: what
    // the session's reader thread runs on every frame.
    ReportDecoder CreateReportDecoder();
    // The detections of a run, judged with the thresholds the window holds (the module's, as
    // last read or written), on the run's clock.
    std::shared_ptr<DetectionMonitor> CreateDetectionMonitor();
    bool WriteDetectionsCsv(const std::string& path);

    // What the decoder tells the dialog, from the reader thread.
    void PostReportMessage(const ReportValues& report) override;
    void InvalidateDistanceChart() override;
    void OnEnergies(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless) override;
    IEnergyChart* MovingEnergyChart() override { return &m_motionLink; }
    IEnergyChart* MotionlessEnergyChart() override { return &m_motionlessLink; }

    // The sensitivity dialog's questions: the built-in default pair of a gate, and its Confirm
    // (false when the table was refused and the dialog stays open).
    void OnSensingDefaultValues(int gate, int32_t& moving, int32_t& motionless) override;
    bool OnSensingConfirm(int64_t value) override;
    void OnSensingCancel() override;

    // Held while the sensitivity tables' values change and while the reader copies them.
    CBaseLock& SensitivityLock() { return m_sensitivityLock; }

    // The distance chart's background hook: presence bands and the distance line.
    void OnDrawBackground(HDC dc, HBITMAP bitmap, uint32_t* pixels, int width, int height, int stride,
                          const RECT* left, const RECT* top, const RECT* right, const RECT* bottom,
                          const RECT* plot, LONG_PTR data) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    void OnClose();
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnRefreshPorts();
    void OnConnect();
    void OnStartStop();
    void ReadParameters();
    void WriteParameters();
    void ResetParameters();
    void OnSensitivities();
    CSensingSettingDlg& SensingDialog();
    // The detections window: made when first asked for, beside this one.
    void ShowDetections();
    std::shared_ptr<const DetectionMonitor> RunDetections() override;
    int64_t DetectionSpanMs() override;
    void AdviseFromDetections() override;
    void OnApplySensitivity();
    void OnDistanceUnitChanged();
    LRESULT OnReportMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnStorageNotice(WPARAM wParam, LPARAM lParam);
    // The window menu: its own commands, then the system's.
    void OnSysCommand(UINT id, LPARAM lParam);
    void AddWindowMenuCommands();
    // Export of the distance history (CSV) and the charts (PNG) into the Log folder.
    void OnExport();
    bool WriteExportCsv(const std::string& path, bool& fromRecord);
    bool SaveChartsPicture(const char* path);
    bool SaveRunPicture(const std::string& path);
    // Parameter files.
    void OnSaveParameters();
    void OnLoadParameters();
    // The parameters shown: the gate edits, the off time and the sensitivity tables.
    ParameterProfile ProfileFromControls();
    // A capture replayed into the display, a report every `intervalMs`.
    void OnReplay(int intervalMs);
    LRESULT OnReplayEnded(WPARAM wParam, LPARAM lParam);
    // Empty-room calibration: asked for, then driven by its timer.
    void OnCalibrate();

    DECLARE_MESSAGE_MAP()

private:
    void SetTitleWithVersion();
    void SetupImageStatics();
    void SettingsToControls();
    void ControlsToSettings();
    void ParametersToControls();
    // Reporting, with engineering or basic reports: done when started (also when the module did
    // not take the kind: the reader runs and shows whatever comes), refused or failed when not
    // (the link is not open, or it was lost meanwhile).
    SessionResult StartReporting(bool engineering);
    // A new capture file in the Log folder, named like the log: the request's way to open it
    // once the reports are about to flow. Its name without ".dat" becomes the run's name.
    std::function<std::FILE*()> CaptureFileOpener();
    std::function<std::FILE*()> RecordFileOpener();
    // A session step that talks to the module, off this thread; a close asked for meanwhile is
    // asked again afterwards unless a claim still holds the session.
    void RunSessionStep(const std::function<void()>& step);
    // Whether a handler may begin anything: no sequence or claim holds the session and no
    // calibration runs.
    bool SessionFree();
    // Empty-room calibration's steps.
    void OnCalibrationTick();
    void BeginCalibrationRecording();
    void FinishCalibration();
    void CancelCalibration();
    // The timer, the progress window gone, the dialog usable again.
    void CloseCalibration();
    void ShowCalibrationReview(const CalibrationReview& review);
    // The review's Confirm: the module's own gates, sensitivities only.
    void ConfirmCalibrationReview(const std::vector<uint16_t>& moving,
                                  const std::vector<uint16_t>& motionless);
    // The tables the module holds after a write, as the session knows them, in the settings
    // and the threshold lines; `before` is what was shown when the module's are unknown.
    void ShowHeldSensitivities(const ParameterWrite& write, const SessionResult& result,
                               const std::vector<uint16_t>& beforeMoving,
                               const std::vector<uint16_t>& beforeMotionless);
    // Writes the parameters shown (Config, Reset, Confirm) and says how it went; true when all
    // were written.
    bool WriteShownParameters(const std::vector<uint16_t>& beforeMoving,
                              const std::vector<uint16_t>& beforeMotionless);
    void StopReporting();
    // What every run starts with: empty fields and charts, a new decoder, the link watched;
    // the distance chart's clock running `speed` times as fast for a faster replay.
    void BeginRunShown(int speed = 1);
    // What every run ends with once the session's reader has stopped: the handed-over reports
    // dropped, the indicator, the radio buttons and the readout "no one", the samples kept for
    // Export, Start's caption back.
    void EndRunShown();
    void ClearReportDisplay();
    // The end of a replay, from StopReporting: the title as it was.
    void EndReplay();
    // Stops a running report stream or replay and gives Start its caption back.
    void StopReportingShown();
    // Closes the port (ending what runs): the Connect caption, the version text "Unknown".
    void CloseLink();
    // Message boxes over the dialog in the UI language: an error (caption "Error", error icon,
    // topmost) and a success (caption "Prompt", information icon).
    void ShowFailure(UINT text);
    void ShowFailureText(const std::wstring& text);
    int BaudRateToOpen();
    void ShowSuccess(UINT text);
    void ShowSuccessText(const std::wstring& text);
    // A lost link ends like a Disconnect (reporting stopped first), logged and told once.
    void HandleLinkLost();
    // After a command failed: a lost link is told as such, anything else with `text`.
    void ReportCommandFailure(UINT text);
    // Whether a command may go to the module now: not while reporting runs (the user is told
    // to stop it first) and not inside another command's run (a second Confirm while the
    // first one's result box is up).
    bool MayTalkToModule();
    // The threshold line of an energy chart from its sensitivity table; a new gate count
    // rescales the chart first when `rescale` is set.
    void LoadThresholdLine(EnergyChartLink& chart, const std::vector<uint16_t>& table, bool rescale);
    // The sensitivity dialog's first rows as the two sensitivity tables (their sizes say how
    // many rows); false (with a message naming the gate) when a cell is not a value the module
    // takes.
    bool SensitivitiesFromTable(std::vector<uint16_t>& moving, std::vector<uint16_t>& motionless);
    // The maximum of the two gate edits: the highest gate index of the module.
    void SetGateEditLimits();

    // Live display (presentation).
    void SetupCharts();
    void SetupEnergyChart(EnergyChartLink& link, const EnergyChartSettings& colours, bool fixedColours,
                          UINT title, UINT energyName, UINT thresholdName,
                          const std::vector<uint16_t>& thresholds);
    void SetupDistanceChart();
    // The indicator, radio buttons and distance readout for the current-report fields, or
    // for one report's state and distance.
    void ShowTargetState();
    void ShowTargetState(int32_t state, int32_t distance);
    void ShowIndicatorPicture(IndicatorPicture picture);
    void ShowRadioChecked(int index, bool checked);
    // The reports handed over since the last display frame, shown in one go.
    void ShowHandedOverReports();
    void UpdateControlStates();
    // Distance statistics.
    void DrawDistanceBackground(uint32_t* pixels, int width, int height, const RECT& plot);
    void ApplyStatisticsUnit();

    HICON m_icon = nullptr;
    CWndResizeTool m_resizeTool;
    double m_displayScale = 1.0;
    LogFile m_log;
    CurrentReport m_current;
    AppSettings m_settings;
    std::string m_version{"Unknown"};
    // Each trouble with the Log folder is told once a run of the program; then only logged.
    bool m_toldLogFolder = false;
    bool m_toldCaptureWrite = false;
    // The decoder the session's reader runs while reports flow into the display; made before
    // a run starts and dropped after the reader has stopped.
    std::unique_ptr<ReportDecoder> m_decoder;
    // The run's detections beside the decoder, and the pair the reader feeds; the monitor is
    // kept after the run for the detections window.
    std::shared_ptr<DetectionMonitor> m_detections;
    std::unique_ptr<FrameHandlerPair> m_runHandler;
    CDetectionsDlg m_detectionsDialog;
    ReportHandover m_handover;
    std::vector<ReportValues> m_takenReports; // the GUI's copy of the last hand-over
    DWORD m_lastDisplayTick = 0;
    bool m_displayFrameTimerSet = false;
    std::atomic<bool> m_distanceSampled{false}; // a sample came since the last display frame
    IndicatorPicture m_shownPicture = IndicatorPicture::None;
    HWND m_radioButtons[2] = {nullptr, nullptr}; // moving, motionless
    int m_shownMaxima[2] = {0, 0};               // what 1300/1301 show once m_sensitivitiesValid is set
    DistanceSampleList m_samples;
    RunClock m_runClock; // what m_samples are stamped with and pruned by
    // What Export takes once reporting has stopped: the last run's samples, and its name
    // (that of its capture file, without ".dat").
    std::vector<DistanceSample> m_lastRunSamples;
    std::string m_runName;
    bool m_runIsReplay = false;  // the run named m_runName is a replay of a capture
    std::string m_runRecordPath; // that run's record (a replay's: the one beside its capture, if any)
    // Replays are numbered so that a stale end is told apart.
    WPARAM m_replayNumber = 0;
    std::wstring m_titleBeforeReplay;
    IndicatorImages m_images;

    CDigitalEdit m_motionGateEdit;      // 1201: farthest moving gate index
    CDigitalEdit m_motionlessGateEdit;  // 1202: farthest motionless gate index
    CDigitalEdit m_distanceCountEdit;   // 1204: statistics length
    CSensingSettingDlg m_sensingDialog; // made by SensingDialog(), hidden until shown
    CColorStatic m_indicator;           // 1400: who is there
    CColorStatic m_distanceReadout;     // 1500
    CColorStatic m_distanceUnit;        // 1107
    CColorStatic m_gateNote;            // 1200
    CWaveWnd m_motionChart;
    CWaveWnd m_motionlessChart;
    CWaveWnd m_distanceChart;
    EnergyChartLink m_motionLink{m_motionChart};
    EnergyChartLink m_motionlessLink{m_motionlessChart};
    EnergyHistory m_energyHistory;
    std::atomic<int> m_sensitivitiesValid{0}; // 1300/1301 hold maxima of a full history
    // Held while the sensitivity tables' values change and while the reader copies them.
    CBaseLock m_sensitivityLock;

    CCalibrationProgressDlg m_calibrationDialog;
    // Last: its reader runs into the decoder, the fields and the charts above, so it goes first.
    RadarSession m_session;
};
