"""The fifteen sounds of package "common", levelled against each other:
effects share one loudness and never reach full scale, and the music peaks
well below them (the game plays it at a lower gain still)."""

import os

import numpy as np

import effects
import tunes
import voice
from audio_out import write_ogg, write_wav
from synth import normalise, seconds

EFFECT_LOUDNESS = 0.3   # RMS of the loudest 50 ms of every effect
EFFECT_CEILING = 0.89   # about -1 dBFS
MUSIC_PEAK = 0.63       # about -4 dBFS, headroom for the lossy encoding


def loudest_window(signal, window=0.05):
    n = seconds(window)
    if len(signal) <= n:
        return float(np.sqrt(np.mean(signal ** 2)))
    power = np.convolve(signal ** 2, np.ones(n) / n, mode="valid")
    return float(np.sqrt(power.max()))


def level_effect(signal):
    """Bring an effect to the common loudness; peaks that would pass the
    ceiling are rounded off instead of clipped."""
    louder = signal * (EFFECT_LOUDNESS / loudest_window(signal))
    return EFFECT_CEILING * np.tanh(louder / EFFECT_CEILING)


def write_sounds(package_dir):
    folder = os.path.join(package_dir, "sounds")
    os.makedirs(folder, exist_ok=True)
    for name in effects.EFFECTS:
        write_wav(os.path.join(folder, name), level_effect(effects.render(name)))
    write_wav(os.path.join(folder, "whatareyoudoing.wav"), level_effect(voice.speak()))
    write_ogg(os.path.join(folder, "music-intro.ogg"), normalise(tunes.intro_loop(), MUSIC_PEAK))
    write_ogg(os.path.join(folder, "music-game.ogg"), normalise(tunes.game_tune(), MUSIC_PEAK))
