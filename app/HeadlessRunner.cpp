#include "HeadlessRunner.h"

#include "GameRunner.h"

namespace islands {

namespace {

// As fast as it goes, every frame the same length.
class FixedFrames final : public FrameDriver {
public:
    bool Attach(Engine&, std::ostream&) override { return true; }
    bool NextFrame(float&) override { return true; }
    void Present(Engine&, bool) override {}
    std::int64_t DefaultFrameLimit() const override { return 600; }
};

}  // namespace

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
    FixedFrames driver;
    return RunGame(options, driver, out, err);
}

}  // namespace islands
