/*
 * Builds a tree of mixer groups from content or code and keeps two volume lists, authored and
 * live, both indexed by a group's position in _groups. Exposed parameters map a name to such an
 * index. SetFloat, GetFloat and GroupVolume all go through Live(), which refills the live list
 * from the authored one when the engine run or the number of groups has changed. Groups have to
 * exist before they can serve as a parent or be exposed.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioMixerGroup.h"
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Fields.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace islands {

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

void AudioMixer::GroupRecord::Describe(Fields& f) {
    f.Field("name", name);
    f.Field("parent", parent);
    f.Field("volume", volume);
}

void AudioMixer::ExposedRecord::Describe(Fields& f) {
    f.Field("name", name);
    f.Field("group", group);
}

void AudioMixer::Describe(Fields& f) {
    // Groups and parameters go into local records that exist just for reading, so in other modes
    // nothing is described.
    if (f.GetMode() != Fields::Mode::Read) return;
    std::vector<GroupRecord> groups;
    std::vector<ExposedRecord> exposed;
    f.Field("groups", groups);
    f.Field("exposed", exposed);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const GroupRecord& g = groups[i];
        const std::string at = "groups[" + std::to_string(i) + "]";
        if (g.name.empty() || g.name.find('/') != std::string::npos) {
            f.Report(at + ".name", "expected a group name without '/'");
            // A bad entry is reported and skipped while the rest still load. Children of a skipped
            // group are then reported as well, because their parent can't be found.
            continue;
        }
        if (FindGroup(g.name)) {
            f.Report(at + ".name", "a group named '" + g.name + "' is listed twice");
            continue;
        }
        const AudioMixerGroup* parent = nullptr;
        // Looks among the groups made so far, so a parent listed later, or a group naming itself,
        // is an error. This also rules out cycles, which would make the walk up the parents
        // endless.
        if (!g.parent.empty() && !(parent = FindGroup(g.parent))) {
            f.Report(at + ".parent", "no group named '" + g.parent + "' listed before it");
            continue;
        }
        MakeGroup(g.name, parent, g.volume, f.Assets());
    }
    // Runs after the groups are built, since each record is resolved to a group index here.
    for (std::size_t i = 0; i < exposed.size(); ++i) {
        const ExposedRecord& e = exposed[i];
        const std::string at = "exposed[" + std::to_string(i) + "]";
        const AudioMixerGroup* group = FindGroup(e.group);
        if (!group) {
            f.Report(at + ".group", "no group named '" + e.group + "'");
        } else if (e.name.empty() || FindParameter(e.name)) {
            f.Report(at + ".name", e.name.empty() ? "expected a parameter name"
                                                  : "'" + e.name + "' is exposed twice");
        } else {
            _parameters.push_back({e.name, group->_index});
        }
    }
}

const AudioMixerGroup* AudioMixer::MakeGroup(std::string name, const AudioMixerGroup* parent,
                                             float volume, AssetDatabase* database) {
    // The index is the size before the push below, so it matches the slot that _groups and
    // _authoredVolumes get. The name is copied, not moved, because the asset name still needs it.
    auto group = std::make_unique<AudioMixerGroup>(*this, name, parent, _groups.size());
    AudioMixerGroup* raw = group.get();
    // With a database the group is handed over and the mixer keeps a plain pointer; without one
    // the mixer owns it.
    if (database) {
        database->NameType(typeid(AudioMixerGroup), "AudioMixerGroup");
        database->Insert(typeid(AudioMixerGroup), Name() + "/" + name, std::move(group));
    } else {
        _ownedGroups.push_back(std::move(group));
    }
    _groups.push_back(raw);
    _authoredVolumes.push_back(std::clamp(volume, MinDecibels, MaxDecibels));
    // Marks the live volumes as stale. Adding a group therefore drops values set earlier through
    // SetFloat, and the next Live() call starts again from the authored ones.
    _liveRun = 0;
    return raw;
}

const AudioMixerGroup* AudioMixer::AddGroup(std::string name, const AudioMixerGroup* parent,
                                            float volume) {
    // GroupVolume and the parent walk use each group's own mixer, so a foreign parent would tie
    // this tree to another mixer's live volumes.
    if (parent && &parent->Mixer() != this) {
        Log::Error("AudioMixer '{}': the parent of group '{}' belongs to another mixer.", Name(),
                   name);
        return nullptr;
    }
    return MakeGroup(std::move(name), parent, volume, nullptr);
}

bool AudioMixer::Expose(std::string parameter, const AudioMixerGroup& group) {
    if (&group.Mixer() != this || FindParameter(parameter)) {
        Log::Error("AudioMixer '{}': cannot expose '{}' (taken, or a group of another mixer).",
                   Name(), parameter);
        return false;
    }
    _parameters.push_back({std::move(parameter), group._index});
    return true;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const AudioMixerGroup* g : _groups) {
        if (g->GroupName() == name) return g;
    }
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : _parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Returns the volumes of the current run, refilled first when stale. Callers should go through
// this rather than read _liveVolumes directly, or they may see values from an earlier run.
std::vector<float>& AudioMixer::Live() const {
    // Content outlives engines in tests and tools; a new run hears the authored mix again.
    const Engine* engine = Engine::CurrentOrNull();
    // Without an engine the largest 64-bit value stands in as the run, so a mixer can be used on
    // its own; values set that way are dropped once an engine with another id is current.
    const std::uint64_t run = engine ? engine->RunId() : ~std::uint64_t{0};
    if (run != _liveRun || _liveVolumes.size() != _authoredVolumes.size()) {
        _liveVolumes = _authoredVolumes;
        _liveRun = run;
    }
    return _liveVolumes;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) const {
    const Parameter* p = FindParameter(parameter);
    if (!p) {
        Log::Error("AudioMixer '{}' exposes no parameter '{}'.", Name(), parameter);
        return false;
    }
    Live()[p->group] = std::clamp(decibels, MinDecibels, MaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    decibels = Live()[p->group];
    return true;
}

float AudioMixer::GroupVolume(std::size_t index) const {
    const std::vector<float>& live = Live();
    // An unknown index gives 0 dB, which leaves the level unchanged rather than silencing it.
    return index < live.size() ? live[index] : 0.0f;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The formula alone would give 0.0001 at -80 dB, so true silence needs its own case. Otherwise
    // -20 dB gives 0.1, 0 dB gives 1 and 20 dB gives 10.
    if (decibels <= MinDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

ISLANDS_REGISTER_ASSET(AudioMixer)

}  // namespace islands
