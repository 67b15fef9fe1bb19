// The peer scene: N sources with a per-frame timer and a static box, N/10 trigger spheres and a
// capsule player walking a circle with move-and-slide, one ray and one sphere overlap per
// physics step, built and run through the engine exactly as a game scene is. Prints frames per
// second, the check counts the peer run is compared by, a breakdown of the frame and the peak
// resident memory.
//
//   peer_scene                       all four sizes, each in its own process
//   peer_scene --n 3000 --frames 3000 --warmup 60
#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace islands {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// The harness measures real time itself, as any benchmark does; the engine never sees it.
using BenchClock = std::chrono::steady_clock;
double Since(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

struct Counts {
    long long moves = 0;
    long long rayHits = 0;
    long long sphereResults = 0;
    long long enters = 0;
    long long exits = 0;
    bool operator==(const Counts&) const = default;
};

// Seconds spent in each part of the frame, summed over the profiled frames.
struct Profile {
    bool on = false;
    double updates = 0, move = 0, queries = 0, step = 0, contacts = 0, total = 0;
    double flatUpdates = 0;  // the same timers and moves as a flat loop, after the frames
    BenchClock::time_point updateStart;
};

struct Layer {
    static constexpr int World = 8;
    static constexpr int Sources = 9;
    static constexpr int Player = 10;
    static constexpr int Zones = 11;
};

class SourceTimer final : public Component {
public:
    SourceTimer(Counts& counts, float timer) : _counts(&counts), _timer(timer) {}
    void Update() override {
        _timer -= GetEngine().GetTime().DeltaTime();
        if (_timer > 0.0f) return;
        _timer += 0.5f;
        Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.05f * _dir, 0.0f, 0.0f));
        _dir = -_dir;
        ++_counts->moves;
    }

private:
    Counts* _counts;
    float _timer;
    float _dir = 1.0f;
};

// A source's timer without the engine: the reference the sources' updates are held to.
struct FlatSource {
    Transform* transform;
    float timer;
    float dir = 1.0f;
    long long* moves;
    void Tick(float dt) {
        timer -= dt;
        if (timer > 0.0f) return;
        timer += 0.5f;
        transform->SetLocalPosition(transform->LocalPosition() + glm::vec3(0.05f * dir, 0, 0));
        dir = -dir;
        ++*moves;
    }
};

class ZoneCounter final : public Component {
public:
    explicit ZoneCounter(Counts& counts) : _counts(&counts) {}
    void OnTriggerEnter(Object&) override { ++_counts->enters; }
    void OnTriggerExit(Object&) override { ++_counts->exits; }

private:
    Counts* _counts;
};

class CircleWalker final : public Component {
public:
    CircleWalker(Counts& counts, Profile& profile) : _counts(&counts), _profile(&profile) {}
    void Awake() override { _controller = GetComponent<CharacterController>(); }
    void FixedUpdate() override {
        const float dt = GetEngine().GetTime().FixedDeltaTime();
        const BenchClock::time_point start =
            _profile->on ? BenchClock::now() : BenchClock::time_point{};
        _t += dt;
        const double a = 0.5 * _t;
        const glm::vec3 p = GetTransform().Position();
        _velocity.x = static_cast<float>((10.0 * std::cos(a) - p.x) / dt);
        _velocity.z = static_cast<float>((10.0 * std::sin(a) - p.z) / dt);
        _velocity.y -= 9.8f * dt;
        _velocity = _controller->Move(_velocity, dt).velocity;
        const BenchClock::time_point moved =
            _profile->on ? BenchClock::now() : BenchClock::time_point{};

        const glm::vec3 position = GetTransform().Position();
        const glm::vec3 forward(static_cast<float>(-std::sin(a)), 0.0f,
                                static_cast<float>(std::cos(a)));
        const glm::vec3 origin(position.x, 0.25f, position.z);
        RaycastHit hit;
        if (Physics::Raycast(GetEngine(), origin, forward, 10.0f, hit,
                             LayerBit(Layer::World) | LayerBit(Layer::Sources),
                             QueryTriggers::Ignore)) {
            ++_counts->rayHits;
        }
        _counts->sphereResults += static_cast<long long>(
            Physics::OverlapSphere(GetEngine(), origin + 2.0f * forward, 3.0f, _results,
                                   LayerBit(Layer::Sources), QueryTriggers::Ignore));
        if (_profile->on) {
            _profile->move += std::chrono::duration<double>(moved - start).count();
            _profile->queries += Since(moved);
        }
    }

private:
    Counts* _counts;
    Profile* _profile;
    CharacterController* _controller = nullptr;
    double _t = 0.0;
    glm::vec3 _velocity{0.0f};
    std::array<Collider*, 30> _results{};
};

// The first and last of the Update pass: the time between them is the sources' updates. The
// pass calls kind by kind, in the order the kinds first joined it, so each mark is a kind of
// its own, one made before the sources and one after.
template <bool First>
class UpdateMark final : public Component {
public:
    explicit UpdateMark(Profile& profile) : _profile(&profile) {}
    void Update() override {
        if (!_profile->on) return;
        if (First) {
            _profile->updateStart = BenchClock::now();
        } else {
            _profile->updates += Since(_profile->updateStart);
        }
    }

private:
    Profile* _profile;
};

// Stands between the engine and the physics system to time the step and the contacts.
class TimedStepper final : public PhysicsStepper {
public:
    TimedStepper(PhysicsStepper& inner, Profile& profile) : _inner(&inner), _profile(&profile) {}
    void Step(float dt) override {
        if (!_profile->on) return _inner->Step(dt);
        const BenchClock::time_point start = BenchClock::now();
        _inner->Step(dt);
        _profile->step += Since(start);
    }
    void DispatchContacts(const ContactSink& sink) override {
        if (!_profile->on) return _inner->DispatchContacts(sink);
        const BenchClock::time_point start = BenchClock::now();
        _inner->DispatchContacts(sink);
        _profile->contacts += Since(start);
    }

private:
    PhysicsStepper* _inner;
    Profile* _profile;
};

struct Run {
    Counts counts;
    glm::vec3 player{0.0f};
    double wallSeconds = 0.0;
    Profile profile;
};

void SetUpLayers(Layers& layers) {
    layers.SetName(Layer::World, "World");
    layers.SetName(Layer::Sources, "Sources");
    layers.SetName(Layer::Player, "Player");
    layers.SetName(Layer::Zones, "Zones");
    for (int a = 0; a < Layers::Count; ++a) {
        for (int b = a; b < Layers::Count; ++b) layers.SetCollides(a, b, false);
    }
    // The player stands on the world and walks through the sources; the zones see only it.
    layers.SetCollides(Layer::Player, Layer::World, true);
    layers.SetCollides(Layer::Zones, Layer::Player, true);
}

Run RunScene(int n, int warmup, int frames, bool profiled) {
    Run run;
    Engine engine;
    engine.SetFixedDeltaTime(FrameTime);
    SetUpLayers(engine.GetLayers());
    Scene& scene = engine.ActiveScene();

    scene.CreateObject("UpdateStart")->AddComponent<UpdateMark<true>>(run.profile);

    Object* floor = scene.CreateObject("Floor");
    floor->SetLayer(Layer::World);
    floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize({1000.0f, 1.0f, 1000.0f});

    const int g = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    auto sourcePosition = [g](int i) {
        const float c = static_cast<float>(i % g), r = static_cast<float>(i / g);
        const float middle = 0.5f * static_cast<float>(g - 1);
        return glm::vec3((c - middle) * 2.0f, 0.25f, (r - middle) * 2.0f);
    };
    std::vector<FlatSource> flat;
    flat.reserve(static_cast<std::size_t>(n));
    long long flatMoves = 0;
    for (int i = 0; i < n; ++i) {
        Object* source = scene.CreateObject("Source");
        flat.push_back(
            {&source->GetTransform(), 0.5f * ((i % 30) + 0.5f) / 30.0f, 1.0f, &flatMoves});
        source->SetLayer(Layer::Sources);
        source->GetTransform().SetPosition(sourcePosition(i));
        source->AddComponent<SourceTimer>(run.counts, 0.5f * ((i % 30) + 0.5f) / 30.0f);
        source->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
    }
    for (int j = 0; j < n / 10; ++j) {
        Object* zone = scene.CreateObject("Zone");
        zone->SetLayer(Layer::Zones);
        const glm::vec3 at = sourcePosition(10 * j);
        zone->GetTransform().SetPosition({at.x, 0.9f, at.z});
        auto* sphere = zone->AddComponent<SphereCollider>();
        sphere->SetRadius(1.5f);
        sphere->SetIsTrigger(true);
        zone->AddComponent<ZoneCounter>(run.counts);
    }

    Object* player = scene.CreateObject("Player");
    player->SetLayer(Layer::Player);
    player->GetTransform().SetPosition({10.0f, 0.95f, 0.0f});
    player->AddComponent<CharacterController>();
    player->AddComponent<CircleWalker>(run.counts, run.profile);

    scene.CreateObject("UpdateEnd")->AddComponent<UpdateMark<false>>(run.profile);

    PhysicsSystem& physics = PhysicsSystem::Of(engine);
    physics.World().OptimizeBroadphase();
    TimedStepper stepper(physics, run.profile);
    engine.SetPhysics(&stepper);

    for (int i = 0; i < warmup; ++i) engine.RunFrame(FrameTime);
    run.profile.on = profiled;
    const BenchClock::time_point start = BenchClock::now();
    for (int i = 0; i < frames; ++i) engine.RunFrame(FrameTime);
    run.wallSeconds = Since(start);
    run.profile.on = false;
    run.profile.total = run.wallSeconds;
    run.player = player->GetTransform().Position();
    if (profiled) {
        // The same work on the same sources as one flat loop, frame after frame: the timers,
        // and the moves with everything a move sets off (the colliders' queue). The queue is
        // pushed between frames, untimed, as the physics step would.
        for (int i = 0; i < frames; ++i) {
            const BenchClock::time_point flatStart = BenchClock::now();
            for (FlatSource& f : flat) f.Tick(FrameTime);
            run.profile.flatUpdates += Since(flatStart);
            physics.SyncTransforms();
        }
    }
    engine.SetPhysics(&physics);
    return run;
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void RunSize(int n, int warmup, int frames) {
    // Timed without the breakdown's clock reads, then once more with them for the breakdown.
    const Run timed = RunScene(n, warmup, frames, false);
    const Run profiled = RunScene(n, warmup, frames, true);
    const long peakKb = PeakResidentKb();

    const double fps = frames / timed.wallSeconds;
    fmt::print("frames={} wall_s={:.4f} fps={:.0f} n={}\n", frames, timed.wallSeconds, fps, n);
    const Counts& c = timed.counts;
    fmt::print(
        "  checks over {} frames: moves={} ray_hits={} sphere_results={} enters={} exits={} "
        "player_x={:.3f} player_z={:.3f}\n",
        warmup + frames, c.moves, c.rayHits, c.sphereResults, c.enters, c.exits, timed.player.x,
        timed.player.z);
    if (!(profiled.counts == timed.counts))
        fmt::print("  warning: the profiled run's counts differ\n");
    const Profile& p = profiled.profile;
    const double perFrame = 1e6 / frames;
    const double rest = p.total - p.updates - p.move - p.queries - p.step - p.contacts;
    fmt::print(
        "  us/frame: {:.2f} (profiled {:.2f}) = updates {:.2f} + player move {:.2f} + queries "
        "{:.2f} "
        "+ physics step {:.2f} + trigger dispatch {:.2f} + rest {:.2f}\n",
        timed.wallSeconds * perFrame, p.total * perFrame, p.updates * perFrame, p.move * perFrame,
        p.queries * perFrame, p.step * perFrame, p.contacts * perFrame, rest * perFrame);
    fmt::print(
        "  sources' updates against the same timers as a flat loop: {:.2f} / {:.2f} us = {:.2f}\n",
        p.updates * perFrame, p.flatUpdates * perFrame,
        p.flatUpdates > 0 ? p.updates / p.flatUpdates : 0.0);
    fmt::print("  peak_rss_kb={}\n", peakKb);
    std::fflush(stdout);
}

int DefaultFrames(int n) {
    switch (n) {
        case 0:
            return 60000;
        case 300:
            return 12000;
        case 3000:
            return 3000;
        default:
            return 1000;
    }
}

}  // namespace
}  // namespace islands

int main(int argc, char** argv) {
    using namespace islands;
    Log::SetSink({});
    int n = -1, frames = -1, warmup = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (flag == "--n") {
            n = value;
        } else if (flag == "--frames") {
            frames = value;
        } else if (flag == "--warmup") {
            warmup = value;
        } else {
            std::fprintf(stderr, "usage: %s [--n N] [--frames F] [--warmup W]\n", argv[0]);
            return 2;
        }
    }
    if (n >= 0) {
        RunSize(n, warmup, frames >= 0 ? frames : DefaultFrames(n));
        return 0;
    }
    // Each size in a process of its own, so its peak memory is its own.
    for (int size : {0, 300, 3000, 30000}) {
        const pid_t child = fork();
        if (child == 0) {
            RunSize(size, warmup, frames >= 0 ? frames : DefaultFrames(size));
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
    return 0;
}
