"""Writing sounds: 16-bit PCM WAV through the standard library, Ogg Vorbis
through oggenc with a fixed stream serial number so that the bytes are the
same on every run."""

import os
import subprocess
import tempfile
import wave

import numpy as np

from synth import RATE


def pcm16(samples):
    """Float samples in [-1, 1] (mono: 1-D, stereo: n x 2) as 16-bit ints."""
    return np.round(np.clip(samples, -1.0, 1.0) * 32767.0).astype("<i2")


def write_wav(path, samples):
    data = pcm16(samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1 if data.ndim == 1 else data.shape[1])
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())


def write_ogg(path, samples, quality=5):
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "source.wav")
        write_wav(source, samples)
        subprocess.run(["oggenc", "--quiet", "--serial", "4242", "--quality", str(quality),
                        "--output", path, source], check=True)
