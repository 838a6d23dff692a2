// The progress of a command that runs for seconds, redrawn in place on a terminal; nothing at
// all when the stream is not one (a log file should not fill with redraws).
#pragma once

#include <cstdio>
#include <string>

class ProgressLine {
public:
    // `enabled` false: never shown, whatever the stream is.
    explicit ProgressLine(std::FILE* stream, bool enabled = true);
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Draws `text` over the line's last text (only when it changed).
    void Show(const std::string& text);
    // Erases the line, so that what is printed next starts on a clean one.
    void Clear();

private:
    std::FILE* m_stream;
    bool m_terminal;
    std::string m_shown;
};

// True when `stream` is a terminal.
bool IsTerminal(std::FILE* stream);
