// A handler's run with the module, its result box included, as the session's claim: nothing
// starts another exchange meanwhile (the window keeps handling messages, and a nested message
// loop still delivers posted clicks). A close asked for meanwhile is asked again once the run
// has ended.
#pragma once

#include "radar_session.h"

#include <windows.h>

class CommandRun {
public:
    CommandRun(RadarSession& session, HWND window) : m_session(session), m_claim(session), m_window(window) {}
    ~CommandRun() {
        if (m_claim && m_session.TakeCloseRequest())
            ::PostMessageW(m_window, WM_CLOSE, 0, 0);
    }
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

    explicit operator bool() const { return bool(m_claim); }
    const SessionClaim& Claim() const { return m_claim; }

private:
    RadarSession& m_session;
    SessionClaim m_claim;
    HWND m_window;
};
