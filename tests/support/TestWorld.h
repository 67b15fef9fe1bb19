#pragma once

#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/input/Key.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace islands::test {

/// A small world for one test: an engine with a fixed seed and manual clock, optional
/// content written from strings, and stepping by frames or game seconds with input.
///
///     TestWorld w;
///     w.File("scenes/Default.json", R"({"objects": [...]})");
///     ASSERT_TRUE(w.LoadContent()) << w.ContentError();
///     w.LoadScene("Default");
///     w.Tap(Key::T);
///     w.Frames(1);
class TestWorld {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    TestWorld();
    ~TestWorld();

    Engine& GetEngine() { return *_engine; }
    Scene& GetScene() { return _engine->ActiveScene(); }
    Input& GetInput() { return _engine->GetInput(); }

    Object* Create(const std::string& name, Object* parent = nullptr) {
        return GetScene().CreateObject(name, parent);
    }

    /// Writes a content file (path relative to the content folder).
    void File(const std::string& relativePath, const std::string& text);
    bool LoadContent();
    /// The game's own content folder (the built-in island).
    bool LoadBuiltInContent();
    /// How many times a sound clip started playing so far.
    int TimesPlayed(const std::string& clipName);
    const std::string& ContentError() const { return _content ? _content->Error() : _noError; }
    Content& GetContent() { return *_content; }
    bool LoadScene(const std::string& name) { return _engine->LoadScene(name); }

    void Frames(int count, float frameTime = FrameTime);
    /// Runs frames until this much game time (or, at time scale 0, real frame time) passed.
    void Seconds(double seconds, float frameTime = FrameTime);

    /// Input applied at the start of the next frame.
    void Press(Key key) { _pending.push_back({key, true}); }
    void Release(Key key) { _pending.push_back({key, false}); }
    void Tap(Key key) {
        Press(key);
        Release(key);
    }
    /// A widget click ("Canvas/Panel/Close") applied at the start of the next frame.
    void Click(const std::string& path) { _pendingClicks.push_back(path); }

    Object* Find(const std::string& path) { return GetScene().Find(path); }
    template <typename T>
    T* Find(const std::string& path) {
        Object* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

private:
    std::filesystem::path _folder;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Content> _content;
    std::vector<std::unique_ptr<Content>> _replaced;  // scenes built from them may still stand
    std::vector<std::pair<Key, bool>> _pending;
    std::vector<std::string> _pendingClicks;
    std::string _noError;
};

}  // namespace islands::test
