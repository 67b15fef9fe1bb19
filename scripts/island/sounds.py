"""What the player hears of itself and its tools: footsteps on the player, paced by its
walking and running speeds, and the vacuum's hum tuned across the vacuum's ranks."""
from island.common import component, find, sound
from island.shop import TABLES

STEPS = 4


def extend(scene):
    player = find(scene["objects"], "Player")
    motor = component(player, "FpsMotor")
    player["components"].append({
        "type": "FootstepPlayer", "_stepSounds": [f"Player/Footsteps/Step{k + 1}" for k in range(STEPS)],
        # About two steps a second at a walk, three at a run; a run is anything past halfway.
        "_walkStride": 1.8, "_runStride": 2.4, "_runSpeed": (motor["_walkSpeed"] + motor["_runSpeed"]) / 2,
        "_walkVolume": 0.5, "_runVolume": 0.75, "_runPitch": 1.08, "_pitchSpread": 0.05, "_landingAirTime": 0.35})
    player["children"].append({"name": "Footsteps", "children": [
        sound(f"Step{k + 1}", f"Footstep{k + 1}", _is2D=True) for k in range(STEPS)]})

    # The hum climbs a fifth from the first rank's power to the last one's and grows louder.
    powers = TABLES["Vacuum"][0]
    view = component(find(scene["objects"], "Player/Camera/Vacuum"), "VacuumLaserView")
    view.update({"_humPower": [powers[0], powers[-1]], "_humPitchRange": [0.9, 1.35], "_humVolumeRange": [0.42, 0.62]})
