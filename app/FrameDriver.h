#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <ostream>
#include <string>

namespace islands {

class Engine;

/// What paces and shows a run: the headless loop's fixed frame time, or the desktop window.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    /// Once the content is loaded, before the first scene: opens what it needs and adds its
    /// hooks. False (with one line on `err`) stops the run with exit code 2.
    virtual bool Attach(Engine& engine, std::ostream& err) = 0;
    /// The length of the next frame in seconds; false when the player quit.
    virtual bool NextFrame(float& frameTime) = 0;
    /// After each frame; `last` when the run stops after it.
    virtual void Present(Engine& engine, bool last) = 0;
    /// Frames a run takes when no limit is given (-1: until the player quits).
    virtual std::int64_t DefaultFrameLimit() const = 0;
    /// Before the engine goes away.
    virtual void Detach(Engine&) {}
    /// Adds the driver's own figures to the json report.
    virtual void Report(nlohmann::json&) const {}
    /// False when presenting failed in a way the run must report (exit code 2).
    virtual bool Succeeded() const { return true; }
    /// The run refuses to start (the line is already on standard error); a window shows it
    /// too, for a player who has no terminal.
    virtual void Refuse(const std::string&) {}
};

}  // namespace islands
