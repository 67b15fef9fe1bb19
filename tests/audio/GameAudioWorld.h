/*
 * Builds a small audio world out of in-memory files, so tests can drive the audio components and
 * read the results from the mixer and the null backend. Load writes the files and then loads
 * content and scene; the accessors look things up in that content, so they need a successful Load
 * first.
 */
#pragma once

#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/TestWorld.h"

#include <string>

namespace islands::test {

// A world with the game's mixer, an audio manager (distances 1 and 30), a listener at the
// origin, a one-second clip "Beep" and a half-second "Boop"; `objects` are added to the scene.
class GameAudioWorld : public TestWorld {
public:
    // `objects` is a bare, comma-separated run of JSON objects without brackets, pasted in after
    // the manager and the camera. Returns false when content or scene fails to load.
    bool Load(const std::string& objects, const std::string& scene = "S") {
        File("audio/Beep.wav", SilentWav(1.0));
        File("audio/Boop.wav", SilentWav(0.5));
        File("assets/GameMixer.json", mixerJson);
        File("templates/AudioManager.json",
             R"({"name": "AudioManager", "components": [{"type": "AudioManager",
            "_audioMixer": "GameMixer", "_soundGroup": "GameMixer/Sound", "_voiceGroup": "GameMixer/Voice",
            "_minDefaultSoundDistance": 1, "_maxDefaultSoundDistance": 30}]})");
        std::string all =
            R"({"template": "AudioManager"}, {"name": "Camera", "components": [{"type": "AudioListener"}]})";
        // An empty string must add no comma, or the array would end in one and not be valid JSON.
        if (!objects.empty()) all += ", " + objects;
        File("scenes/" + scene + ".json", R"({"objects": [)" + all + "]}");
        return LoadContent() && LoadScene(scene);
    }
    const AudioClip* Clip(const std::string& name) {
        return GetContent().Assets().Get<AudioClip>(name);
    }
    const AudioMixer& Mixer() { return *GetContent().Assets().Get<AudioMixer>("GameMixer"); }
    const AudioMixerGroup* Group(const std::string& name) {
        return GetContent().Assets().Get<AudioMixerGroup>("GameMixer/" + name);
    }
    float Parameter(const std::string& name) {
        // Starts far from any level the tests expect, so a parameter that is not filled in shows
        // up as a mismatch.
        float db = 999.0f;
        Mixer().GetFloat(name, db);
        return db;
    }
    // Replace this before calling Load, which copies it into the mixer file.
    std::string mixerJson = MixerJson();
    NullAudioBackend& Backend() { return *GetEngine().Service<AudioSystem>().NullBackend(); }
};

}  // namespace islands::test
