/*
 * Runs the frame loop and carries components through waking, enabling, starting, pass calls and
 * destruction. FinishConstruction and OnComponentAttached lead to Activate, which queues a new
 * component for StartPoint; after its Start it joins the pass lists that RunPass walks. Deactivate
 * and MarkDestroying take it out by blanking its entries, and CompactPass closes those gaps later.
 * Handlers may add, disable or destroy things in the middle of a loop, so much of the order here,
 * the index loops and the life tokens exist to allow for that.
 */
#include "platform/core/Engine.h"

#include "platform/base/Log.h"
#include "platform/core/Component.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace islands {
namespace {

Engine* g_current = nullptr;
std::uint64_t g_nextRunId = 1;

// Parent before child, in hierarchy order.
void CollectTree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Object* child : root.Children()) CollectTree(*child, out);
}

}  // namespace

Engine::Engine()
    : _clock(std::make_unique<SystemClock>()),
      _settings(SettingsStore::InMemory()),
      _activeScene(std::make_unique<Scene>(*this, "")),
      _persistentScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      _previous(g_current),
      _runId(g_nextRunId++) {
    g_current = this;
}

// Setting _unloading first keeps trigger exits silent while both scenes are emptied. Objects go
// before routines, tweens and services, since their last handlers may still use all three.
Engine::~Engine() {
    _inFrame = false;
    _unloading = true;
    UnloadActiveScene();
    while (!_persistentScene->Roots().empty()) DestroyTree(_persistentScene->Roots().back());
    _routines.StopAllNow();
    _tweens.KillAll(false);
    // Services go last to first, after every object that might use them.
    _destroyingServices = true;
    // The raw slot pointers go before the holders they point to, so a lookup during teardown falls
    // back to the map.
    _serviceSlots.clear();
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) _services.erase(*it);
    if (g_current == this) g_current = _previous;
}

std::size_t Engine::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine& Engine::Current() {
    return *g_current;
}
Engine* Engine::CurrentOrNull() {
    return g_current;
}

void Engine::SetTimeScale(float scale) {
    // Negative scales become 0, and so does NaN, because max keeps its first argument when the
    // comparison fails.
    _time._timeScale = std::max(0.0f, scale);
}

void Engine::SetFixedDeltaTime(float seconds) {
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(seconds > 0.0f)) return;
    _time._fixedDeltaTime = seconds;
    // Inside a physics step the current delta is the fixed one, so it follows at once.
    // PhysicsSteps copied its step length before looping, so the steps themselves change length
    // only from the next frame.
    if (_time._inFixedStep) _time._current = seconds;
}

// ---- lifecycle -------------------------------------------------------------------------

void Engine::OnComponentAttached(Component& c) {
    Object& o = c.GetObject();
    // Skipped components are not lost: FinishConstruction wakes those of an unfinished tree, and
    // OnActiveChanged those of an inactive object.
    if (!o._constructed || !o._activeInHierarchy || o._destroying) return;
    c._state->awoken = true;
    c.Awake();
    Activate(c);
}

void Engine::WakeTrees(const std::vector<Object*>& roots) {
    std::vector<Object*> objects;
    for (Object* root : roots) CollectTree(*root, objects);
    std::vector<Component*> woken;
    for (Object* o : objects) {
        if (!o->_activeInHierarchy || o->_destroying) continue;
        for (const auto& c : o->_components) {
            if (!c->_state->awoken) woken.push_back(c.get());
        }
    }
    // Every Awake of the tree before any OnEnable, so enable handlers find the tree's
    // services registered.
    for (Component* c : woken) {
        // An earlier Awake in this loop may have activated part of the tree and woken this
        // component already, so the flag is looked at again. It is set before the call for the
        // same reason.
        if (c->_state->life && !c->_state->awoken) {
            c->_state->awoken = true;
            c->Awake();
        }
    }
    for (Object* o : objects) {
        if (!o->_activeInHierarchy || o->_destroying || o->IsDestroyed()) continue;
        // Goes by index with the size read afresh, as OnEnable may attach components to this very
        // object. Those were activated on attaching, and Activate ignores anything already live.
        for (std::size_t i = 0; i < o->_components.size(); ++i) Activate(*o->_components[i]);
    }
}

void Engine::Activate(Component& c) {
    Object& o = c.GetObject();
    // These conditions make repeated calls harmless, so callers can pass any component without
    // knowing its state.
    if (c._state->live || !c._state->enabled || !c._state->awoken || !c._state->life ||
        !o._activeInHierarchy || o._destroying)
        return;
    c._state->live = true;
    c.OnEnable();
    // OnEnable may have disabled its own component. Deactivate has then already run, and queuing
    // it now would undo that.
    if (!c._state->live) return;
    if (!c._state->started) {
        // A component switched off and on again before its Start keeps its one queue entry. The
        // two queue vectors grow together, so index i means the same component in both.
        if (!c._state->startQueued) {
            c._state->startQueued = true;
            _startQueue.push_back(&c);
            _startQueueLife.push_back(c.LifeToken());
        }
    } else {
        AddToPasses(c);
    }
}

void Engine::Deactivate(Component& c) {
    if (!c._state->live) return;
    // Cleared before OnDisable, so a nested call from the handler returns at once and each
    // OnEnable is paired with one OnDisable.
    c._state->live = false;
    RemoveFromPasses(c);
    c.OnDisable();
}

void Engine::OnActiveChanged(Object& object, bool nowActive) {
    std::vector<Object*> objects;
    CollectTree(object, objects);
    std::vector<Object*> changed;
    for (Object* o : objects) {
        // CollectTree lists parents first, so the parent's flag read here is already the new one.
        // A child whose own _activeSelf is false stays inactive when its parent turns active.
        const bool active = o->_activeSelf && (!o->_parent || o->_parent->_activeInHierarchy);
        if (active != o->_activeInHierarchy) {
            Scene::ActivityChanged();
            o->_activeInHierarchy = active;
            changed.push_back(o);
        }
    }
    if (nowActive) {
        for (Object* o : changed) {
            // Only the topmost changed objects are handed on, because WakeTrees collects the whole
            // subtree. Waking each child separately would break the rule that every Awake comes
            // before any OnEnable.
            if (o->_constructed && (o == &object || !o->_parent ||
                                    !std::count(changed.begin(), changed.end(), o->_parent))) {
                WakeTrees({o});
            }
        }
        return;
    }
    // Backwards through a parent-first list, so children are disabled before their parents.
    // Routines stop even for components that were not live.
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
        Object* o = *it;
        for (const auto& c : o->_components) {
            Deactivate(*c);
            _routines.StopAll(c.get());
        }
    }
}

void Engine::FinishConstruction(Object& root) {
    FinishConstruction(std::vector<Object*>{&root});
}

void Engine::FinishConstruction(const std::vector<Object*>& roots) {
    std::vector<Object*> objects;
    for (Object* root : roots) CollectTree(*root, objects);
    // The whole tree is flagged before anything wakes, so a component that an Awake attaches to
    // any active object of it wakes at once.
    for (Object* o : objects) o->_constructed = true;
    WakeTrees(roots);
}

void Engine::StartPoint() {
    // Starts can enable more components; those start at this same point.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        // The queue holds raw pointers, so the token must be checked before the component is
        // touched.
        if (_startQueueLife[i].expired()) continue;
        Component& c = *_startQueue[i];
        // Cleared even if the component is skipped below; otherwise one disabled before its Start
        // could never be queued again.
        c._state->startQueued = false;
        if (!c._state->live || c._state->started || c.GetObject()._destroying) continue;
        // Set before Start, so a component that turns itself off and on inside Start goes to the
        // pass lists instead of being queued a second time.
        c._state->started = true;
        c.Start();
        if (c._state->live) AddToPasses(c);
    }
    _startQueue.clear();
    _startQueueLife.clear();
}

void Engine::AddToPasses(Component& c) {
    for (int p = 0; p < 3; ++p) {
        // A null runner means the kind takes no part in this pass; a slot of 0 or more means the
        // component is already listed.
        if (!c._state->kind->run[p] || c._state->passSlot[p] >= 0) continue;
        KindList& list = ListOf(static_cast<Pass>(p), *c._state->kind);
        c._state->passSlot[p] = static_cast<std::int32_t>(list.items.size());
        list.items.push_back(&c);
    }
}

void Engine::RemoveFromPasses(Component& c) {
    for (int p = 0; p < 3; ++p) {
        if (c._state->passSlot[p] < 0) continue;
        PassLists& pass = _passes[p];
        KindList& list = *pass.kinds[pass.slotOfKind[c._state->kind->id]];
        // Blanked rather than erased, so a running loop keeps its place and the other components'
        // slots stay right. If B leaves A, B, C, the list is A, null, C until CompactPass makes it
        // A, C and moves C's slot from 2 to 1.
        list.items[c._state->passSlot[p]] = nullptr;
        list.holes = true;
        pass.holes = true;
        c._state->passSlot[p] = -1;
    }
}

Engine::KindList& Engine::ListOf(Pass pass, const ComponentKind& kind) {
    PassLists& lists = _passes[pass];
    // The table is indexed by kind id and grows on demand: id 5 against a table of 3 resizes it to
    // 6, with -1 in the new entries.
    if (kind.id >= lists.slotOfKind.size()) lists.slotOfKind.resize(kind.id + 1, -1);
    std::int32_t& slot = lists.slotOfKind[kind.id];
    if (slot < 0) {
        slot = static_cast<std::int32_t>(lists.kinds.size());
        auto list = std::make_unique<KindList>();
        list->run = kind.run[pass];
        lists.kinds.push_back(std::move(list));
    }
    return *lists.kinds[slot];
}

void Engine::CompactPass(Pass pass) {
    PassLists& lists = _passes[pass];
    if (!lists.holes) return;
    for (const auto& kind : lists.kinds) {
        if (!kind->holes) continue;
        std::vector<Component*>& items = kind->items;
        std::size_t out = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            // Order is kept, since it is the order of calls, and each survivor's slot is rewritten
            // to match its new index.
            items[i]->_state->passSlot[pass] = static_cast<std::int32_t>(out);
            items[out++] = items[i];
        }
        items.resize(out);
        kind->holes = false;
    }
    lists.holes = false;
}

void Engine::RunPass(Pass pass) {
    PassLists& lists = _passes[pass];
    // Components that join during the pass, of any kind, wait for the next one; kinds that
    // first join during it too.
    const std::size_t kinds = lists.kinds.size();
    for (std::size_t k = 0; k < kinds; ++k) lists.kinds[k]->frozen = lists.kinds[k]->items.size();
    for (std::size_t k = 0; k < kinds; ++k) {
        KindList& list = *lists.kinds[k];
        if (list.frozen > 0) list.run(list.items, list.frozen);
    }
    // Only after every kind has run, because compaction moves the entries that the runners walk.
    CompactPass(pass);
}

std::size_t Engine::LiveComponentCount(int pass) const {
    std::size_t count = 0;
    for (const auto& kind : _passes[pass].kinds) {
        count += static_cast<std::size_t>(
            std::count_if(kind->items.begin(), kind->items.end(),
                          [](const Component* c) { return c != nullptr; }));
    }
    return count;
}

// ---- frame -----------------------------------------------------------------------------

void Engine::RunFrame(float deltaTime) {
    _inFrame = true;
    // The cap applies before the time scale: with the default limit, a stall of 0.5 s counts as
    // 1/3 s, which at scale 2 becomes 2/3 s of game time.
    const float dt = std::clamp(deltaTime, 0.0f, _maximumDeltaTime);
    _time._frameIndex += 1;
    _input.BeginFrame();
    for (auto& hook : _frameBeginHooks) hook();
    for (auto& hook : _inputReadHooks) hook();

    _time._unscaledDeltaTime = dt;
    _time._unscaledTime += dt;
    _time._deltaTime = dt * _time._timeScale;
    _time._current = _time._deltaTime;
    _time._gameTime += _time._deltaTime;
    StartPoint();
    PhysicsSteps();
    // Catches components enabled during the physics steps, so they still get their Start and
    // Update in this frame.
    StartPoint();
    RunPass(UpdatePass);
    _routines.ResumeFrame(_time._gameTime, _time._unscaledTime);
    _tweens.Update(_time._deltaTime, _time._unscaledDeltaTime);
    for (auto& hook : _frameHooks) hook(_time._deltaTime, _time._unscaledDeltaTime);
    RunPass(LatePass);
    _routines.ResumeEndOfFrame(_time._gameTime, _time._unscaledTime);
    FlushDestroyed(false);
    // A frame without a physics step leaves that pass's holes; the others just ran.
    CompactPass(FixedPass);
    _inFrame = false;

    if (!_pendingScene.empty()) {
        std::string name = std::move(_pendingScene);
        _pendingScene.clear();
        // _inFrame is already false, so this call builds the scene instead of storing the name
        // again.
        LoadScene(name);
    }
}

void Engine::PhysicsSteps() {
    _fixedAccumulator += _time._deltaTime;
    int steps = 0;
    // A little slack so a frame equal to the step does not miss it by rounding.
    const float step = _time._fixedDeltaTime;
    // The remainder carries over: with a step of 0.02 and 0.05 of scaled time, two steps run and
    // 0.01 waits for the next frame.
    while (_fixedAccumulator + step * 1e-4f >= step && steps < _maximumStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        _time._inFixedStep = true;
        _time._current = step;
        RunPass(FixedPass);
        if (_physics) {
            _physics->Step(step);
            _physics->DispatchContacts(
                [this](Object& trigger, Object& other, PhysicsStepper::Contact kind) {
                    DispatchContact(trigger, other, kind);
                });
        }
        _routines.ResumeFixedStep(_time._gameTime, _time._unscaledTime);
        _time._inFixedStep = false;
        _time._current = _time._deltaTime;
    }
    // After a full run of steps the backlog is cut to one step, so a long stall does not force
    // catch-up frames. With a step of 0.02 and 0.33 owed, eight steps use 0.16 and the remaining
    // 0.17 becomes 0.02.
    if (steps == _maximumStepsPerFrame) _fixedAccumulator = std::min(_fixedAccumulator, step);
}

void Engine::DispatchContact(Object& trigger, Object& other, PhysicsStepper::Contact kind) {
    // Both tokens are taken before any handler runs, so the second delivery can be dropped if the
    // first one ended either object.
    std::weak_ptr<const void> triggerLife = trigger.LifeToken();
    std::weak_ptr<const void> otherLife = other.LifeToken();
    auto deliver = [&](Object& self, Object& with, const std::weak_ptr<const void>& selfLife,
                       const std::weak_ptr<const void>& withLife) {
        for (std::size_t i = 0; i < self._components.size(); ++i) {
            const bool exit = kind == PhysicsStepper::Contact::Exit;
            if (selfLife.expired() || withLife.expired() || (self._destroying && !exit)) return;
            Component& c = *self._components[i];
            // Exits still reach components whose object is going away, so they can let go;
            // a component whose OnDestroy already ran is gone.
            if (!c._state->started || !c._state->life || (!c._state->live && !exit)) continue;
            switch (kind) {
                case PhysicsStepper::Contact::Enter:
                    c.OnTriggerEnter(with);
                    break;
                case PhysicsStepper::Contact::Stay:
                    c.OnTriggerStay(with);
                    break;
                case PhysicsStepper::Contact::Exit:
                    c.OnTriggerExit(with);
                    break;
            }
        }
    };
    deliver(trigger, other, triggerLife, otherLife);
    if (!triggerLife.expired() && !otherLife.expired())
        deliver(other, trigger, otherLife, triggerLife);
}

void Engine::DispatchTriggerExit(Object& trigger, Object& other) {
    if (!_unloading) DispatchContact(trigger, other, PhysicsStepper::Contact::Exit);
}

// ---- destruction and scenes ------------------------------------------------------------

void Engine::Destroy(Object* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    // Without a delay the tree leaves the passes now, though it is freed at the flush. With a
    // delay it keeps running until its time: asked at game time 10 with 2.5, it goes at the end of
    // the first frame to reach 12.5.
    if (delay <= 0.0f) {
        std::vector<Object*> tree;
        CollectTree(*object, tree);
        for (Object* o : tree) MarkDestroying(*o);
    }
    // Asking twice for one object is fine: the first destruction expires the token, and the flush
    // skips the second entry.
    _pendingDestroy.push_back(
        {object, object->LifeToken(), _time._gameTime + std::max(0.0f, delay)});
}

void Engine::MarkDestroying(Object& o) {
    // Also stops Activate from letting the components back in.
    o._destroying = true;
    // Out of every pass at once, so a pass need not ask each component whether it is going.
    for (const auto& c : o._components) RemoveFromPasses(*c);
}

void Engine::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    DestroyTree(object);
}

void Engine::FlushDestroyed(bool all) {
    // Destroy handlers may destroy more; those go in this same flush.
    for (std::size_t i = 0; i < _pendingDestroy.size(); ++i) {
        // A copy, because destroy handlers may append to the vector and move its storage.
        PendingDestroy entry = _pendingDestroy[i];
        if (entry.life.expired()) continue;
        if (!all && entry.at > _time._gameTime) continue;
        // Marks the entry as done, so the sweep below drops it along with entries whose object
        // went with a parent.
        _pendingDestroy[i].life.reset();
        DestroyTree(entry.object);
    }
    std::erase_if(_pendingDestroy, [](const PendingDestroy& e) { return e.life.expired(); });
}

void Engine::DestroyTree(Object* object) {
    std::vector<Object*> tree;
    CollectTree(*object, tree);
    for (Object* o : tree) MarkDestroying(*o);
    std::weak_ptr<const void> rootLife = object->LifeToken();
    // Each stage covers the whole tree before the next begins: all OnDisable calls, then all
    // OnDestroy calls, then the freeing. An OnDestroy can therefore still reach the other objects
    // of its tree.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        for (const auto& c : (*it)->_components) Deactivate(*c);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Object* o = *it;
        for (const auto& c : o->_components) {
            if (c->_state->awoken && c->_state->life) c->OnDestroy();
            _routines.StopAll(c.get());
            // Ended only after OnDestroy, so tokens held elsewhere stay valid while that handler
            // runs.
            c->_state->life.reset();
        }
        o->_life.reset();
    }
    // Detach the root, then free the whole tree (children are owned by the scene too).
    Scene& scene = *object->_scene;
    Scene::TreesChanged();
    if (object->_parent) {
        std::erase(object->_parent->_children, object);
    } else {
        scene.RemoveRoot(object);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        std::unique_ptr<Object> owned = (*it)->_scene->Release(*it);
        owned.reset();
    }
}

void Engine::UnloadActiveScene() {
    // The old value is put back instead of false, because the destructor has already set the flag
    // and needs it to stay set.
    const bool wasUnloading = std::exchange(_unloading, true);
    while (!_activeScene->Roots().empty()) DestroyTree(_activeScene->Roots().back());
    _unloading = wasUnloading;
}

bool Engine::LoadScene(const std::string& name) {
    if (_inFrame) {
        // Here true means only that the request was noted. A later request in the same frame
        // replaces it, and RunFrame ignores the builder's result.
        _pendingScene = name;
        return true;
    }
    if (!_sceneBuilder) {
        Log::Error("No scene builder to load scene '{}'.", name);
        return false;
    }
    UnloadActiveScene();
    _activeScene->_name = name;
    // Counted before the builder runs, so code woken by it sees the new number; a build that fails
    // counts too.
    ++_sceneLoads;
    return _sceneBuilder(*_activeScene, name);
}

void Engine::DontDestroyOnLoad(Object& object) {
    Object& root = object.Root();
    if (root._scene == _persistentScene.get()) return;
    std::vector<Object*> tree;
    CollectTree(root, tree);
    root._scene->RemoveRoot(&root);
    // Scenes own each object separately, so every object of the tree changes owner, not just the
    // root.
    for (Object* o : tree) {
        _persistentScene->Adopt(o->_scene->Release(o));
        o->_persistent = true;
    }
    _persistentScene->AddRoot(&root);
}

}  // namespace islands
