// What the session's own files share: the command-mode bracket and the mark of a running
// sequence.
#pragma once

#include "radar_session.h"

// The mode the session cannot be claimed in says why.
SessionRefusal RefusalOf(SessionMode mode);

// Enters command mode and drops the reports still in flight; leaves it at the end.
class RadarSession::Bracket {
public:
    explicit Bracket(RadarSession& session);
    ~Bracket();
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;
    uint16_t Code() const { return m_code; }

private:
    RadarSession& m_session;
    uint16_t m_code;
};

// Set for a sequence's life: what the view asks so that a timer does not step in meanwhile.
class RadarSession::Running {
public:
    explicit Running(RadarSession& session);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    RadarSession& m_session;
};
