#include "factory/ResourceConversion.h"

#include "factory/FactoryManager.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace islands {

ResourceConversion::ResourceConversion(ResourceConversionData data, TimePoint startTime,
                                       int leftToConvert)
    : _data(data), _startTime(startTime), _leftToConvert(std::max(0, leftToConvert)) {}

ResourceConversion::TimePoint ResourceConversion::Now() {
    return Engine::Current().GetClock().Now();
}

void ResourceConversion::SetLeftToConvert(int left) {
    _leftToConvert = std::max(0, left);
}

float ResourceConversion::ElapsedSeconds(TimePoint now) const {
    // In seconds as doubles on each side: the difference of two far-apart points (a start at
    // the earliest date) would overflow the clock's own ticks.
    using Seconds = std::chrono::duration<double>;
    const double e = std::chrono::duration_cast<Seconds>(now.time_since_epoch()).count() -
                     std::chrono::duration_cast<Seconds>(_startTime.time_since_epoch()).count();
    return static_cast<float>(e);
}

int ResourceConversion::ConvertedAt(TimePoint now) const {
    const float units = std::floor(ElapsedSeconds(now) / _data.ConversionDuration());
    // Compared as floats first: a huge count never reaches the conversion to int.
    if (!(units > 0.0f)) return 0;
    if (units >= static_cast<float>(_leftToConvert)) return _leftToConvert;
    return std::min(_leftToConvert, static_cast<int>(units));
}

float ResourceConversion::ProgressAt(TimePoint now) const {
    const float e = ElapsedSeconds(now);
    const float d = _data.ConversionDuration();
    const float a = d * static_cast<float>(_leftToConvert);
    if (a < e) return 0.0f;
    const float r = std::fmod(a - e, d);
    return std::clamp(1.0f - r / d, 0.0f, 1.0f);
}

float ResourceConversion::SecondsLeftAt(TimePoint now) const {
    const float all = _data.ConversionDuration() * static_cast<float>(_leftToConvert);
    // A clock set back does not promise more than the whole queue takes.
    return std::clamp(all - std::max(0.0f, ElapsedSeconds(now)), 0.0f, all);
}

void ResourceConversion::AddToConvert(int amount) {
    if (_leftToConvert <= 0) {
        _startTime = Now();
        _leftToConvert = 0;
    }
    const long long sum = static_cast<long long>(_leftToConvert) + amount;
    _leftToConvert = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    FactoryManager::SaveConversion(*this);
}

void ResourceConversion::OnConverted(int amount) {
    if (amount <= 0) return;
    _startTime = Now();
    _leftToConvert = std::max(0, _leftToConvert - amount);
    FactoryManager::SaveConversion(*this);
}

}  // namespace islands
