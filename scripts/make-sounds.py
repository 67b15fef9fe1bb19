#!/usr/bin/env python3
"""Writes the game's sound clips and music loops into content/audio/ (22.05 kHz mono 16-bit).

Everything is synthesized here, from a fixed seed, so a rerun writes the same bytes: effects
are layered voices (oscillators, filtered noise, pitch and filter envelopes) with a little
room; the music is three loops (menu, exploring, boss fight) of pads, bass, bells and drums
whose last bar runs seamlessly into the first (tails that pass the end are folded back onto
the start). Run from anywhere: python3 scripts/make-sounds.py  (a minute or two).
With --check it writes into a scratch folder instead and fails on any clip that differs from
the committed one, or that it would not write.
"""

import filecmp
import math
import pathlib
import random
import struct
import sys
import tempfile
import wave

RATE = 22050
TAU = 2 * math.pi
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "audio"


# ---- building blocks -------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def add(into, samples, at=0.0, gain=1.0):
    """Mixes `samples` into `into` from `at` seconds, growing it as needed."""
    start = int(at * RATE)
    end = start + len(samples)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, v in enumerate(samples):
        into[start + i] += gain * v
    return into


def adsr(n, attack, decay, sustain, release):
    """An envelope of n samples: up, down to the sustain level, held, and released at the end."""
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    out = []
    for i in range(n):
        if i < a:
            v = i / max(a, 1)
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / max(d, 1)
        else:
            v = sustain
        left = n - i
        if left < r:
            v *= left / max(r, 1)
        out.append(v)
    return out


def expdecay(n, rate):
    k = math.exp(-rate / RATE)
    v, out = 1.0, []
    for _ in range(n):
        out.append(v)
        v *= k
    return out


def osc(freq, seconds, wave_="sine", detune=0.0, vibrato=(0.0, 0.0), phase=0.0):
    """freq may be a number or a function of time (a glide)."""
    n = int(seconds * RATE)
    out = []
    depth, speed = vibrato
    f_of = freq if callable(freq) else (lambda t, f=freq: f)
    ratio = 2 ** (detune / 1200)
    for i in range(n):
        t = i / RATE
        f = f_of(t) * ratio * (1 + depth * math.sin(TAU * speed * t))
        phase += f / RATE
        p = phase % 1.0
        if wave_ == "sine":
            out.append(math.sin(TAU * p))
        elif wave_ == "saw":
            out.append(2 * p - 1)
        elif wave_ == "square":
            out.append(1.0 if p < 0.5 else -1.0)
        else:  # triangle
            out.append(4 * abs(p - 0.5) - 1)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def svf(samples, cutoff, q=0.7, mode="low"):
    """A state-variable filter; cutoff may be a number or a function of time."""
    low = band = 0.0
    out = []
    cut_of = cutoff if callable(cutoff) else (lambda t, c=cutoff: c)
    damp = 1.0 / q
    for i, x in enumerate(samples):
        f = 2 * math.sin(math.pi * min(cut_of(i / RATE), RATE / 6) / RATE)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out.append(low if mode == "low" else band if mode == "band" else high)
    return out


def shape(samples, env):
    return [s * e for s, e in zip(samples, env)]


def scale(samples, gain):
    return [gain * s for s in samples]


def mix(*tracks):
    out = []
    for t in tracks:
        add(out, t)
    return out


def reverb(samples, wet=0.25, room=0.82, tail=1.5):
    """A small Schroeder room: four combs in parallel, two all-passes in series."""
    dry = samples + [0.0] * int(tail * RATE)
    combs = [1116, 1188, 1277, 1356]
    acc = [0.0] * len(dry)
    for length in combs:
        length = int(length * RATE / 44100)
        buf = [0.0] * length
        store, idx = 0.0, 0
        for i, x in enumerate(dry):
            y = buf[idx]
            store = y * 0.8 + store * 0.2  # damping
            buf[idx] = x + store * room
            idx = (idx + 1) % length
            acc[i] += y
    for length in (556, 441):
        length = int(length * RATE / 44100)
        buf = [0.0] * length
        idx = 0
        for i, x in enumerate(acc):
            y = buf[idx]
            buf[idx] = x + y * 0.5
            acc[i] = y - x * 0.5
            idx = (idx + 1) % length
    return [d + wet * 0.25 * a for d, a in zip(dry, acc)]


def soften(samples, circular=False):
    """A [1 2 1]/4 kernel: nothing at the highest frequency the rate holds, where unfiltered
    oscillators and noise fizz. Circular for loops, so the seam stays whole."""
    n = len(samples)
    if circular:
        return [0.25 * samples[i - 1] + 0.5 * samples[i] + 0.25 * samples[(i + 1) % n] for i in range(n)]
    return [0.25 * (samples[i - 1] if i else 0.0) + 0.5 * samples[i] + 0.25 * (samples[i + 1] if i + 1 < n else 0.0)
            for i in range(n)]


def finish(samples, peak=0.89):
    """Softens, soft-limits and normalises to `peak`; the first and last 5 ms fade so nothing
    clicks."""
    s = [math.tanh(1.2 * v) for v in soften(samples)]
    top = max((abs(v) for v in s), default=0.0) or 1.0
    s = [peak * v / top for v in s]
    fade = min(len(s) // 2, int(0.005 * RATE))
    attack = min(fade, int(0.001 * RATE))
    for i in range(fade):
        s[len(s) - 1 - i] *= i / fade
    for i in range(attack):
        s[i] *= i / attack
    return s


def loop(samples, length):
    """Folds whatever passes `length` samples back onto the start: a seamless loop."""
    out = samples[:length] + [0.0] * max(0, length - len(samples))
    for i in range(length, len(samples)):
        out[i % length] += samples[i]
    return out


def finish_loop(samples, length, peak=0.8):
    s = soften(loop(samples, length), circular=True)
    mean = sum(s) / len(s)
    s = [math.tanh(1.1 * (v - mean)) for v in s]
    top = max(abs(v) for v in s) or 1.0
    return [peak * v / top for v in s]


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


# ---- instruments -----------------------------------------------------------------------------

def pad(note, seconds, brightness=900.0, attack=0.8, release=1.2):
    n = int((seconds + release) * RATE)
    f = midi(note)
    voices = mix(osc(f, n / RATE, "saw", -8), osc(f, n / RATE, "saw", 7), osc(f / 2, n / RATE, "triangle"))
    voices = svf(voices, lambda t: brightness * (0.7 + 0.3 * math.sin(TAU * 0.15 * t)), 0.8)
    return shape(voices, adsr(n, attack, 0.5, 0.8, release))


def bass(note, seconds, bright=700.0):
    n = int(seconds * RATE)
    f = midi(note)
    body = mix(osc(f, seconds, "saw"), scale(osc(f / 2, seconds, "sine"), 0.8))
    body = svf(body, lambda t: 120 + bright * math.exp(-t * 9), 1.2)
    return shape(body, adsr(n, 0.004, 0.15, 0.6, 0.05))


def bell(note, seconds=1.4, index=2.2, ratio=3.5):
    n = int(seconds * RATE)
    f = midi(note) if note < 200 else note
    out = []
    for i in range(n):
        t = i / RATE
        mod = index * math.exp(-t * 4) * math.sin(TAU * f * ratio * t)
        out.append(math.sin(TAU * f * t + mod) * math.exp(-t * 3.2))
    attack = int(0.003 * RATE)
    for i in range(min(attack, n)):
        out[i] *= i / attack
    return out


def kick(strength=1.0):
    n = int(0.45 * RATE)
    body = osc(lambda t: 45 + 110 * math.exp(-t * 28), 0.45)
    return shape(body, [strength * math.exp(-i / RATE * 7) for i in range(n)])


def hat(rng, seconds=0.05, open_=False):
    n = int((0.25 if open_ else seconds) * RATE)
    s = svf(noise(n / RATE, rng), 7000, 0.9, "high")
    return shape(s, expdecay(n, 18 if open_ else 70))


def snare(rng):
    n = int(0.3 * RATE)
    tone = shape(osc(lambda t: 190 - 40 * t, 0.3, "triangle"), expdecay(n, 22))
    body = shape(svf(noise(0.3, rng), 2500, 0.8, "band"), expdecay(n, 14))
    return mix(scale(tone, 0.5), scale(body, 1.3))


def tom(note, rng):
    n = int(0.5 * RATE)
    f = midi(note)
    body = osc(lambda t: f * (1 + 0.5 * math.exp(-t * 20)), 0.5)
    return mix(shape(body, expdecay(n, 7)), scale(shape(svf(noise(0.5, rng), 900, 1, "band"), expdecay(n, 30)), 0.4))


# ---- effects ---------------------------------------------------------------------------------

def shot(rng, seconds, thump_hz, crack, room):
    n = int(seconds * RATE)
    blast = shape(svf(noise(seconds, rng), lambda t: 300 + crack * math.exp(-t * 30), 0.7), expdecay(n, 22))
    click = shape(svf(noise(0.01, rng), 6000, 0.8, "high"), expdecay(int(0.01 * RATE), 400))
    thump = shape(osc(lambda t: thump_hz * (0.4 + 0.6 * math.exp(-t * 25)), seconds), expdecay(n, 14))
    return finish(reverb(mix(scale(blast, 1.3), click, scale(thump, 0.9)), 0.35, room, 0.6))


def metal_click(rng, freqs=(2400, 3300, 4700)):
    n = int(0.06 * RATE)
    hit = noise(0.06, rng)
    out = silence(0.06)
    for f in freqs:
        add(out, shape(svf(hit, f, 9, "band"), expdecay(n, 90)), gain=0.6)
    return out


def creature_voice(rng, seconds, f0, f1, formant, rough=0.3, vib=(0.03, 7.0)):
    n = int(seconds * RATE)
    src = osc(lambda t: f0 + (f1 - f0) * t / seconds, seconds, "saw", vibrato=vib)
    src = mix(src, scale(noise(seconds, rng), rough))
    voiced = mix(svf(src, formant, 4, "band"), scale(svf(src, formant * 2.3, 5, "band"), 0.5))
    return shape(voiced, adsr(n, 0.03, 0.1, 0.8, 0.15))


def rumble(rng, seconds, swell=0.4):
    n = int(seconds * RATE)
    deep = svf(noise(seconds, rng), lambda t: 90 + 60 * math.sin(TAU * 0.7 * t), 0.9)
    grind = svf(noise(seconds, rng), 400, 1.2, "band")
    env = adsr(n, seconds * swell, 0.2, 0.85, seconds * 0.35)
    body = mix(scale(deep, 2.5), scale(grind, 0.4), scale(osc(38, seconds), 0.35))
    out = shape(body, env)
    # Rocks knocking on each other as the ground moves.
    t = 0.2
    while t < seconds - 0.4:
        add(out, scale(tom(rng.randint(36, 48), rng), 0.25 * env[int(t * RATE)]), t)
        t += rng.uniform(0.12, 0.45)
    return out


def chime(notes_, each, gain=0.5, index=1.5):
    out = []
    for k, note in enumerate(notes_):
        add(out, bell(note, 1.0, index, 2.0), k * each, gain)
    return out


def vacuum(rng, seconds=2.0):
    # Whole cycles of the motor's tones and a noise bed folded into a loop.
    n = int(seconds * RATE)
    # Past the loop's end, so the filter's state folds over the seam instead of starting cold.
    motor = mix(osc(110, seconds + 0.5, "saw"), scale(osc(220.5, seconds + 0.5, "square"), 0.3),
                scale(osc(55, seconds + 0.5), 0.6))
    motor = svf(motor, lambda t: 650 + 150 * math.sin(TAU * 3 * t), 1.5)
    air = svf(noise(seconds + 0.5, rng), lambda t: 1800 + 700 * math.sin(TAU * 1.5 * t), 0.8, "band")
    return finish_loop(mix(scale(motor, 0.8), scale(air, 1.6)), n, 0.7)


def station(rng, seconds=4.0):
    n = int(seconds * RATE)
    hum = mix(osc(50, seconds), scale(osc(100, seconds, "triangle"), 0.5), scale(osc(150.25, seconds), 0.2))
    hiss = svf(noise(seconds + 0.5, rng), 3000, 0.7, "band")
    out = mix(scale(hum, 0.7), scale(hiss, 0.25))
    # Pistons knock twice a second.
    for k in range(int(seconds * 2)):
        add(out, scale(metal_click(rng, (900, 1400, 2100)), 0.5), k * 0.5)
    return finish_loop(reverb(out, 0.4, 0.8, 1.0), n, 0.6)


def footstep(rng, heel_hz, grit_hz, weight=1.0):
    """A step on grass over earth: the heel's dull thud, then the sole rolling over grit and
    blades, a few milliseconds later and brighter."""
    seconds = 0.24
    n = int(seconds * RATE)
    thud = shape(svf(noise(seconds, rng), heel_hz * 2.2, 0.8), expdecay(n, 38))
    body = shape(osc(lambda t: heel_hz * (0.75 + 0.25 * math.exp(-t * 45)), seconds), expdecay(n, 32))
    grains = []
    for i in range(n):
        t = i / RATE
        # Sparse clicks, densest just after the heel lands.
        density = 0.35 * math.exp(-((t - 0.05) / 0.04) ** 2)
        grains.append(rng.uniform(-1, 1) if rng.random() < density else 0.0)
    grit = shape(svf(grains, grit_hz, 1.1, "band"), adsr(n, 0.01, 0.08, 0.3, 0.08))
    brush = shape(svf(noise(seconds, rng), grit_hz * 0.6, 0.7, "band"), adsr(n, 0.02, 0.06, 0.2, 0.1))
    return finish(mix(scale(thud, 1.5 * weight), scale(body, 0.5 * weight), scale(grit, 1.4), scale(brush, 0.25)), 0.75)


def piece_arrive(rng):
    """A small piece dropping into the hopper: a round pop, a woody knock and a glint."""
    seconds = 0.3
    n = int(seconds * RATE)
    pop = shape(osc(lambda t: 520 * (1 + 0.9 * math.exp(-t * 70)), seconds), expdecay(n, 26))
    knock = shape(svf(noise(seconds, rng), 1600, 4, "band"), expdecay(n, 90))
    glint = scale(bell(1560, seconds, 0.9, 2.0), 0.18)
    return finish(reverb(mix(pop, scale(knock, 0.7), glint), 0.2, 0.6, 0.25), 0.7)


def source_break(rng):
    """A source giving way: a split, a thump, and chips pattering down after it."""
    seconds = 1.0
    n = int(seconds * RATE)
    split = shape(svf(noise(seconds, rng), lambda t: 900 + 5000 * math.exp(-t * 25), 0.9, "band"), expdecay(n, 28))
    out = mix(scale(split, 1.2), scale(kick(0.8)[:n], 0.7))
    t = 0.08
    while t < 0.8:
        chip = shape(svf(noise(0.05, rng), rng.uniform(1500, 3500), 5, "band"), expdecay(int(0.05 * RATE), 120))
        add(out, chip, t, 0.6 * (1 - t))
        t += rng.uniform(0.03, 0.11)
    return finish(reverb(out, 0.25, 0.7, 0.4))


def pipe_hide(rng):
    """A receiver's pipe sliding down into its machine: a falling hiss of air over a motor's
    whine, and the clunk of it seating at the end of its one-second travel."""
    seconds = 1.0
    n = int(seconds * RATE)
    air = shape(svf(noise(seconds, rng), lambda t: 2400 - 1600 * t, 1.4, "band"), adsr(n, 0.05, 0.2, 0.7, 0.15))
    motor = shape(svf(osc(lambda t: 180 - 70 * t, seconds, "saw"), 800, 1.2), adsr(n, 0.05, 0.2, 0.6, 0.1))
    out = mix(scale(air, 0.6), scale(motor, 0.35))
    add(out, scale(metal_click(rng, (700, 1100, 1650)), 1.2), 0.95)
    add(out, scale(kick(0.7)[: int(0.3 * RATE)], 0.6), 0.95)
    return finish(reverb(out, 0.25, 0.7, 0.4))


def rails(rng, seconds=2.0):
    """The factory's cart on its rails, looped: a chugging engine (four puffs a loop), the
    wheels knocking over the rail joints twice, and the steady rumble of the ride."""
    n = int(seconds * RATE)
    # Rendered past the loop's end like everything filtered: the tail folded onto the start
    # carries the filter's state over the seam, where a cold start would step.
    engine = svf(mix(osc(60, seconds + 0.5, "saw"), scale(osc(90.5, seconds + 0.5, "square"), 0.3)),
                 lambda t: 300 + 250 * max(0.0, math.sin(TAU * 2 * t)), 1.2)
    ride = svf(noise(seconds + 0.5, rng), 260, 0.8)
    out = mix(scale(engine, 0.5), scale(ride, 1.6))
    for k in range(4):
        puff = shape(svf(noise(0.25, rng), 1200, 0.9, "band"), adsr(int(0.25 * RATE), 0.02, 0.08, 0.4, 0.12))
        add(out, scale(puff, 0.5), k * seconds / 4)
    for at in (0.3, 0.42, 1.3, 1.42):
        add(out, scale(metal_click(rng, (500, 820, 1300)), 0.9), at)
        add(out, scale(kick(0.4)[: int(0.15 * RATE)], 0.4), at)
    return finish_loop(out, n, 0.6)


def boss_appear(rng):
    """The boss breaking out of the crystal: a swell from below into a long, rough roar."""
    seconds = 3.4
    n = int(seconds * RATE)
    swell = shape(svf(noise(seconds, rng), lambda t: 120 + 500 * t / seconds, 1.2), adsr(n, 1.6, 0.4, 0.6, 0.9))
    sub = shape(osc(lambda t: 32 + 10 * t / seconds, seconds), adsr(n, 1.2, 0.5, 0.7, 1.0))
    roar = creature_voice(rng, 2.0, 70, 48, 340, 0.8, (0.05, 6.0))
    growl = creature_voice(rng, 2.0, 105, 72, 700, 0.6, (0.07, 9.0))
    out = mix(scale(swell, 1.6), scale(sub, 0.8))
    add(out, scale(roar, 1.3), 1.1)
    add(out, scale(growl, 0.6), 1.15)
    return finish(reverb(out, 0.45, 0.85, 1.2))


def boss_ray(rng, seconds=2.0):
    """The eye's ray, held: a buzzing core under crackle; every tone has whole cycles in the
    loop, so it loops without a seam."""
    n = int(seconds * RATE)
    core = mix(osc(82, seconds, "saw"), scale(osc(123, seconds, "square"), 0.4), scale(osc(41, seconds), 0.7))
    core = svf(core, lambda t: 900 + 500 * math.sin(TAU * 4 * t), 2.5)
    sparks = []
    for i in range(n + int(0.5 * RATE)):
        sparks.append(rng.uniform(-1, 1) if rng.random() < 0.04 else 0.0)
    crackle = svf(sparks, 3200, 1.5, "band")
    hiss = svf(noise(seconds + 0.5, rng), lambda t: 2500 + 900 * math.sin(TAU * 2 * t), 0.9, "band")
    return finish_loop(mix(scale(core, 0.9), scale(crackle, 2.0), scale(hiss, 0.5)), n, 0.7)


def boss_hit(rng):
    """The boss struck: a hollow metal clang over a short pained grunt."""
    seconds = 0.7
    clang = mix(bell(310, seconds, 2.5, 1.41), scale(bell(437, seconds, 1.8, 2.76), 0.5))
    grunt = creature_voice(rng, 0.35, 160, 90, 520, 0.7, (0.0, 0.0))
    zap = shape(svf(noise(0.15, rng), lambda t: 6000 - 30000 * t, 2, "band"), expdecay(int(0.15 * RATE), 30))
    return finish(reverb(mix(scale(clang, 0.6), scale(grunt, 0.9), scale(zap, 0.5)), 0.3, 0.75, 0.5))


def boss_death(rng):
    """A howl that sinks and breaks, then the burst and the ground settling."""
    howl = creature_voice(rng, 2.4, 180, 40, 560, 0.6, (0.08, 7.0))
    out = scale(howl, 1.1)
    add(out, scale(shot(rng, 1.2, 60, 2500, 0.8), 1.0), 2.0)
    add(out, scale(rumble(rng, 1.8, 0.05), 0.8), 2.1)
    return finish(reverb(out, 0.4, 0.85, 0.8))


def boss_blink(rng):
    """The eye closing and opening: a short wet blip."""
    seconds = 0.18
    n = int(seconds * RATE)
    blip = svf(osc(lambda t: 260 + 2600 * t, seconds, "triangle"), 900, 3, "band")
    return finish(shape(blip, adsr(n, 0.01, 0.05, 0.6, 0.08)), 0.6)


# ---- music -----------------------------------------------------------------------------------

def song(bpm, bars, chords, rng, parts):
    """Renders `bars` bars of 4/4 over the chord list (one chord of MIDI notes a bar)."""
    beat = 60.0 / bpm
    length = int(bars * 4 * beat * RATE)
    out = []
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        at = bar * 4 * beat
        for part in parts:
            part(out, at, beat, chord, bar, rng)
    return finish_loop(reverb(out, 0.35, 0.86, 2.5), length)


def menu_music(rng):
    chords = [[60, 64, 67, 71], [57, 60, 64, 67], [53, 57, 60, 64], [55, 59, 62, 67]]

    def pads(out, at, beat, chord, bar, rng):
        for note in chord[:3]:
            add(out, pad(note, 4 * beat, 700, 1.2, 1.6), at, 0.12)

    def arpeggio(out, at, beat, chord, bar, rng):
        order = [0, 2, 1, 3, 2, 1, 3, 2]
        for k, i in enumerate(order):
            add(out, bell(chord[i] + 12, 1.6, 1.2, 2.0), at + k * beat / 2, 0.16 if k % 2 == 0 else 0.1)

    def low(out, at, beat, chord, bar, rng):
        add(out, shape(osc(midi(chord[0] - 24), 4 * beat), adsr(int(4 * beat * RATE), 0.3, 1, 0.7, 0.8)), at, 0.3)

    # A slow tune over the second half, so the loop has a question and an answer.
    tune = [[(0, 79, 2), (2, 76, 1), (3, 74, 1)], [(0, 72, 3)], [(0, 72, 1), (1, 74, 1), (2, 76, 2)], [(0, 74, 4)]]

    def melody(out, at, beat, chord, bar, rng):
        if bar < 4:
            return
        for start, note, beats in tune[bar % 4]:
            n = int(beats * beat * RATE)
            voice = shape(osc(midi(note), n / RATE, "triangle", vibrato=(0.004, 5.0)), adsr(n, 0.06, 0.2, 0.7, 0.3))
            add(out, svf(voice, 2200, 0.8), at + start * beat, 0.13)

    def brush(out, at, beat, chord, bar, rng):
        # Brushed time, barely there: the menu breathes rather than marches.
        for k in range(4):
            add(out, hat(rng, 0.12), at + k * beat + beat / 2, 0.035)
        add(out, kick(0.4), at, 0.12)

    return song(72, 8, chords, rng, [pads, arpeggio, low, melody, brush])


def explore_music(rng):
    # A minor, bright and walking: Am F C G.
    chords = [[57, 60, 64], [53, 57, 60], [48, 52, 55], [55, 59, 62]]
    melody = [76, None, 72, 74, 76, None, 79, 76, 72, None, 69, 72, 74, None, 71, 67]

    def pads(out, at, beat, chord, bar, rng):
        for note in chord:
            add(out, pad(note, 4 * beat, 1100, 0.5, 1.0), at, 0.09)

    def bassline(out, at, beat, chord, bar, rng):
        root = chord[0] - 12
        for k, step in enumerate([0, 0, 7, 0, 12, 7, 0, 7]):
            add(out, bass(root + step, beat * 0.45), at + k * beat / 2, 0.22)

    def lead(out, at, beat, chord, bar, rng):
        if bar % 8 < 4:
            return
        for k in range(4):
            note = melody[((bar % 4) * 4 + k) % len(melody)]
            if note is not None:
                add(out, bell(note, 1.2, 1.8, 3.0), at + k * beat, 0.2)

    def drums(out, at, beat, chord, bar, rng):
        for k in range(4):
            if k in (0, 2):
                add(out, kick(0.9), at + k * beat, 0.45)
            add(out, hat(rng), at + k * beat + beat / 2, 0.12)
            add(out, hat(rng, 0.03), at + k * beat, 0.06)
        if bar % 2 == 1:
            add(out, snare(rng), at + 3 * beat, 0.18)

    return song(96, 16, chords, rng, [pads, bassline, lead, drums])


def boss_music(rng):
    # D minor, driving: Dm Bb C Dm with a tritone stab.
    chords = [[50, 53, 57], [46, 50, 53], [48, 52, 55], [50, 53, 56]]

    def pads(out, at, beat, chord, bar, rng):
        for note in chord:
            add(out, pad(note + 12, 4 * beat, 1500, 0.2, 0.6), at, 0.08)

    def bassline(out, at, beat, chord, bar, rng):
        root = chord[0] - 12
        for k in range(8):
            add(out, bass(root + (12 if k == 7 else 0), beat * 0.4, 1400), at + k * beat / 2, 0.28)

    def drums(out, at, beat, chord, bar, rng):
        for k in range(4):
            add(out, kick(1.0), at + k * beat, 0.5)
            add(out, hat(rng, open_=(k == 3)), at + k * beat + beat / 2, 0.1)
        add(out, snare(rng), at + beat, 0.25)
        add(out, snare(rng), at + 3 * beat, 0.25)
        if bar % 4 == 3:
            for k, note in enumerate([50, 47, 45, 43]):
                add(out, tom(note, rng), at + 3 * beat + k * beat / 4, 0.3)

    def stabs(out, at, beat, chord, bar, rng):
        if bar % 2 == 0:
            for note in (chord[0] + 24, chord[0] + 30):
                add(out, shape(svf(osc(midi(note), beat, "saw"), 2500, 1), expdecay(int(beat * RATE), 6)), at, 0.08)

    # The fight's motif: four bars of a hard, bending lead over the loop's second half.
    motif = [[(0, 74, 1), (1, 77, 1), (2, 76, 0.5), (2.5, 74, 0.5), (3, 72, 1)],
             [(0, 70, 2), (2, 69, 2)], [(0, 72, 1), (1, 74, 1), (2, 76, 1), (3, 77, 1)], [(0, 74, 3), (3, 68, 1)]]

    def lead(out, at, beat, chord, bar, rng):
        if bar < 8:
            return
        for start, note, beats in motif[bar % 4]:
            n = int(beats * beat * RATE)
            voice = mix(osc(midi(note), n / RATE, "saw", -6, (0.006, 6.0)), osc(midi(note), n / RATE, "square", 6))
            voice = svf(voice, lambda t: 900 + 2200 * math.exp(-t * 5), 1.3)
            add(out, shape(voice, adsr(n, 0.01, 0.12, 0.7, 0.08)), at + start * beat, 0.07)

    return song(132, 16, chords, rng, [pads, bassline, drums, stabs, lead])


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767)))) for v in samples)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def check():
    """Regenerates into a scratch folder and compares every clip with content/audio."""
    global OUT
    committed = OUT
    with tempfile.TemporaryDirectory() as scratch:
        OUT = pathlib.Path(scratch)
        main()
        written = sorted(p.name for p in OUT.glob("*.wav"))
        stale = [n for n in written
                 if not (committed / n).is_file() or not filecmp.cmp(OUT / n, committed / n, shallow=False)]
        stray = sorted(p.name for p in committed.glob("*.wav") if p.name not in written)
    for n in stale:
        print(f"make-sounds: content/audio/{n} is not what scripts/make-sounds.py writes")
    for n in stray:
        print(f"make-sounds: content/audio/{n} is written by nothing")
    if stale or stray:
        return 1
    print(f"make-sounds: {len(written)} clips match")
    return 0


def main():
    rng = random.Random(20261228)
    # Each clip draws from a seed of its own, so changing one leaves the others' bytes alone.
    def seeded(k):
        return random.Random(rng.random() + k)

    write("Respawn", finish(reverb(mix(scale(pad(60, 0.6, 1600, 0.4, 0.4), 0.5), chime([72, 76, 79, 84], 0.09, 0.5)), 0.4)))
    # The chunk rises for eleven seconds: the ground grinds most of the way and settles.
    write("ChunkAppear", finish(rumble(seeded(1), 8.0, 0.25)))
    write("EnoughResources", finish(reverb(chime([76, 81, 88], 0.07, 0.6), 0.3, 0.7, 0.5)))
    fall = seeded(2)
    write("FallOut", finish(mix(shape(osc(lambda t: 900 * math.exp(-t * 1.6), 1.4, "triangle"), adsr(int(1.4 * RATE), 0.05, 0.3, 0.6, 0.5)),
                                scale(shape(svf(noise(1.4, fall), lambda t: 2500 - 1500 * t, 1.5, "band"), adsr(int(1.4 * RATE), 0.3, 0.3, 0.8, 0.4)), 0.6))))
    swipe = seeded(3)
    write("EnemyMakeDamage1", finish(mix(shape(svf(noise(0.3, swipe), lambda t: 600 + 5000 * t, 2, "band"), adsr(int(0.3 * RATE), 0.02, 0.1, 0.6, 0.15)),
                                         scale(kick(0.6)[: int(0.3 * RATE)], 0.6))))
    for k, low in ((1, 95), (2, 120)):
        hit = seeded(3 + k)
        grunt = creature_voice(hit, 0.22, low * 1.6, low, 500, 0.5, (0.0, 0.0))
        write(f"PlayerGetHit{k}", finish(mix(scale(kick(1.0)[: int(0.3 * RATE)], 0.8), scale(grunt, 0.6),
                                             scale(shape(svf(noise(0.12, hit), 1200, 0.8), expdecay(int(0.12 * RATE), 40)), 0.5))))
    write("GetPowerupBeam", finish(reverb(mix(shape(svf(osc(lambda t: 200 + 900 * t, 0.9, "saw"), lambda t: 500 + 4000 * t, 3), adsr(int(0.9 * RATE), 0.05, 0.2, 0.7, 0.3)),
                                              chime([72, 79, 84, 91], 0.12, 0.45, 2.5)), 0.4)))
    aid = seeded(6)
    write("AidUse", finish(reverb(mix(chime([67, 71, 74, 79], 0.1, 0.45, 1.0),
                                      scale(shape(svf(noise(0.6, aid), 3000, 0.7, "band"), adsr(int(0.6 * RATE), 0.2, 0.1, 0.6, 0.25)), 0.3)), 0.3)))
    write("Buy", finish(reverb(mix(bell(1319, 0.6, 3.0, 2.76), add(silence(0.07), bell(1760, 0.8, 3.0, 2.76), 0.07)), 0.25, 0.7, 0.4)))
    write("LootItem", finish(reverb(chime([83, 88, 91, 95], 0.06, 0.5, 2.0), 0.35)))
    write("Vacuum", vacuum(seeded(7)))
    arms = seeded(8)
    write("PistolShot", shot(arms, 0.35, 180, 4500, 0.6))
    shotgun = shot(arms, 0.6, 110, 3000, 0.75)
    add(shotgun, scale(metal_click(arms, (1500, 2200, 3100)), 0.5), 0.42)
    add(shotgun, scale(metal_click(arms, (1300, 2000, 2900)), 0.5), 0.52)
    write("ShotgunShot", finish(shotgun))
    reload = silence(0.6)
    add(reload, scale(shape(svf(noise(0.2, arms), 1800, 1, "band"), adsr(int(0.2 * RATE), 0.05, 0.05, 0.6, 0.08)), 0.4), 0.0)
    add(reload, metal_click(arms), 0.18)
    add(reload, metal_click(arms, (2000, 2900, 4100)), 0.42)
    write("Reload", finish(reverb(reload, 0.2, 0.6, 0.3)))
    chest = seeded(9)
    creak = creature_voice(chest, 0.5, 140, 90, 700, 0.2, (0.08, 11.0))
    write("ChestOpen", finish(reverb(mix(scale(creak, 0.6), add(silence(0.4), chime([79, 83, 86, 91], 0.07, 0.5), 0.4)), 0.3)))
    beast = seeded(10)
    write("CreatureHit1", finish(mix(creature_voice(beast, 0.25, 520, 300, 1100, 0.4), scale(kick(0.5)[: int(0.2 * RATE)], 0.5))))
    write("CreatureHit2", finish(mix(creature_voice(beast, 0.28, 600, 360, 1300, 0.4), scale(kick(0.5)[: int(0.2 * RATE)], 0.5))))
    crunch = shape(svf(noise(0.15, beast), 1500, 0.6), expdecay(int(0.15 * RATE), 30))
    write("CreatureHeadshot", finish(mix(creature_voice(beast, 0.35, 800, 380, 1500, 0.5), scale(crunch, 1.2), scale(bell(88, 0.4, 1, 2), 0.2))))
    death = mix(creature_voice(beast, 1.1, 380, 70, 600, 0.5, (0.06, 9.0)), add(silence(0.8), scale(kick(0.9), 0.7), 0.8))
    write("CreatureDeath", finish(reverb(death, 0.3, 0.75, 0.5)))
    write("CreatureGrowl", finish(creature_voice(beast, 1.2, 85, 70, 420, 0.6, (0.05, 5.0))))
    nest = seeded(11)
    breaking = rumble(nest, 1.2, 0.05)
    add(breaking, scale(shot(nest, 0.5, 80, 2000, 0.6), 0.7))
    write("NestBreak", finish(breaking))
    write("StationAmbience", station(seeded(12)))
    write("MenuMusic", menu_music(seeded(13)))
    write("AmbienceDefault", explore_music(seeded(14)))
    write("AmbienceFantom", boss_music(seeded(15)))
    steps = seeded(16)
    for k, (heel, grit) in enumerate([(85, 2600), (95, 3100), (78, 2300), (90, 3500)]):
        write(f"Footstep{k + 1}", footstep(steps, heel, grit))
    write("PieceArrive", piece_arrive(seeded(17)))
    write("SourceBreak", source_break(seeded(18)))
    boss = seeded(19)
    write("BossAppear", boss_appear(boss))
    write("BossRay", boss_ray(boss))
    write("BossHit", boss_hit(boss))
    write("BossDeath", boss_death(boss))
    write("BossBlink", boss_blink(boss))
    write("PipeHide", pipe_hide(seeded(20)))
    write("Rails", rails(seeded(21)))


if __name__ == "__main__":
    if "--check" in sys.argv[1:]:
        sys.exit(check())
    main()
