#pragma once

#include "platform/core/Clock.h"
#include "platform/core/ComponentKind.h"
#include "platform/core/Layers.h"
#include "platform/core/Platform.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TweenManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace islands {

class Component;
class Object;

/// What the engine needs of a physics world: one fixed step, then the trigger contacts it
/// found, handed back as (trigger object, other object) pairs.
class PhysicsStepper {
public:
    enum class Contact { Enter, Stay, Exit };
    using ContactSink = std::function<void(Object& trigger, Object& other, Contact kind)>;
    virtual ~PhysicsStepper() = default;
    /// Copies moved transforms in, steps, copies simulated bodies out.
    virtual void Step(float fixedDeltaTime) = 0;
    /// Reports the contacts of the last step; called right after Step.
    virtual void DispatchContacts(const ContactSink& sink) = 0;
};

/// The engine core: scenes, the frame loop, the lifecycle of components, time, routines.
///
/// The lifecycle, in the order the engine keeps:
///
///  Creation. An object tree made by content or a template is built whole, fields set and
///  references resolved, before anything in it wakes. Then, over the tree's objects that are
///  active in the hierarchy, parent before child and components in their order: first Awake
///  on every component, then OnEnable on every enabled one. A component added to a live,
///  active object at run time gets Awake and OnEnable at once. Components on inactive objects
///  wake when the object first becomes active in the hierarchy.
///
///  Start. A component starts at the first start point after it became enabled: start points
///  are the beginning of each frame and the moment just before the frame calls. It gets no
///  physics step and no frame call before its Start.
///
///  One frame (RunFrame):
///   1. input: last frame's presses are cleared and the frame-begin hooks feed this frame's
///      (they see this frame's index and the game time at its start); then the input-read
///      hooks act on it (the UI's clicks);
///   2. time advances (the frame time is capped, scaled by the time scale; see Time);
///   3. start point;
///   4. physics steps, as many as the scaled time owes at the fixed rate (at most a few): each
///      is FixedUpdate on every started component, the physics step, the trigger contacts
///      (OnTriggerEnter/Stay/Exit on the components of both objects), then routines waiting
///      for the physics step;
///   5. start point;
///   6. Update on every started, enabled component of an active object;
///   7. routines waiting for seconds, for the next frame, for a condition or for another
///      routine;
///   8. tweens, then the frame hooks;
///   9. LateUpdate;
///  10. routines waiting for the end of the frame;
///  11. destruction of the objects whose destroy time has come;
///  12. a scene load asked for during the frame.
///  A component enabled during a pass is not called by that same pass; one disabled or
///  destroyed during a pass is not called again. Within a pass the engine calls kind by kind
///  (one kind per component type): kinds in the order they first joined that pass, and the
///  components of a kind in the order they joined it.
///
///  Disable. Deactivating an object (or an ancestor) calls OnDisable on its enabled components,
///  children first, and stops their routines; disabling just a component calls its OnDisable
///  and leaves its routines running.
///
///  Destroy. Destroy(object) takes the object and its subtree out of every later call at once;
///  at the end of the frame (or once its delay has passed in game time) OnDisable runs on the
///  live components, then OnDestroy on every component that woke, children first; their
///  routines stop, their life tokens expire and the memory goes. Loading a scene destroys the
///  active scene's objects the same way, at once; persistent objects stay.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine the game runs in: the one created most recently that still lives.
    static Engine& Current();
    static Engine* CurrentOrNull();

    const Time& GetTime() const { return _time; }
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    /// The longest frame time that counts; a stall longer than this is not made up.
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }

    Random& GetRandom() { return _random; }
    Clock& GetClock() { return *_clock; }
    void SetClock(std::unique_ptr<Clock> clock) { _clock = std::move(clock); }
    Platform& GetPlatform() { return _platform; }
    const Platform& GetPlatform() const { return _platform; }
    Layers& GetLayers() { return _layers; }
    Input& GetInput() { return _input; }
    /// The stored settings (in memory until a file-backed store is set).
    SettingsStore& GetSettings() { return *_settings; }
    void SetSettings(std::unique_ptr<SettingsStore> settings) { _settings = std::move(settings); }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }

    Scene& ActiveScene() { return *_activeScene; }
    Scene& PersistentScene() { return *_persistentScene; }
    /// Builds a scene from its name (the content loader); returns false when it cannot.
    using SceneBuilder = std::function<bool(Scene& scene, const std::string& name)>;
    void SetSceneBuilder(SceneBuilder builder) { _sceneBuilder = std::move(builder); }
    /// At once outside a frame; during a frame, at its end. Returns false if the builder failed
    /// (outside a frame) or there is no builder.
    bool LoadScene(const std::string& name);
    /// How many scenes have been loaded. The active scene is one object refilled by each load,
    /// so this, not its address, tells a new load from the last one.
    std::uint64_t SceneLoads() const { return _sceneLoads; }
    /// Moves a root object into the persistent scene.
    void DontDestroyOnLoad(Object& object);

    /// Destroys the object and its subtree at the end of this frame, or once `delay` game
    /// seconds have passed.
    void Destroy(Object* object, float delay = 0.0f);
    /// Destroys at once, outside the frame's passes (tests, unloading).
    void DestroyImmediate(Object* object);
    /// Wakes a tree that was built with constructed = false.
    void FinishConstruction(Object& root);
    /// Wakes several trees as one: every Awake of all of them before any OnEnable.
    void FinishConstruction(const std::vector<Object*>& roots);

    void SetPhysics(PhysicsStepper* physics) { _physics = physics; }
    /// Delivers a trigger exit outside the physics step, while both objects are still whole:
    /// a collider that goes away ends its contacts this way. Nothing is delivered while a
    /// scene unloads (its objects go in no useful order).
    void DispatchTriggerExit(Object& trigger, Object& other);
    /// Runs at step 1 of every frame, after the input is cleared.
    void AddFrameBeginHook(std::function<void()> hook) {
        _frameBeginHooks.push_back(std::move(hook));
    }
    /// Runs at step 1 of every frame after every frame-begin hook, whenever either was added,
    /// so it sees all of this frame's input.
    void AddInputReadHook(std::function<void()> hook) {
        _inputReadHooks.push_back(std::move(hook));
    }
    /// Runs at step 8 of every frame, after the tweens, with the scaled and unscaled frame time.
    void AddFrameHook(std::function<void(float, float)> hook) {
        _frameHooks.push_back(std::move(hook));
    }

    /// One engine-wide service per type, made on first use and destroyed after the scenes
    /// (audio, tweens, physics): the engine needs to know nothing of them.
    template <typename T>
    T& Service() {
        // Systems ask for each other every frame, many times over: a slot per type answers
        // without the map's name compares.
        const std::size_t slot = ServiceSlot<T>();
        if (slot < _serviceSlots.size() && _serviceSlots[slot])
            return static_cast<ServiceHolder<T>*>(_serviceSlots[slot])->value;
        auto it = _services.find(typeid(T));
        if (it == _services.end()) {
            auto holder = std::make_unique<ServiceHolder<T>>(*this);
            it = _services.emplace(typeid(T), std::move(holder)).first;
            _serviceOrder.push_back(typeid(T));
        }
        // Not while the services are destroyed: one asked for then is made again, as before.
        if (!_destroyingServices) {
            if (slot >= _serviceSlots.size()) _serviceSlots.resize(slot + 1, nullptr);
            _serviceSlots[slot] = it->second.get();
        }
        return static_cast<ServiceHolder<T>*>(it->second.get())->value;
    }
    template <typename T>
    T* FindService() {
        const std::size_t slot = ServiceSlot<T>();
        if (slot < _serviceSlots.size() && _serviceSlots[slot])
            return &static_cast<ServiceHolder<T>*>(_serviceSlots[slot])->value;
        auto it = _services.find(typeid(T));
        return it == _services.end() ? nullptr
                                     : &static_cast<ServiceHolder<T>*>(it->second.get())->value;
    }

    /// Differs between any two engines of one process: static registries that live "for the
    /// whole run" keep their state per run, so tests start fresh with each engine.
    std::uint64_t RunId() const { return _runId; }

    void RunFrame(float deltaTime);
    bool InFrame() const { return _inFrame; }

    /// Counts for tests and reports.
    std::size_t LiveComponentCount(int pass) const;

private:
    friend class Object;
    friend class Component;

    enum Pass { FixedPass = 0, UpdatePass = 1, LatePass = 2 };

    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <typename T>
    struct ServiceHolder final : ServiceBase {
        explicit ServiceHolder(Engine& engine) : value(engine) {}
        T value;
    };
    // Each service type's place in `_serviceSlots`, the same in every engine of the process.
    static std::size_t NextServiceSlot();
    template <typename T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }

    void OnComponentAttached(Component& c);
    void WakeTrees(const std::vector<Object*>& roots);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void OnActiveChanged(Object& object, bool nowActive);
    // One kind's list in one pass: its components in the order they joined, with holes where
    // some left since the pass last ran.
    struct KindList {
        ComponentKind::Runner run = nullptr;
        std::vector<Component*> items;
        std::size_t frozen = 0;  // its length when the running pass began
        bool holes = false;
    };
    struct PassLists {
        // In the order the kinds first joined the pass; held by pointer so a kind that joins
        // mid-pass moves no list a running loop reads.
        std::vector<std::unique_ptr<KindList>> kinds;
        std::vector<std::int32_t> slotOfKind;  // kind id -> index in kinds, or -1
        bool holes = false;
    };

    void StartPoint();
    void RunPass(Pass pass);
    void AddToPasses(Component& c);
    void RemoveFromPasses(Component& c);
    KindList& ListOf(Pass pass, const ComponentKind& kind);
    void CompactPass(Pass pass);
    void PhysicsSteps();
    void DispatchContact(Object& trigger, Object& other, PhysicsStepper::Contact kind);
    void FlushDestroyed(bool all);
    void DestroyTree(Object* object);
    void MarkDestroying(Object& o);
    void UnloadActiveScene();

    Time _time;
    float _maximumDeltaTime = 1.0f / 3.0f;
    float _fixedAccumulator = 0.0f;
    int _maximumStepsPerFrame = 8;
    Random _random;
    std::unique_ptr<Clock> _clock;
    Platform _platform;
    Layers _layers;
    Input _input;
    std::unique_ptr<SettingsStore> _settings;
    RoutineScheduler _routines;
    TweenManager _tweens;
    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistentScene;
    SceneBuilder _sceneBuilder;
    std::uint64_t _sceneLoads = 0;
    std::string _pendingScene;
    PhysicsStepper* _physics = nullptr;
    std::vector<std::function<void()>> _frameBeginHooks;
    std::vector<std::function<void()>> _inputReadHooks;
    std::vector<std::function<void(float, float)>> _frameHooks;

    PassLists _passes[3];
    std::vector<std::weak_ptr<const void>> _startQueueLife;
    std::vector<Component*> _startQueue;
    struct PendingDestroy {
        Object* object;
        std::weak_ptr<const void> life;
        double at;
    };
    std::vector<PendingDestroy> _pendingDestroy;
    bool _inFrame = false;
    bool _unloading = false;
    std::map<std::type_index, std::unique_ptr<ServiceBase>> _services;
    std::vector<std::type_index> _serviceOrder;
    std::vector<ServiceBase*> _serviceSlots;
    bool _destroyingServices = false;
    Engine* _previous = nullptr;
    std::uint64_t _runId;
};

}  // namespace islands
