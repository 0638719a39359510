"""The title loop and the round's tune."""

import numpy as np

from music import (bass, bell, hat, kick, lead, note_number, pad, phrase, pluck, render, shaker,
                   snare)

# Chords as note names, low to high.
CHORDS = {
    "D": ["d4", "f#4", "a4"], "Bm": ["b3", "d4", "f#4"], "G": ["g3", "b3", "d4"],
    "A": ["a3", "c#4", "e4"], "Em": ["e4", "g4", "b4"],
    "Dmaj7": ["d4", "f#4", "a4", "c#5"], "Bm7": ["b3", "d4", "f#4", "a4"],
    "Gmaj7": ["g3", "b3", "d4", "f#4"], "A6": ["a3", "c#4", "e4", "f#4"],
}
ROOTS = {"D": "d2", "Bm": "b1", "G": "g1", "A": "a1", "Em": "e2",
         "Dmaj7": "d2", "Bm7": "b1", "Gmaj7": "g1", "A6": "a1"}


def _bars(progression, start_bar, beats_per_bar=4):
    """(start beat, chord) for each bar; 'G A' splits a bar in halves."""
    out = []
    for i, bar in enumerate(progression):
        names = bar.split()
        share = beats_per_bar / len(names)
        for j, name in enumerate(names):
            out.append(((start_bar + i) * beats_per_bar + j * share, share, name))
    return out


def _pad_notes(chords, velocity=0.5):
    return [(at, length, note_number(n), velocity) for at, length, name in chords for n in CHORDS[name]]


def _bass_notes(chords, style):
    notes = []
    for at, length, name in chords:
        root = note_number(ROOTS[name])
        if style == "long":
            notes.append((at, length, root, 0.9))
            continue
        pattern = [0, 0, 12, 0, 0, 7, 12, 0] if style == "drive" else [0, 12, 7, 12, 0, 12, 7, 12]
        for k in range(int(length * 2)):
            notes.append((at + 0.5 * k, 0.45, root + pattern[k % 8], 0.9 if k % 2 == 0 else 0.7))
    return notes


def _arp_notes(chords, step=0.5, velocity=0.6):
    notes = []
    for at, length, name in chords:
        tones = [note_number(n) + 12 for n in CHORDS[name]]
        order = tones + [tones[0] + 12] + tones[::-1][1:]
        for k in range(int(length / step)):
            notes.append((at + k * step, step * 0.9, order[k % len(order)], velocity))
    return notes


def _drums(start_bar, bars, style):
    kicks, snares, hats = [], [], []
    for b in range(bars):
        base = (start_bar + b) * 4
        last = b == bars - 1
        if style in ("full", "build"):
            kicks += [(base + t, 0.5, 36, 1.0) for t in ((0, 2, 2.5) if style == "full" else (0, 2))]
        if style == "full":
            snares += [(base + 1, 0.5, 38, 0.9), (base + 3, 0.5, 38, 0.9)]
            if last:
                snares += [(base + 3.5, 0.25, 38, 0.6), (base + 3.75, 0.25, 38, 0.75)]
        if style == "half":
            kicks += [(base, 0.5, 36, 1.0), (base + 1.5, 0.5, 36, 0.7)]
            snares += [(base + 2, 0.5, 38, 0.85)]
        for k in range(8):
            open_hat = style == "full" and k == 7
            hats.append((base + 0.5 * k, 0.5 if open_hat else 0.25, 42, 0.8 if k % 2 else 0.5))
    return kicks, snares, hats


def game_tune():
    """About 100 seconds, the length of a round: intro, two themes, the
    first again, a bridge, the theme an octave up and an ending."""
    A = ["D", "Bm", "G", "A", "D", "Bm", "G A", "D"]
    B = ["Em", "G", "D", "Bm", "Em", "G", "A", "A"]
    C = ["Bm", "G", "D", "A", "Bm", "G", "Em", "A"]
    sections = [("intro", ["D", "Bm", "G", "A"]), ("a", A), ("b", B), ("a", A), ("c", C), ("a2", A),
                ("outro", ["D", "Bm", "G", "A"])]
    melody_a = ("f#5:1 a5:1 d6:1.5 c#6:0.5 b5:1 a5:0.5 f#5:0.5 d5:2 g5:1 b5:1 d6:1 b5:1 "
                "a5:1.5 g5:0.5 f#5:1 e5:1 f#5:1 a5:1 d6:1.5 e6:0.5 f#6:1 e6:0.5 d6:0.5 b5:2 "
                "g5:1 b5:1 a5:1 c#6:1 d6:3 r:1")
    melody_b = ("e5:0.5 g5:0.5 b5:1 e6:1 d6:1 b5:1.5 a5:0.5 g5:2 f#5:0.5 a5:0.5 d6:1 c#6:1 a5:1 "
                "b5:1 f#5:1 d5:2 e5:0.5 g5:0.5 b5:1 e6:1 g6:1 f#6:1 e6:1 d6:1 b5:1 "
                "c#6:1 e6:1 a6:1.5 g6:0.5 e6:2 c#6:1 a5:1")
    melody_c = ("d6:2 c#6:2 b5:2 d6:2 a5:3 f#5:1 e5:2 a5:2 d6:2 e6:2 f#6:2 g6:1 f#6:1 "
                "e6:2 b5:2 c#6:2 e6:1 a6:1")
    pads, basses, arps, leads, bells, kicks, snares, hats = [], [], [], [], [], [], [], []
    bar = 0
    for name, progression in sections:
        chords = _bars(progression, bar)
        pads += _pad_notes(chords, 0.45 if name != "c" else 0.6)
        if name == "intro":
            basses += _bass_notes(chords, "long")
            arps += _arp_notes(chords, 0.5, 0.45)
            k, s, h = _drums(bar, len(progression), "build")
        elif name == "c":
            basses += _bass_notes(chords, "long")
            arps += _arp_notes(chords, 0.25, 0.4)
            bells += phrase(melody_c, bar * 4, 0.8)
            k, s, h = _drums(bar, len(progression), "half")
        elif name == "outro":
            basses += _bass_notes(chords, "drive")
            arps += _arp_notes(chords, 0.5, 0.5)
            leads += phrase("d6:1.5 a5:0.5 f#5:2 d6:1 b5:1 f#5:2 g5:1 b5:1 d6:2 c#6:1 e6:1 a6:2", bar * 4, 0.8)
            k, s, h = _drums(bar, len(progression), "full")
        else:
            basses += _bass_notes(chords, "drive")
            arps += _arp_notes(chords, 0.5, 0.5)
            melody = {"a": melody_a, "b": melody_b, "a2": melody_a}[name]
            notes = phrase(melody, bar * 4, 0.85)
            if name == "a2":
                notes = [(s_, l_, n_ + 12, v_) for s_, l_, n_, v_ in notes]
                bells += phrase(melody, bar * 4, 0.5)
            leads += notes
            k, s, h = _drums(bar, len(progression), "full")
        kicks += k
        snares += s
        hats += h
        bar += len(progression)
    # the last chord, held, with one hit
    end = bar * 4
    pads += [(end, 4, note_number(n), 0.6) for n in CHORDS["D"]]
    basses += [(end, 3.5, note_number("d2"), 1.0)]
    bells += [(end, 4, note_number("d6"), 0.8), (end, 4, note_number("a5"), 0.6)]
    kicks += [(end, 0.5, 36, 1.0)]
    hats += [(end, 1.0, 42, 0.7)]
    parts = [
        dict(instrument=pad, notes=pads, gain=0.16, pan=0.0, lowpass=3000),
        dict(instrument=bass, notes=basses, gain=0.42, pan=0.0),
        dict(instrument=pluck, notes=arps, gain=0.13, pan=-0.35, echo=0.75),
        dict(instrument=lead, notes=leads, gain=0.22, pan=0.15, echo=0.75),
        dict(instrument=bell, notes=bells, gain=0.25, pan=0.3, echo=0.75),
        dict(instrument=kick, notes=kicks, gain=0.75, pan=0.0),
        dict(instrument=snare, notes=snares, gain=0.38, pan=0.05),
        dict(instrument=hat, notes=hats, gain=0.22, pan=0.25),
    ]
    return render(parts, bpm=118, beats=end + 4, seed=31, tail=1.5)


def intro_loop():
    """Eight calm bars that repeat for as long as the title shows."""
    progression = ["Dmaj7", "Bm7", "Gmaj7", "A6", "Dmaj7", "Bm7", "Gmaj7", "A6"]
    chords = _bars(progression, 0)
    melody = ("a5:1.5 f#5:0.5 e5:1 d5:1 f#5:2 r:1 d5:0.5 e5:0.5 f#5:1 g5:1 b5:1.5 a5:0.5 a5:3 r:1 "
              "a5:1.5 f#5:0.5 e5:1 d5:1 b5:2 a5:1 f#5:1 g5:1 b5:1 d6:1.5 c#6:0.5 c#6:2 a5:1 e5:1")
    kicks, hats, shakes = [], [], []
    for b in range(len(progression)):
        base = b * 4
        kicks += [(base, 0.5, 36, 0.8), (base + 2.5, 0.5, 36, 0.55)]
        hats += [(base + 1, 0.25, 42, 0.5), (base + 3, 0.25, 42, 0.5)]
        shakes += [(base + 0.5 * k + 0.5, 0.25, 42, 0.6 if k % 2 else 0.35) for k in range(0, 8, 2)]
    parts = [
        dict(instrument=pad, notes=_pad_notes(chords, 0.5), gain=0.2, pan=0.0, lowpass=2200),
        dict(instrument=bass, notes=_bass_notes(chords, "long"), gain=0.38, pan=0.0, lowpass=800),
        dict(instrument=bell, notes=phrase(melody, 0, 0.8), gain=0.3, pan=0.2, echo=0.75),
        dict(instrument=pluck, notes=_arp_notes(chords, 1.0, 0.35), gain=0.12, pan=-0.3, echo=0.5),
        dict(instrument=kick, notes=kicks, gain=0.55, pan=0.0),
        dict(instrument=hat, notes=hats, gain=0.18, pan=0.2),
        dict(instrument=shaker, notes=shakes, gain=0.25, pan=-0.2),
    ]
    return render(parts, bpm=92, beats=4 * len(progression), seed=32, loop=True)
