#pragma once

#include "platform/core/Engine.h"

#include <cstdint>

namespace islands {

/// State of a static facade or registry that lives "for the whole run": it starts afresh
/// whenever a new engine (a new run, or the next test) asks for it.
template <typename T>
class PerRun {
public:
    T& Get() {
        const Engine* engine = Engine::CurrentOrNull();
        const std::uint64_t run = engine ? engine->RunId() : 0;
        if (run != _run) {
            _value = T{};
            _run = run;
        }
        return _value;
    }

private:
    T _value{};
    std::uint64_t _run = ~0ull;
};

}  // namespace islands
