#pragma once

namespace islands {

class Autopilot;
class Engine;

/// The autopilot's live progress on standard error: the level, the raw materials held, the
/// game time and what it is doing; rewritten in place twice a second on a terminal, a line
/// every 30 game seconds otherwise.
class ProgressLine {
public:
    ProgressLine();
    /// After each frame: a line when one is due.
    void Tick(const Engine& engine, const Autopilot& autopilot);
    /// The run's last line, ended.
    void Last(const Engine& engine, const Autopilot& autopilot);

private:
    void Print(const Engine& engine, const Autopilot& autopilot, bool last);

    bool _tty = false;
    double _next = 0.0;  // game seconds
};

}  // namespace islands
