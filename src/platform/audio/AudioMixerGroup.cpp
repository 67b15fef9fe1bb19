/*
 * Reads its volume live from the mixer by index, so a changed parameter is heard without touching
 * the group.
 */
#include "platform/audio/AudioMixerGroup.h"

#include "platform/audio/AudioMixer.h"

namespace islands {

AudioMixerGroup::AudioMixerGroup(const AudioMixer& mixer, std::string groupName,
                                 const AudioMixerGroup* parent, std::size_t index)
    : _mixer(&mixer), _groupName(std::move(groupName)), _parent(parent), _index(index) {}

float AudioMixerGroup::Volume() const {
    return _mixer->GroupVolume(_index);
}

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    // Gains multiply up to the root: -20 dB under a -20 dB parent gives 0.1 × 0.1 = 0.01.
    for (const AudioMixerGroup* g = this; g; g = g->_parent)
        gain *= AudioMixer::DecibelsToGain(g->Volume());
    return gain;
}

}  // namespace islands
