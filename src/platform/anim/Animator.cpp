/*
 * Plays a controller's states on an object. Bind copies the parameter defaults into this
 * animator's own values and enters the default state; Enter resolves the clip's tracks to objects
 * and applies the pose at time zero. Advance then moves the state time, applies the pose, fires
 * the events passed and tries one transition, which calls Enter again. Poses and events can run
 * other code that destroys, disables or redirects this animator, so they are followed by checks of
 * the life token, the enabled state and, after events, the generation that Enter raises.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/base/Log.h"
#include "platform/content/ActionCall.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace islands {
namespace {

// A controller's authoring faults are reported once a run, not once per animator using it.
PerRun<std::set<const AnimatorController*>> g_reportedControllers;

// A clip much shorter than a frame would otherwise fire its events without bound.
constexpr int MaxPassesPerAdvance = 64;

// Gives CurrentState something to return by reference when there is no state; the static string
// outlives the call.
const std::string& NoState() {
    static const std::string empty;
    return empty;
}

glm::vec3 WithAxis(glm::vec3 v, int axis, float x) {
    v[axis] = x;
    return v;
}

glm::vec4 WithChannel(glm::vec4 c, int channel, float x) {
    c[channel] = x;
    return c;
}

}  // namespace

void Animator::Describe(Fields& f) {
    f.Field("_controller", _controller);
    f.Field("_unscaledTime", _unscaledTime);
    f.OperationString("SetTrigger", [this](const std::string& name) { SetTrigger(name); });
    f.OperationString("ResetTrigger", [this](const std::string& name) { ResetTrigger(name); });
    f.OperationString("Play", [this](const std::string& state) { Play(state); });
}

void Animator::Awake() {
    Bind();
}

void Animator::OnEnable() {
    GetEngine().Service<AnimatorSystem>().Add(*this);
}

// FindService may give null, in which case there is no system to leave.
void Animator::OnDisable() {
    if (auto* system = GetEngine().FindService<AnimatorSystem>()) system->Remove(*this);
}

// Values, state and bindings refer to the old controller by index or pointer, so they are rebuilt
// at once. The names already reported are forgotten, so a wrong name is logged anew.
void Animator::SetController(const AnimatorController* controller) {
    _controller = controller;
    _reported.clear();
    Bind();
}

// Leaves one value per controller parameter, at the same index, which lets a resolved parameter
// index address _values directly. Without a controller it stays in state -1 with no values.
void Animator::Bind() {
    _values.clear();
    _bindings.clear();
    _state = -1;
    _stateTime = 0.0;
    if (!_controller) return;
    // The insertion succeeds only for the first animator that meets this controller, so its list
    // is logged once.
    if (!_controller->Problems().empty() &&
        g_reportedControllers.Get().insert(_controller).second) {
        for (const std::string& p : _controller->Problems())
            Log::Error("AnimatorController '{}': {}.", _controller->Name(), p);
    }
    for (const AnimatorParameter& p : _controller->Parameters()) {
        // A default may hold another type than the parameter's, so a number fills both number
        // fields. An int 2 gives i 2, f 2.0 and b true; a float 2.6 gives f 2.6 and i 3 and leaves
        // b false.
        Value v;
        if (const bool* b = std::get_if<bool>(&p.Default)) v.b = *b;
        if (const int* i = std::get_if<int>(&p.Default)) {
            v.i = *i;
            v.f = static_cast<float>(*i);
            v.b = *i != 0;
        }
        if (const float* f = std::get_if<float>(&p.Default)) {
            v.f = *f;
            v.i = static_cast<int>(std::lround(*f));
        }
        // A trigger starts unset whatever its default says.
        if (p.Type == AnimatorParameterType::Trigger) v.b = false;
        _values.push_back(v);
    }
    if (_controller->DefaultStateIndex() >= 0) Enter(_controller->DefaultStateIndex());
}

// Missing names and wrong types share _reported, so a name is logged once for either until
// SetController clears the set. Types are not converted: SetBool on a Trigger or GetFloat on an
// Int gets -1, and the caller then does nothing or returns false or zero.
int Animator::Find(std::string_view name, AnimatorParameterType type, bool triggerOrBool) const {
    const int index = _controller ? _controller->ParameterIndex(name) : -1;
    if (index < 0) {
        if (_reported.insert(std::string(name)).second) {
            Log::Error("Animator '{}': no parameter '{}'.", GetObject().Path(), name);
        }
        return -1;
    }
    const AnimatorParameterType actual =
        _controller->Parameters()[static_cast<std::size_t>(index)].Type;
    const bool boolLike =
        actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger;
    if (actual != type && !(triggerOrBool && boolLike)) {
        if (_reported.insert(std::string(name)).second) {
            Log::Error("Animator '{}': parameter '{}' is a {}, not a {}.", GetObject().Path(), name,
                       EnumName(actual), EnumName(type));
        }
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Find(name, AnimatorParameterType::Bool); i >= 0)
        _values[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Find(name, AnimatorParameterType::Bool);
    return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Find(name, AnimatorParameterType::Float); i >= 0)
        _values[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Find(name, AnimatorParameterType::Float);
    return i >= 0 ? _values[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Find(name, AnimatorParameterType::Int); i >= 0)
        _values[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Find(name, AnimatorParameterType::Int);
    return i >= 0 ? _values[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Find(name, AnimatorParameterType::Trigger); i >= 0)
        _values[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Find(name, AnimatorParameterType::Trigger); i >= 0)
        _values[static_cast<std::size_t>(i)].b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
    const int i = Find(name, AnimatorParameterType::Trigger);
    return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}
// Logs nothing, unlike the getters, so it can probe for an optional parameter.
bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->ParameterIndex(name) >= 0;
}

const std::string& Animator::CurrentState() const {
    return _state >= 0 ? _controller->States()[static_cast<std::size_t>(_state)].Name : NoState();
}

// A 2-second clip played for 3 seconds gives 1.5, looping or not, as the state time is not
// wrapped. With no clip or no length, any time played counts as one full pass, so an exit time of
// 1 is met after the first step that moves time.
double Animator::NormalizedTime() const {
    if (_state < 0) return 0.0;
    const AnimationClip* clip = _controller->States()[static_cast<std::size_t>(_state)].Clip;
    if (!clip || clip->Duration() <= 0.0f) return _stateTime > 0.0 ? 1.0 : 0.0;
    return _stateTime / clip->Duration();
}

// Naming the current state restarts it. Called from a clip event, this also ends the remaining
// events of the running Advance, through the raised generation.
void Animator::Play(std::string_view state) {
    const int index = _controller ? _controller->StateIndex(state) : -1;
    if (index < 0) {
        Log::Error("Animator '{}': no state '{}'.", GetObject().Path(), state);
        return;
    }
    Enter(index);
}

// Needs a valid index into the controller's states. Time starts at zero, so what was left of the
// step that led here is not carried into the new state.
void Animator::Enter(int stateIndex) {
    _state = stateIndex;
    _stateTime = 0.0;
    ++_generation;
    _bindings.clear();
    const AnimationClip* clip = _controller->States()[static_cast<std::size_t>(stateIndex)].Clip;
    if (!clip) return;
    for (const AnimationTrack& track : clip->Tracks()) {
        // Paths are resolved once per entry, so a child added later is not animated until the
        // state is entered again. A missing child costs only its own track.
        Object* target = GetObject().Find(track.Path);
        if (!target) {
            Log::Error("Animator '{}': clip '{}' keys '{}', which is not there.",
                       GetObject().Path(), clip->Name(), track.Path);
            continue;
        }
        _bindings.push_back({&track, Ref<Object>(target)});
    }
    ApplyPose(0.0);
}

void Animator::ApplyPose(double time) {
    const float t = static_cast<float>(time);
    for (const TrackBinding& b : _bindings) {
        Object* target = b.target.Get();
        // The target may have been destroyed since Enter. A track without keys leaves its property
        // as it is.
        if (!target || b.track->Curve.Empty()) continue;
        Object& o = *target;
        const float v = b.track->Evaluate(t);
        Transform& tr = o.GetTransform();
        switch (b.track->Property) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY:
            case AnimatedProperty::PositionZ: {
                // Relies on PositionX, PositionY and PositionZ being consecutive in the enum:
                // PositionY gives axis 1. The scale axes and colour channels below use the same
                // subtraction, so a new property must not be put inside these runs.
                const int axis = static_cast<int>(b.track->Property) -
                                 static_cast<int>(AnimatedProperty::PositionX);
                if (tr.LocalPosition()[axis] != v)
                    tr.SetLocalPosition(WithAxis(tr.LocalPosition(), axis, v));
                break;
            }
            case AnimatedProperty::Scale:
                if (tr.LocalScale() != glm::vec3(v)) tr.SetLocalScale(glm::vec3(v));
                break;
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
            case AnimatedProperty::ScaleZ: {
                const int axis = static_cast<int>(b.track->Property) -
                                 static_cast<int>(AnimatedProperty::ScaleX);
                if (tr.LocalScale()[axis] != v)
                    tr.SetLocalScale(WithAxis(tr.LocalScale(), axis, v));
                break;
            }
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA: {
                const int channel = static_cast<int>(b.track->Property) -
                                    static_cast<int>(AnimatedProperty::ColorR);
                // Only the first of image, text and renderer found is coloured, and its other
                // three channels are kept.
                if (auto* image = o.GetComponent<Image>()) {
                    image->SetColor(WithChannel(image->Color(), channel, v));
                } else if (auto* text = o.GetComponent<Text>()) {
                    text->SetColor(WithChannel(text->Color(), channel, v));
                } else if (auto* renderer = o.GetComponent<Renderer>()) {
                    renderer->SetColor(WithChannel(renderer->Color(), channel, v));
                }
                break;
            }
            case AnimatedProperty::Active: {
                const bool on = v >= 0.5f;
                // A track can switch off the animator's own object, which disables it in the
                // middle of Advance; hence the check there after the pose.
                if (o.ActiveSelf() != on) o.SetActive(on);
                break;
            }
        }
    }
}

void Animator::Advance(float dt) {
    // The negated comparison refuses a NaN step as well as a negative one.
    if (_state < 0 || GetObject().IsDestroying() || !(dt >= 0.0f)) return;
    // Held weakly to show whether code run below destroyed this animator; expired() must be asked
    // before any member is touched.
    const std::weak_ptr<const void> life = LifeToken();
    const std::uint64_t generation = _generation;
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    const double from = _stateTime;
    // A negative speed holds time still rather than playing backwards.
    const double to = from + static_cast<double>(dt) * std::max(0.0f, state.Speed);
    // Stored before the events run, so that a Play from an event, which sets it to zero, is not
    // overwritten afterwards.
    _stateTime = to;
    if (const AnimationClip* clip = state.Clip) {
        const double duration = clip->Duration();
        // A clip that does not loop keeps its last pose past the end. For a 2-second loop, time 5
        // samples 1 and time 4 samples 2.
        double sample = std::min(to, duration);
        if (clip->Loop() && duration > 0.0) {
            sample = std::fmod(to, duration);
            // The end of a pass shows the last pose, not the first of the next.
            if (sample == 0.0 && to > 0.0) sample = duration;
        }
        ApplyPose(sample);
        if (life.expired() || !IsActiveAndEnabled()) return;
        FireEvents(from, to, generation);
        // A state entered by an event gets its first transition test on the next Advance.
        if (life.expired() || !IsActiveAndEnabled() || generation != _generation) return;
    }
    TryTransition();
}

// Takes unwrapped state times. The half-open range makes an event on the border of two steps fire
// once: of [0, 0.5) and [0.5, 1), the second fires an event at 0.5.
void Animator::FireEvents(double from, double to, std::uint64_t generation) {
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    const AnimationClip& clip = *state.Clip;
    if (clip.Events().empty() || to <= from) return;
    const double duration = clip.Duration();
    // Each event fires at every pass's instant in [from, to), in time order.
    std::vector<std::pair<double, const AnimationEvent*>> due;
    for (const AnimationEvent& e : clip.Events()) {
        if (!clip.Loop() || duration <= 0.0) {
            // State time runs on past the clip's end, so an event exactly at the end still fires,
            // on the step that passes it.
            if (e.Time >= from && e.Time < to) due.push_back({e.Time, &e});
            continue;
        }
        // Starts at the first pass whose instant is not before the range. With duration 2, an
        // event at 0.5 and the range [1.9, 2.6), ceil(0.7) gives pass 1, so it fires at 2.5; the
        // next, 4.5, ends the loop.
        double pass = std::max(0.0, std::ceil((from - e.Time) / duration));
        for (int n = 0; n < MaxPassesPerAdvance; ++n, pass += 1.0) {
            const double at = pass * duration + e.Time;
            if (at >= to) break;
            if (at >= from) due.push_back({at, &e});
        }
    }
    // Events due at the same instant keep the clip's order.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::weak_ptr<const void> life = LifeToken();
    for (const auto& [at, e] : due) {
        // Looked up at call time, so an earlier event of this step may have added or removed the
        // child.
        Object* target = GetObject().Find(e->Path);
        if (!target) {
            Log::Error("Animator '{}': clip '{}' calls '{}' on '{}', which is not there.",
                       GetObject().Path(), clip.Name(), e->Operation, e->Path);
            continue;
        }
        ActionCall call;
        call.Target = target;
        call.ComponentType = e->ComponentType;
        call.Operation = e->Operation;
        call.Argument = e->Argument;
        call.Invoke();
        // An event may destroy, disable or move on this animator; the rest of the pass is off.
        if (life.expired() || !IsActiveAndEnabled() || generation != _generation) return;
    }
}

// A condition on an unknown parameter never holds, so its transition is never taken. Numbers are
// compared as floats, and equality is exact.
bool Animator::Holds(const AnimatorCondition& c) const {
    if (c.ParameterIndex < 0) return false;
    const auto index = static_cast<std::size_t>(c.ParameterIndex);
    const Value& v = _values[index];
    const AnimatorParameterType type = _controller->Parameters()[index].Type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.Mode) {
        case AnimatorConditionMode::True:
            return v.b;
        case AnimatorConditionMode::False:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return number > c.Threshold;
        case AnimatorConditionMode::Less:
            return number < c.Threshold;
        case AnimatorConditionMode::Equals:
            return number == c.Threshold;
        case AnimatorConditionMode::NotEquals:
            return number != c.Threshold;
    }
    return false;
}

// Takes the first transition that fits and stops, so the order written decides between several. A
// state's own transition may lead back to itself and restarts it.
bool Animator::TryTransition() {
    const auto& transitions = _controller->Transitions();
    // Transitions from any state come first, then the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : transitions) {
            const bool fromAny = t.FromIndex < 0;
            if (t.ToIndex < 0 || fromAny != (pass == 0)) continue;
            if (!fromAny && t.FromIndex != _state) continue;
            // A transition from any state does not restart the state it leads to.
            if (fromAny && t.ToIndex == _state) continue;
            // The exit time is a lower bound, not an instant: with 0.75, a looping state may leave
            // at any time from there on, in later passes too.
            if (t.HasExitTime && NormalizedTime() < t.ExitTime) continue;
            // An empty condition list counts as met, so such a transition is taken as soon as its
            // exit time, if it has one, allows.
            if (!std::all_of(t.Conditions.begin(), t.Conditions.end(),
                             [this](const AnimatorCondition& c) { return Holds(c); })) {
                continue;
            }
            // Only the triggers this transition tests are used up; others stay set. The indices
            // are valid here, as Holds has refused negative ones.
            for (const AnimatorCondition& c : t.Conditions) {
                const auto index = static_cast<std::size_t>(c.ParameterIndex);
                if (_controller->Parameters()[index].Type == AnimatorParameterType::Trigger)
                    _values[index].b = false;
            }
            Enter(t.ToIndex);
            return true;
        }
    }
    return false;
}

ISLANDS_REGISTER_COMPONENT(Animator)

}  // namespace islands
