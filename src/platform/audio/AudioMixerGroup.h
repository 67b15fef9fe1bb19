#pragma once

#include "platform/content/Asset.h"

#include <cstddef>
#include <string>

namespace islands {

class AudioMixer;

/// One group of an AudioMixer: sources that output to it are scaled by its volume and by
/// every parent's. Content names a group "<mixer>/<group>" ("GameMixer/Sound").
class AudioMixerGroup final : public Asset {
public:
    AudioMixerGroup(const AudioMixer& mixer, std::string groupName, const AudioMixerGroup* parent,
                    std::size_t index);

    const AudioMixer& Mixer() const { return *_mixer; }
    /// The name inside its mixer ("Sound").
    const std::string& GroupName() const { return _groupName; }
    const AudioMixerGroup* Parent() const { return _parent; }
    /// Its own live volume in decibels.
    float Volume() const;
    /// Linear gain of this group and all its parents together.
    float Gain() const;

private:
    friend class AudioMixer;
    const AudioMixer* _mixer;
    std::string _groupName;
    const AudioMixerGroup* _parent;
    std::size_t _index;
};

}  // namespace islands
