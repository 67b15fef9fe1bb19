#!/usr/bin/env python3
"""Writes the game's placeholder sound clips into content/audio/ (22.05 kHz mono 16-bit).

Tones, sweeps and noise bursts, drawn from a fixed seed so a rerun writes the same bytes.
Run from anywhere: python3 scripts/make-sounds.py
"""

import math
import pathlib
import random
import struct
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "audio"


def envelope(i, n, attack=0.01, release=0.1):
    t = i / RATE
    left = (n - i) / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, left / release) if release > 0 else 1.0
    return a * r


def sweep(seconds, f0, f1, amp=0.5, shape=math.sin):
    n = int(seconds * RATE)
    phase = 0.0
    out = []
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(amp * shape(phase) * envelope(i, n))
    return out


def notes(freqs, each, amp=0.45, decay=6.0):
    out = []
    for f in freqs:
        n = int(each * RATE)
        for i in range(n):
            t = i / RATE
            v = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)
            out.append(amp * 0.77 * v * math.exp(-decay * t) * envelope(i, n, 0.005, 0.02))
    return out


def noise(seconds, rng, amp=0.4, smooth=0.0, attack=0.005, release=0.1):
    """White noise through a one-pole low-pass: smooth near 1 gives a rumble."""
    n = int(seconds * RATE)
    y = 0.0
    out = []
    for i in range(n):
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        out.append(y)
    peak = max(abs(v) for v in out) or 1.0
    return [amp * v / peak * envelope(i, n, attack, release) for i, v in enumerate(out)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def thump(seconds, f, rng, amp=0.6):
    n = int(seconds * RATE)
    body = [amp * math.sin(2 * math.pi * f * (i / RATE) * (1 - 0.4 * i / n)) * math.exp(-12 * i / RATE) for i in range(n)]
    return mix(body, noise(seconds, rng, amp * 0.3, 0.5, 0.001, 0.05))


def drone(seconds, f, beat, amp=0.3):
    n = int(seconds * RATE)
    return [amp * (math.sin(2 * math.pi * f * i / RATE) + math.sin(2 * math.pi * (f + beat) * i / RATE)) / 2
            * envelope(i, n, 0.3, 0.3) for i in range(n)]


def write(name, samples):
    assert len(samples) <= 2 * RATE, name
    OUT.mkdir(parents=True, exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767)))) for v in samples)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    rng = random.Random(20240611)
    write("Respawn", sweep(0.8, 300, 900))
    write("ChunkAppear", noise(2.0, rng, 0.6, 0.97, 0.3, 0.6))
    write("AmbienceDefault", noise(2.0, rng, 0.25, 0.9, 0.4, 0.4))
    write("AmbienceFantom", drone(2.0, 110, 3))
    write("EnoughResources", notes([660, 880], 0.25))
    write("FallOut", sweep(1.0, 800, 200))
    write("EnemyMakeDamage1", noise(0.25, rng, 0.5, 0.3))
    write("PlayerGetHit1", thump(0.2, 150, rng))
    write("PlayerGetHit2", thump(0.25, 180, rng))
    write("GetPowerupBeam", notes([523, 659, 784], 0.2))
    write("AidUse", notes([440, 554], 0.2, 0.35, 3.0))
    write("Buy", notes([1200, 1600], 0.15, 0.35))
    write("LootItem", notes([988, 1319, 1568, 1976], 0.1, 0.3, 10.0))
    write("Vacuum", noise(1.0, rng, 0.3, 0.6, 0.05, 0.05))
    # Weapons and chests draw from their own seed, so sounds added above keep these bytes.
    arms = random.Random(20261224)
    write("PistolShot", mix(thump(0.18, 220, arms, 0.7), noise(0.12, arms, 0.5, 0.2, 0.001, 0.08)))
    write("ShotgunShot", mix(thump(0.35, 120, arms, 0.8), noise(0.3, arms, 0.6, 0.5, 0.001, 0.2)))
    write("Reload", mix(noise(0.06, arms, 0.4, 0.1, 0.001, 0.02), [0.0] * int(0.15 * RATE) + notes([2000], 0.06, 0.3, 30.0)))
    write("ChestOpen", mix(sweep(0.5, 180, 90, 0.35), notes([784, 988, 1175], 0.15, 0.3)))
    write("CreatureHit1", thump(0.18, 220, rng, 0.5))
    write("CreatureHit2", thump(0.22, 260, rng, 0.5))
    write("CreatureHeadshot", mix(thump(0.2, 320, rng, 0.5), notes([1400], 0.15, 0.25, 12.0)))
    write("CreatureDeath", mix(sweep(0.7, 420, 90, 0.35), noise(0.5, rng, 0.3, 0.7)))
    write("CreatureGrowl", mix(drone(0.9, 70, 6, 0.35), noise(0.9, rng, 0.15, 0.95, 0.2, 0.3)))
    write("NestBreak", mix(noise(1.0, rng, 0.5, 0.8, 0.002, 0.5), thump(0.4, 90, rng, 0.5)))


if __name__ == "__main__":
    main()
