#!/usr/bin/env python3
"""Writes the game's four sound cues as 16-bit mono PCM WAVE files at 44100 Hz.

    click.wav  a short wooden click
    good.wav   a bright rising two-note chime (right answer)
    bad.wav    a low falling buzz (wrong answer)
    tada.wav   a brass-like fanfare (three in a row)

The output is fully determined by this script (no randomness), so running it
again gives the same bytes. Usage: make_sounds.py [output folder]
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
PEAK = 0.89  # of full scale, leaves a little headroom


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(track, start_seconds, samples):
    start = int(round(start_seconds * RATE))
    if len(track) < start + len(samples):
        track.extend([0.0] * (start + len(samples) - len(track)))
    for i, s in enumerate(samples):
        track[start + i] += s


def envelope(n, attack, release, decay=0.0):
    """attack/release in seconds; decay: exponential decay rate per second."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        if i >= n - r:
            g *= (n - i) / r
        if decay:
            g *= math.exp(-decay * i / RATE)
        out.append(g)
    return out


def tone(freq, seconds, partials, attack=0.005, release=0.02, decay=0.0, vibrato=0.0):
    """partials: list of (multiple of freq, relative amplitude, own decay per s)."""
    n = int(round(seconds * RATE))
    env = envelope(n, attack, release, decay)
    out = []
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.25))
        s = 0.0
        for k, (mult, amp, own_decay) in enumerate(partials):
            phases[k] += 2 * math.pi * f * mult / RATE
            s += amp * math.exp(-own_decay * t) * math.sin(phases[k])
        out.append(s * env[i])
    return out


def normalize(track, peak=PEAK):
    top = max(abs(s) for s in track) or 1.0
    return [s * peak / top for s in track]


def click():
    # Two damped high partials and a soft thump: a "tock" of about 60 ms.
    body = tone(1750, 0.06, [(1, 1.0, 70), (2.3, 0.5, 110), (0.25, 0.6, 45)],
                attack=0.0008, release=0.01)
    track = silence(0.08)
    mix_into(track, 0.0, body)
    return normalize(track)


def good():
    # Bell-like partials (strongly decaying overtones) on E6 then A6.
    bell = [(1, 1.0, 3.0), (2.0, 0.35, 6.0), (3.01, 0.2, 9.0), (4.2, 0.12, 14.0)]
    track = silence(0.75)
    mix_into(track, 0.0, tone(1318.51, 0.30, bell, attack=0.003, release=0.05, decay=4.0))
    mix_into(track, 0.12, tone(1760.00, 0.62, bell, attack=0.003, release=0.12, decay=3.5))
    return normalize(track)


def bad():
    # A band-limited square-ish wave (odd harmonics) a tritone apart, falling.
    square = [(m, 1.0 / m, 0.0) for m in (1, 3, 5, 7, 9, 11)]
    track = silence(0.70)
    mix_into(track, 0.0, tone(155.56, 0.28, square, attack=0.01, release=0.04))
    mix_into(track, 0.30, tone(110.00, 0.40, square, attack=0.01, release=0.12, decay=1.5))
    # A dense wave sounds much louder than the others at the same peak.
    return normalize(track, 0.45)


def tada():
    # Brass: a sawtooth-like stack with bright partials fading a little faster.
    brass = [(m, 1.0 / m, 0.8 * m) for m in range(1, 9)]
    notes = [  # (start s, length s, frequency Hz): G4 C5 E5 ... G5, held
        (0.00, 0.16, 392.00),
        (0.18, 0.16, 523.25),
        (0.36, 0.16, 659.25),
        (0.54, 1.30, 783.99),
    ]
    track = silence(2.0)
    for start, length, freq in notes:
        held = length > 1.0
        mix_into(track, start, tone(freq, length, brass, attack=0.02,
                                    release=0.45 if held else 0.04,
                                    decay=0.6 if held else 0.0,
                                    vibrato=0.006 if held else 0.0))
    # A chord under the held note: C5 and E5.
    for freq in (523.25, 659.25):
        mix_into(track, 0.54, tone(freq, 1.30, brass, attack=0.04, release=0.45, decay=0.6))
    return normalize(track)


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(
            struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    for name, make in (("click.wav", click), ("good.wav", good), ("bad.wav", bad),
                       ("tada.wav", tada)):
        write(out / name, make())


if __name__ == "__main__":
    main()
