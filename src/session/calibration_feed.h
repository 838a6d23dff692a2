// A frame handler that decodes every report and hands an engineering report's energies to the
// session's calibration: what a view without a display of its own (radar-cli) records with.
#pragma once

#include "radar_session.h"
#include "report_decoder.h"

class CalibrationFeed : public IFrameHandler, private IReportSink {
public:
    explicit CalibrationFeed(RadarSession& session)
        : m_session(session), m_decoder(m_current, nullptr, this, SensitivityTables{}) {}
    void OnReportFrame(bool engineering, const uint8_t* data, size_t size) override {
        m_decoder.OnReportFrame(engineering, data, size);
    }
    void OnBadTail() override {}

private:
    void OnEnergies(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless) override {
        m_session.AddEnergies(moving, motionless);
    }

    RadarSession& m_session;
    CurrentReport m_current;
    ReportDecoder m_decoder;
};
