#pragma once

namespace islands {

class Fantom;
class FantomStateController;

/// One state of the boss's brain. A state is made when it is entered and dropped when it is
/// left; one with per-frame work does it in Tick.
class FantomState {
public:
    virtual ~FantomState() = default;

    /// Every override first remembers the controller, as this does.
    virtual void OnStart(FantomStateController& controller) { _controller = &controller; }
    /// Left: the controller drops the state after this; overrides undo their own effects.
    virtual void OnEnd() {}
    virtual void Tick() {}

    void SetMain(Fantom& main) { _main = &main; }
    Fantom& Main() const { return *_main; }
    FantomStateController& Controller() const { return *_controller; }

protected:
    float DeltaTime() const;

private:
    Fantom* _main = nullptr;
    FantomStateController* _controller = nullptr;
};

}  // namespace islands
