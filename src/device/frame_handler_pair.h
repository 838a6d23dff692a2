// Two frame handlers fed the same frames, the first before the second: the decoder and the
// detections of a run.
#pragma once

#include "frame_scanner.h"

class FrameHandlerPair : public IFrameHandler {
public:
    FrameHandlerPair(IFrameHandler& first, IFrameHandler& second) : m_first(first), m_second(second) {}

    void OnReportFrame(bool engineering, const uint8_t* data, size_t size) override {
        m_first.OnReportFrame(engineering, data, size);
        m_second.OnReportFrame(engineering, data, size);
    }
    void OnBadTail() override {
        m_first.OnBadTail();
        m_second.OnBadTail();
    }
    void OnFrameStart(uint64_t offset) override {
        m_first.OnFrameStart(offset);
        m_second.OnFrameStart(offset);
    }
    void OnScanEnd() override {
        m_first.OnScanEnd();
        m_second.OnScanEnd();
    }

private:
    IFrameHandler& m_first;
    IFrameHandler& m_second;
};
