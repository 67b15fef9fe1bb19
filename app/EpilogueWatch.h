#pragma once

namespace islands {

class Engine;

/// When the epilogue panel first showed, and whether its last words are up: looked at after
/// every frame.
class EpilogueWatch {
public:
    void Look(const Engine& engine);
    /// Game seconds at which it first showed; negative while it has not.
    double ShownAt() const { return _shownAt; }
    bool Told() const { return _told; }

private:
    double _shownAt = -1.0;
    bool _told = false;
};

}  // namespace islands
