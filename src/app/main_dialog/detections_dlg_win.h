// The detections window: each kind's energies by gate over the statistics span as heat maps,
// the run's detections with the gates that caused them (choosing one marks its time on the
// maps), and Advise, which hands the empty room's advice to the sensitivity dialog. Modeless,
// beside the main window; it follows the run the owner is showing, live or replayed.
#pragma once

#include "detection_monitor.h"
#include "framework.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IDetectionsOwner {
public:
    virtual ~IDetectionsOwner() = default;
    // The detections of the run shown, or of the last one; null before any.
    virtual std::shared_ptr<const DetectionMonitor> RunDetections() = 0;
    // How much time the heat maps show: the distance chart's span.
    virtual int64_t DetectionSpanMs() = 0;
    virtual void AdviseFromDetections() = 0;
};

class CDetectionsDlg : public CDialog {
public:
    CDetectionsDlg();

    BOOL Create(CWnd* owner, IDetectionsOwner* source);
    // Shows the window to the right of `owner` (inside the screen) and brings it up to date.
    void ShowBeside(CWnd& owner);
    // Takes what the run has added since the last look: new events, new energies.
    void Refresh();

    // For tests: the heat map of a kind as last painted (0x00RRGGBB, top-down) and its size.
    const std::vector<uint32_t>& HeatPixels(bool moving, int& width, int& height) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnClose();
    void OnTimer(UINT_PTR id);
    LRESULT OnDrawItem(WPARAM id, LPARAM item);
    void OnAdvise();
    void OnEventChosen(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    struct HeatMap {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
    };
    void StartOver();
    void AddEvents();
    void PaintHeatMaps();
    std::wstring CauseText(const DetectionEvent& event) const;

    IDetectionsOwner* m_source = nullptr;
    std::shared_ptr<const DetectionMonitor> m_monitor;
    uint64_t m_shownVersion = UINT64_MAX;
    uint64_t m_shownEvents = 0;
    std::vector<int64_t> m_eventTimes; // of the list's rows
    int64_t m_markMs = -1;
    HeatMap m_heat[2]; // moving, motionless
};
