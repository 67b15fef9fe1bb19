#include "platform/audio/NullAudioBackend.h"

namespace islands {

void NullAudioBackend::Submit(std::span<const Voice> voices, double time) {
    _time = time;
    // Ids only grow, so a voice is new exactly when its id is above every one seen before.
    std::uint64_t highest = _lastStartedId;
    for (const Voice& v : voices) {
        if (v.id > _lastStartedId) {
            if (_started.size() == HistoryLimit) _started.erase(_started.begin());
            _started.push_back(v);
        }
        if (v.id > highest) highest = v.id;
    }
    _lastStartedId = highest;
    _playing.assign(voices.begin(), voices.end());
}

const AudioBackend::Voice* NullAudioBackend::Find(const AudioClip* clip) const {
    for (const Voice& v : _playing) {
        if (v.clip == clip) return &v;
    }
    return nullptr;
}

}  // namespace islands
