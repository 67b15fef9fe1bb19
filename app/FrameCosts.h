#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace islands {

class Engine;

/// The cost of the game's frames on this core: the mean, the busiest second of game time,
/// the worst single frame and the tail, and what the autopilot was doing then (which tells
/// which moment of the game it was). A scene's first frame builds it and is left out of the
/// worst and the tail: a player sees a load there, not a hitch.
class FrameCosts {
public:
    /// Starts counting from the engine's scene loads so far.
    explicit FrameCosts(const Engine& engine);

    /// After each frame: the seconds it took and what the autopilot was doing (null with no
    /// autopilot).
    void Add(const Engine& engine, double seconds, const std::string* activity);
    /// The figures, in microseconds, over `frames` frames.
    void Report(nlohmann::json& frameMicros, std::int64_t frames) const;

    /// The frame cost that `share` of the frames stay at or under (nearest rank).
    static double Percentile(std::vector<double> frames, double share);

private:
    double _total = 0.0;
    double _window = 0.0;  // the current second of 60 frames
    int _inWindow = 0;
    double _busiest = 0.0, _busiestAt = 0.0;
    std::string _busiestActivity;
    std::map<std::string, std::pair<double, int>> _byActivity;
    std::vector<double> _played;  // frames that did not start a scene
    double _worst = 0.0, _worstAt = 0.0;
    std::string _worstActivity;
    // A load happens at the end of a frame and the new scene starts in the next one.
    std::uint64_t _loadsBefore = 0;
    bool _sceneStarting = true;
};

}  // namespace islands
