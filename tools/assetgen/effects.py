"""The sound effects: short, each made from a few synthesised layers."""

import numpy as np

from synth import (bandpass, decay, envelope, fade_edges, highpass, lowpass, midi_freq, noise,
                   place, pulse, resonances, silence, sine, square, timeline)

# Every effect is normalised to this peak (about -1 dBFS) when written.
EFFECT_PEAK = 0.89


def _knock(rng, pitch, length=0.12, hardness=1.0):
    """A wooden knock: a click of noise and three damped body modes."""
    click = highpass(noise(rng, 0.006), 2500) * decay(0.006, 0.0015) * hardness
    body = resonances([(pitch, 1.0, 0.035), (pitch * 2.31, 0.55, 0.02), (pitch * 3.9, 0.3, 0.012)],
                      length, rng)
    out = body
    place(out, click * 1.5, 0.0)
    return out


def ollie(rng):
    out = silence(0.42)
    place(out, _knock(rng, 520, hardness=1.4), 0.0)
    swish = bandpass(noise(rng, 0.3), 900, 4000) * np.sin(np.linspace(0, np.pi, len(timeline(0.3)))) ** 2
    place(out, 0.18 * swish, 0.03)
    place(out, 0.45 * _knock(rng, 380, hardness=0.6), 0.09)
    return out


def bail(rng):
    out = silence(0.9)
    # the body hitting the ground
    drop = sine(np.linspace(120, 42, len(timeline(0.3))), 0.3) * decay(0.3, 0.08)
    thump = lowpass(noise(rng, 0.3), 300) * decay(0.3, 0.05)
    place(out, drop + 1.5 * thump, 0.0)
    # the board clattering away
    for at, pitch, level in ((0.07, 600, 0.7), (0.19, 470, 0.55), (0.34, 640, 0.4),
                             (0.47, 520, 0.28), (0.6, 580, 0.16)):
        place(out, level * _knock(rng, pitch * rng.uniform(0.95, 1.05)), at)
    scrape = bandpass(noise(rng, 0.45), 1500, 6000) * decay(0.45, 0.15)
    scrape *= 0.6 + 0.4 * np.sin(timeline(0.45) * 2 * np.pi * 23)
    place(out, 0.12 * scrape, 0.08)
    return out


def _chime(freq, duration, level=1.0):
    tone = sine(freq, duration) + 0.35 * sine(freq * 2, duration) + 0.1 * sine(freq * 3.01, duration)
    return level * tone * decay(duration, duration / 4) * envelope(duration, 0.003, 0.02)


def seedpack(rng):
    out = silence(0.5)
    rustle = bandpass(noise(rng, 0.22), 2000, 7000) * decay(0.22, 0.07)
    rustle *= 0.5 + 0.5 * np.abs(np.sin(timeline(0.22) * 2 * np.pi * 31))
    place(out, 0.5 * rustle, 0.0)
    place(out, _chime(midi_freq(88), 0.3, 0.5), 0.04)
    place(out, _chime(midi_freq(95), 0.4, 0.45), 0.12)
    return out


def _bloop(start_freq, end_freq, duration):
    glide = np.geomspace(start_freq, end_freq, len(timeline(duration)))
    return sine(glide, duration) * decay(duration, duration / 3) * envelope(duration, 0.002, 0.005)


def water(rng):
    out = silence(0.65)
    splash = bandpass(noise(rng, 0.4), 600, 5000) * decay(0.4, 0.09)
    place(out, 0.45 * splash, 0.0)
    at = 0.02
    for _ in range(7):
        f = rng.uniform(300, 600)
        place(out, 0.5 * _bloop(f, f * rng.uniform(1.8, 2.6), rng.uniform(0.03, 0.06)), at)
        at += rng.uniform(0.04, 0.08)
    return out


def get_fruit(rng):
    out = silence(0.6)
    for i, note in enumerate((72, 76, 79, 84)):
        length = 0.12 if i < 3 else 0.4
        tone = square(midi_freq(note), length, top=5000) * 0.5 + sine(midi_freq(note), length)
        if i == 3:
            tone *= 1.0 + 0.004 * np.sin(timeline(length) * 2 * np.pi * 6)
        place(out, 0.5 * tone * decay(length, length / 3) * envelope(length, 0.002, 0.02), i * 0.065)
    return out


def hit_tree(rng, variant):
    pitch = (170, 140, 205)[variant]
    out = silence(0.7)
    crack = lowpass(noise(rng, 0.05), 3500) * decay(0.05, 0.01)
    place(out, 1.2 * crack, 0.0)
    trunk = resonances([(pitch, 1.0, 0.09), (pitch * 1.52, 0.6, 0.05), (pitch * 2.7, 0.35, 0.03)], 0.35, rng)
    place(out, trunk, 0.002)
    # leaves shaking, longer for the heavier hits
    length = (0.5, 0.6, 0.45)[variant]
    leaves = highpass(noise(rng, length), 3000) * decay(length, length / 4)
    leaves *= 0.6 + 0.4 * np.sin(timeline(length) * 2 * np.pi * (17 + 5 * variant))
    place(out, 0.35 * leaves, 0.02)
    if variant == 2:
        place(out, 0.5 * crack, 0.09)
    return out


def buzzer(rng):
    length = 0.55
    t = timeline(length)
    bend = np.where(t > 0.4, 1.0 - 0.08 * (t - 0.4) / 0.15, 1.0)
    tone = sum(square(f, length, top=4000) for f in (98.0, 104.0))
    tone = tone * 0.5 + 0.3 * sine(98.0 * 2 * bend, length)
    return lowpass(tone, 2200) * envelope(length, 0.005, 0.06)


def tree_fed(rng):
    out = silence(0.6)
    for i, note in enumerate((79, 83, 86, 91)):
        place(out, _chime(midi_freq(note), 0.35, 0.45 - 0.05 * i), i * 0.05)
    place(out, 0.35 * _bloop(220, 520, 0.12), 0.0)
    sparkle = highpass(noise(rng, 0.4), 6000) * decay(0.4, 0.1)
    place(out, 0.08 * sparkle, 0.05)
    return out


def dropcan(rng):
    out = silence(0.6)
    modes = [(523, 1.0, 0.18), (1247, 0.7, 0.12), (2013, 0.5, 0.09), (3121, 0.35, 0.06), (4403, 0.2, 0.04)]
    place(out, resonances(modes, 0.6, rng), 0.0)
    place(out, 0.8 * highpass(noise(rng, 0.01), 2000) * decay(0.01, 0.002), 0.0)
    place(out, 0.4 * resonances([(f * 1.02, a, t * 0.6) for f, a, t in modes], 0.3, rng), 0.08)
    return out


def timer(rng):
    length = 0.14
    tone = sine(1320, length) + 0.3 * sine(2640, length)
    click = highpass(noise(rng, 0.004), 3000) * decay(0.004, 0.001)
    out = tone * decay(length, 0.04) * envelope(length, 0.001, 0.02)
    place(out, 0.6 * click, 0.0)
    return out


# name -> (builder, random seed); every effect gets its own fixed seed.
EFFECTS = {
    "ollie.wav": (ollie, 11),
    "bail.wav": (bail, 12),
    "seedpack.wav": (seedpack, 13),
    "water.wav": (water, 14),
    "get_fruit.wav": (get_fruit, 15),
    "hit_tree_1.wav": (lambda rng: hit_tree(rng, 0), 16),
    "hit_tree_2.wav": (lambda rng: hit_tree(rng, 1), 17),
    "hit_tree_3.wav": (lambda rng: hit_tree(rng, 2), 18),
    "buzzer.wav": (buzzer, 19),
    "tree_fed.wav": (tree_fed, 20),
    "dropcan.wav": (dropcan, 21),
    "timer.wav": (timer, 22),
}


def render(name):
    builder, seed = EFFECTS[name]
    return fade_edges(builder(np.random.default_rng(seed)), 0.0005, 0.01)
