// What the session's own files share: the command-mode bracket and the mark of a running
// sequence.
#pragma once

#include "radar_session.h"

// The mode the session cannot be claimed in says why.
SessionRefusal RefusalOf(SessionMode mode);

// Enters command mode and drops the reports still in flight; leaves it at the end. A sequence
// cut before it began enters nothing, unless the bracket is what puts things back after a cut.
class RadarSession::Bracket {
public:
    enum class Use { Sequence, Restore };
    explicit Bracket(RadarSession& session, Use use = Use::Sequence);
    ~Bracket();
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;
    uint16_t Code() const { return m_code; }
    // Entered, and not cut meanwhile: the sequence may send its commands.
    bool Open() const { return m_code == RADAR_OK && !m_session.CancelRequested(); }
    // What the sequence returns when it may not: cut, or command mode not entered.
    SessionResult Stopped() const;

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
