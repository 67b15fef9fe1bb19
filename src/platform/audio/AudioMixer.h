#pragma once

#include "platform/content/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

class AssetDatabase;
class AudioMixerGroup;
class Fields;

/// A data asset: a tree of groups, each with a volume in decibels, and named parameters
/// that expose group volumes to code ("SoundVolume" → the Sound group).
///
///     {"type": "AudioMixer",
///      "groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master", "volume": 0}],
///      "exposed": [{"name": "SoundVolume", "group": "Sound"}]}
///
/// Content registers every group as its own asset named "<mixer>/<group>", so a field can
/// reference one by that name. A parent must be listed before its children.
///
/// The mixer is shared content and so always const; its exposed parameters are live state
/// that changes through a const mixer. They start from the authored volumes in every new
/// engine run.
class AudioMixer final : public Asset {
public:
    /// The bottom of the range: a group at or below it is silent.
    static constexpr float MinDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    AudioMixer();
    ~AudioMixer() override;

    void Describe(Fields& fields) override;

    /// Adds a group (for mixers made in code); the parent must be a group of this mixer.
    const AudioMixerGroup* AddGroup(std::string name, const AudioMixerGroup* parent = nullptr,
                                    float volume = 0.0f);
    /// Exposes the group's volume under `parameter`; false (and logged) for a taken name.
    bool Expose(std::string parameter, const AudioMixerGroup& group);

    const AudioMixerGroup* FindGroup(std::string_view name) const;
    const std::vector<const AudioMixerGroup*>& Groups() const { return _groups; }

    /// Sets an exposed parameter, clamped to MinDecibels..MaxDecibels. False (and logged)
    /// when no parameter has that name.
    bool SetFloat(std::string_view parameter, float decibels) const;
    /// False when no parameter has that name (`decibels` is left alone).
    bool GetFloat(std::string_view parameter, float& decibels) const;

    /// The live volume of the group with that index, in decibels.
    float GroupVolume(std::size_t index) const;
    /// 10^(dB/20), and 0 at MinDecibels and below.
    static float DecibelsToGain(float decibels);

    struct GroupRecord {
        std::string name;
        std::string parent;
        float volume = 0.0f;
        void Describe(Fields& fields);
    };
    struct ExposedRecord {
        std::string name;
        std::string group;
        void Describe(Fields& fields);
    };

private:
    const AudioMixerGroup* MakeGroup(std::string name, const AudioMixerGroup* parent, float volume,
                                     AssetDatabase* database);
    struct Parameter {
        std::string name;
        std::size_t group;
    };
    const Parameter* FindParameter(std::string_view name) const;
    std::vector<float>& Live() const;

    std::vector<const AudioMixerGroup*> _groups;
    // Groups of mixers made in code; content's groups belong to the asset database.
    std::vector<std::unique_ptr<AudioMixerGroup>> _ownedGroups;
    std::vector<float> _authoredVolumes;
    std::vector<Parameter> _parameters;
    mutable std::vector<float> _liveVolumes;
    mutable std::uint64_t _liveRun = 0;
};

}  // namespace islands
