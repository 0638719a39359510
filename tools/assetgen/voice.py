"""The spoken line, made with espeak-ng and brought to the effects' rate."""

import os
import subprocess
import tempfile
import wave

import numpy as np

from synth import RATE, fade_edges, highpass

LINE = "What are you doing?"


def _read_wav(path):
    with wave.open(path, "rb") as w:
        frames = w.readframes(w.getnframes())
        return np.frombuffer(frames, dtype="<i2").astype(float) / 32768.0, w.getframerate()


def _resample(samples, source_rate):
    """Band-limited change of rate through the spectrum."""
    n_out = int(round(len(samples) * RATE / source_rate))
    spectrum = np.fft.rfft(samples)
    resized = np.zeros(n_out // 2 + 1, dtype=complex)
    keep = min(len(spectrum), len(resized))
    resized[:keep] = spectrum[:keep]
    return np.fft.irfft(resized, n_out) * (n_out / len(samples))


def speak():
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "line.wav")
        subprocess.run(["espeak-ng", "-v", "en-us+m3", "-s", "140", "-p", "62", "-a", "160",
                        "-w", path, LINE], check=True)
        samples, rate = _read_wav(path)
    samples = _resample(samples, rate)
    loud = np.nonzero(np.abs(samples) > 0.01)[0]
    samples = samples[max(loud[0] - 200, 0):loud[-1] + 2000]
    return fade_edges(highpass(samples, 90), 0.005, 0.03)
