/*
 * Add sorts each frame's cost into running totals, fixed windows of 60 frames and sums per
 * activity, and keeps single costs for the tail; Report turns these seconds into microseconds.
 */
#include "FrameCosts.h"

#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace islands {

FrameCosts::FrameCosts(const Engine& engine) : _loadsBefore(engine.SceneLoads()) {}

void FrameCosts::Add(const Engine& engine, double spent, const std::string* activity) {
    _total += spent;
    const bool loaded = engine.SceneLoads() != _loadsBefore;
    // Leaves out both the frame that ends in a load and the one after it, which starts the scene.
    if (!_sceneStarting && !loaded) {
        _played.push_back(spent);
        if (spent > _worst) {
            _worst = spent;
            _worstAt = engine.GetTime().GameTime();
            _worstActivity = activity ? *activity : "";
        }
    }
    _sceneStarting = loaded;
    _loadsBefore = engine.SceneLoads();
    _window += spent;
    if (activity) {
        auto& [sum, count] = _byActivity[*activity];
        sum += spent;
        ++count;
    }
    // Windows do not overlap, load frames count in them, and a last one short of 60 frames is
    // dropped.
    if (++_inWindow == 60) {
        if (_window / 60.0 > _busiest) {
            _busiest = _window / 60.0;
            _busiestAt = engine.GetTime().GameTime();
            _busiestActivity = activity ? *activity : "";
        }
        _window = 0.0;
        _inWindow = 0;
    }
}

void FrameCosts::Report(nlohmann::json& frameMicros, std::int64_t frames) const {
    frameMicros = {{"mean", frames > 0 ? 1e6 * _total / static_cast<double>(frames) : 0.0},
                   {"busiestSecond", 1e6 * _busiest},
                   {"busiestAt", _busiestAt},
                   {"busiestActivity", _busiestActivity},
                   {"worst", 1e6 * _worst},
                   {"worstAt", _worstAt},
                   {"worstActivity", _worstActivity},
                   {"p99", 1e6 * Percentile(_played, 0.99)},
                   {"p999", 1e6 * Percentile(_played, 0.999)}};
    // The count is at least 1, since Add raises it whenever it makes an entry.
    for (const auto& [activity, sum] : _byActivity)
        frameMicros["byActivity"][activity] = 1e6 * sum.first / sum.second;
}

double FrameCosts::Percentile(std::vector<double> frames, double share) {
    if (frames.empty()) return 0.0;
    // With 250 frames and a share of 0.99, 247.5 rounds up to rank 248, so index 247.
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(frames.size())));
    const std::size_t index = std::min(frames.size() - 1, rank > 0 ? rank - 1 : 0);
    // Only the element at index must land in sorted place; this reorders the by-value copy, not
    // the caller's frames.
    std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(index),
                     frames.end());
    return frames[index];
}

}  // namespace islands
