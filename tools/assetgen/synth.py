"""Sound building blocks on numpy arrays of float samples at 44.1 kHz.

Filters work on the whole signal in the frequency domain, which keeps the
code short and is fast enough for sounds of a few seconds and notes of a
song; randomness always comes from a generator seeded by the caller.
"""

import numpy as np

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def timeline(duration):
    return np.arange(seconds(duration)) / RATE


def silence(duration):
    return np.zeros(seconds(duration))


def place(buffer, sound, at):
    """Mix sound into buffer starting at time at (seconds); whatever runs past
    the end is cut."""
    start = seconds(at)
    end = min(len(buffer), start + len(sound))
    if end > start:
        buffer[start:end] += sound[:end - start]


def decay(duration, time_constant):
    t = timeline(duration)
    return np.exp(-t / time_constant)


def envelope(duration, attack, release):
    """Linear attack, flat, linear release."""
    t = timeline(duration)
    env = np.ones_like(t)
    if attack > 0:
        env = np.minimum(env, t / attack)
    if release > 0:
        env = np.minimum(env, (duration - t) / release)
    return np.clip(env, 0.0, 1.0)


def sine(freq, duration, phase=0.0):
    """A sine whose frequency may be an array (a glide) as long as the sound."""
    n = seconds(duration)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return np.sin(2 * np.pi * np.cumsum(f) / RATE + phase)


def additive(freq, duration, amplitudes):
    """Harmonics k = 1, 2, ... of freq with the given amplitudes, skipping
    those above 16 kHz."""
    t = timeline(duration)
    out = np.zeros_like(t)
    for k, a in enumerate(amplitudes, start=1):
        if a and k * freq < 16000:
            out += a * np.sin(2 * np.pi * k * freq * t)
    return out


def saw(freq, duration, brightness=1.0, top=6000.0):
    count = max(1, int(min(top, 16000) / freq))
    return additive(freq, duration, [brightness ** (k - 1) / k for k in range(1, count + 1)])


def square(freq, duration, top=6000.0):
    count = max(1, int(min(top, 16000) / freq))
    return additive(freq, duration, [(1.0 / k if k % 2 else 0.0) for k in range(1, count + 1)])


def pulse(freq, duration, duty=0.25, top=8000.0):
    count = max(1, int(min(top, 16000) / freq))
    return additive(freq, duration, [2 * np.sin(np.pi * k * duty) / (np.pi * k) for k in range(1, count + 1)])


def noise(rng, duration):
    return rng.uniform(-1.0, 1.0, seconds(duration))


def _spectral(signal, response):
    n = len(signal)
    # room after the signal so the filter's ring does not wrap onto its start
    size = 1 << max(1, int(np.ceil(np.log2(n + 16384))))
    spectrum = np.fft.rfft(signal, size)
    freqs = np.fft.rfftfreq(size, 1.0 / RATE)
    return np.fft.irfft(spectrum * response(freqs), size)[:n]


def lowpass(signal, cutoff, order=2):
    return _spectral(signal, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)))


def highpass(signal, cutoff, order=2):
    return _spectral(signal, lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(signal, low, high, order=2):
    return highpass(lowpass(signal, high, order), low, order)


def resonances(partials, duration, rng=None):
    """Struck object: damped sines given as (frequency, amplitude, decay
    time constant)."""
    out = silence(duration)
    for freq, amp, tau in partials:
        phase = 0.0 if rng is None else rng.uniform(0, 2 * np.pi)
        out += amp * sine(freq, duration, phase) * decay(duration, tau)
    return out


def fade_edges(signal, fade_in=0.002, fade_out=0.01):
    """Short fades so a sound never starts or stops with a click."""
    out = signal.copy()
    a, b = seconds(fade_in), seconds(fade_out)
    if a:
        out[:a] *= np.linspace(0.0, 1.0, a)
    if b:
        out[-b:] *= np.linspace(1.0, 0.0, b)
    return out


def normalise(signal, peak):
    top = np.max(np.abs(signal))
    return signal if top == 0 else signal * (peak / top)


def midi_freq(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)
