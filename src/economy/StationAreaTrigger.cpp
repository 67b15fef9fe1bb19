/*
 * Crossfades between two ambience players when the player crosses the area's border. Enter and
 * exit each start the same delayed routine with a different direction.
 */
#include "economy/StationAreaTrigger.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void StationAreaTrigger::Describe(Fields& f) {
    f.Field("_defaultSound", _defaultSound);
    f.Field("_stationSound", _stationSound);
    f.Field("_fadeSeconds", _fadeSeconds, Fields::Range::NonNegative(30.0));
}

void StationAreaTrigger::OnTriggerEnter(Object& other) {
    if (!other.CompareTag("Player")) return;
    // Cancels a swap still waiting out its delay. A player who enters and leaves within 2 seconds
    // never starts the station sound; only the swap back runs, 2 seconds after leaving.
    StopAllRoutines();
    StartRoutine(Swap(true));
}

void StationAreaTrigger::OnTriggerExit(Object& other) {
    if (!other.CompareTag("Player")) return;
    StopAllRoutines();
    StartRoutine(Swap(false));
}

Routine StationAreaTrigger::Swap(bool toStation) {
    co_await Wait::Seconds(Delay);
    SoundPlayer* stop = toStation ? _defaultSound : _stationSound;
    SoundPlayer* play = toStation ? _stationSound : _defaultSound;
    if (toStation) {
        // Either player may be left unset; the other one still fades.
        if (stop) stop->FadeOut(_fadeSeconds);
        if (play) play->FadeIn(_fadeSeconds);
    } else {
        if (play) play->FadeIn(_fadeSeconds);
        if (stop) stop->FadeOut(_fadeSeconds);
    }
}

ISLANDS_REGISTER_COMPONENT(StationAreaTrigger)

}  // namespace islands
