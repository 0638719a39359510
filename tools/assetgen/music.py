"""A small sequencer and its instruments, for the two tunes.

A tune is a list of parts; each part is a list of notes (start beat, length
in beats, MIDI note, velocity) played by one instrument, with a gain and a
place in the stereo field.
"""

import numpy as np

from synth import (RATE, bandpass, decay, envelope, highpass, lowpass, midi_freq, noise, seconds,
                   sine, timeline)

NOTE_NAMES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def note_number(name):
    """'c#5' -> 73; octave 4 holds middle C (60)."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def phrase(text, start=0.0, velocity=1.0):
    """Notes from 'f#5:1 a5:0.5 r:0.5 ...' (name:length in beats, r a rest)."""
    notes, at = [], start
    for token in text.split():
        name, length = token.split(":")
        length = float(length)
        if name != "r":
            notes.append((at, length, note_number(name), velocity))
        at += length
    return notes


# Instruments: (frequency, seconds, velocity, rng) -> samples

TABLE_SIZE = 4096


def _harmonics(freq, duration, amplitude_of, top, vibrato=0.0, vibrato_delay=0.15):
    """A tone of harmonics k = 1, 2, ... below top, read from a one-cycle
    table built for this note, so it stays free of aliasing and is cheap."""
    cycle = np.arange(TABLE_SIZE) / TABLE_SIZE
    table = np.zeros(TABLE_SIZE + 1)
    k = 1
    while k * freq < min(top, 16000):
        a = amplitude_of(k)
        if a:
            table[:-1] += a * np.sin(2 * np.pi * k * cycle)
        k += 1
    table[-1] = table[0]
    t = timeline(duration)
    f = freq * (1.0 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - vibrato_delay) / 0.2, 0, 1))
    position = (np.cumsum(f) / RATE % 1.0) * TABLE_SIZE
    index = position.astype(int)
    frac = position - index
    return table[index] * (1 - frac) + table[index + 1] * frac


def bass(freq, duration, velocity, rng):
    tone = _harmonics(freq, duration, lambda k: 1.0 / k ** 1.3, 1400) + 0.6 * sine(freq, duration)
    return velocity * tone * envelope(duration, 0.004, 0.03) * (0.6 + 0.4 * decay(duration, 0.15))


def lead(freq, duration, velocity, rng):
    duty = 0.3
    tone = _harmonics(freq, duration, lambda k: 2 * np.sin(np.pi * k * duty) / (np.pi * k), 7000,
                      vibrato=0.006)
    return velocity * tone * envelope(duration, 0.01, 0.06) * (0.75 + 0.25 * decay(duration, 0.3))


def pluck(freq, duration, velocity, rng):
    tone = _harmonics(freq, duration, lambda k: (1.0 / k if k % 2 else 0.3 / k), 5000)
    return velocity * tone * decay(duration, 0.09) * envelope(duration, 0.002, 0.02)


def bell(freq, duration, velocity, rng):
    tone = sine(freq, duration) + 0.4 * sine(freq * 2.0, duration) * decay(duration, 0.25) \
        + 0.2 * sine(freq * 2.76, duration) * decay(duration, 0.12)
    return velocity * tone * decay(duration, 0.7) * envelope(duration, 0.004, 0.08)


def pad(freq, duration, velocity, rng):
    tone = sum(_harmonics(freq * d, duration, lambda k: 0.8 ** k / k, 2500) for d in (0.997, 1.003))
    return velocity * 0.5 * tone * envelope(duration, min(0.35, duration / 3), min(0.5, duration / 3))


def kick(freq, duration, velocity, rng):
    d = 0.3
    glide = 45 + 110 * np.exp(-timeline(d) / 0.03)
    return velocity * sine(glide, d) * decay(d, 0.11) * envelope(d, 0.001, 0.02)


def snare(freq, duration, velocity, rng):
    d = 0.22
    body = sine(190, d) * decay(d, 0.04)
    hiss = bandpass(noise(rng, d), 1200, 9000) * decay(d, 0.07)
    return velocity * (0.6 * body + 0.8 * hiss) * envelope(d, 0.001, 0.02)


def hat(freq, duration, velocity, rng):
    d = 0.05 if duration < 0.3 else 0.25
    return velocity * 0.5 * highpass(noise(rng, d), 7000) * decay(d, d / 4)


def shaker(freq, duration, velocity, rng):
    d = 0.09
    return velocity * 0.35 * bandpass(noise(rng, d), 4000, 11000) * np.sin(np.linspace(0, np.pi, seconds(d))) ** 2


NOISY = (kick, snare, hat, shaker)


def echo(signal, delay, feedback, taps=4):
    out = signal.copy()
    step = seconds(delay)
    for i in range(1, taps + 1):
        if step * i < len(signal):
            out[step * i:] += (feedback ** i) * signal[:len(signal) - step * i]
    return out


def render(parts, bpm, beats, seed, loop=False, tail=3.0):
    """Mix the parts into a stereo buffer of `beats` beats. With loop set,
    what rings on past the end is folded onto the start, so the tune joins
    itself without a click or a gap; otherwise the buffer keeps the tail."""
    rng = np.random.default_rng(seed)
    beat = 60.0 / bpm
    length = seconds(beats * beat)
    total = length + seconds(tail)
    mix = np.zeros((total, 2))
    for part in parts:
        track = np.zeros(total)
        # Instruments are linear in velocity, so each distinct note is made
        # once; noisy ones (drums) cycle through four takes so that repeated
        # hits do not sound stamped.
        takes = {}
        noisy = part["instrument"] in NOISY
        for count, (start, dur, note, velocity) in enumerate(part["notes"]):
            key = (note, round(dur, 6), count % 4 if noisy else 0)
            if key not in takes:
                takes[key] = part["instrument"](midi_freq(note), dur * beat, 1.0, rng)
            sound = takes[key] * velocity
            at = seconds(start * beat)
            end = min(total, at + len(sound))
            track[at:end] += sound[:end - at]
        if "echo" in part:
            track = echo(track, part["echo"] * beat, 0.3)
        if "lowpass" in part:
            track = lowpass(track, part["lowpass"])
        pan = part.get("pan", 0.0)
        mix[:, 0] += track * part["gain"] * np.sqrt(0.5 * (1 - pan))
        mix[:, 1] += track * part["gain"] * np.sqrt(0.5 * (1 + pan))
    if loop:
        folded = mix[:length].copy()
        rest = mix[length:]
        while len(rest):
            n = min(len(rest), length)
            folded[:n] += rest[:n]
            rest = rest[n:]
        return folded
    return mix
