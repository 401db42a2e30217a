#!/usr/bin/env python3
"""Synthesises the game's sound effects into resources/Sounds/Effects as 16-bit mono WAV.

Run from the repository root: python3 tools/make_sounds.py
Each effect is short and distinct: tones, sweeps and noise bursts with envelopes.
"""
import math
import os
import random
import struct
import wave

RATE = 44100
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Sounds", "Effects")


def envelope(i, n, attack=0.01, release=0.3):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / (release * RATE)) if release > 0 else 1.0
    return a * r


def tone(freqs, seconds, shape="sine", sweep=1.0, volume=0.6, release=0.3, noise=0.0, seed=1):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(freqs)
    for i in range(n):
        k = i / n
        v = 0.0
        for j, f in enumerate(freqs):
            freq = f * (sweep ** k)
            phase[j] += 2 * math.pi * freq / RATE
            p = phase[j]
            if shape == "square":
                v += 1.0 if math.sin(p) >= 0 else -1.0
            elif shape == "triangle":
                v += 2 / math.pi * math.asin(math.sin(p))
            else:
                v += math.sin(p)
        v /= max(1, len(freqs))
        if noise:
            v = v * (1 - noise) + noise * (rng.random() * 2 - 1)
        out.append(v * volume * envelope(i, n, release=min(release, seconds * 0.9)))
    return out


def sequence(*parts):
    samples = []
    for p in parts:
        samples.extend(p)
    return samples


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def main():
    write("SelectCard", tone([1400, 2100], 0.07, "triangle", sweep=0.7, release=0.05))
    write("Pop", tone([600], 0.09, "sine", sweep=2.5, release=0.06, noise=0.15))
    write("SelectPutMonster", sequence(tone([523], 0.08, "triangle"), tone([784], 0.14, "triangle")))
    write("SelectPutMonsterLegend", sequence(tone([523, 659], 0.1, "square", volume=0.35),
                                             tone([784, 988], 0.1, "square", volume=0.35),
                                             tone([1047, 1319], 0.3, "square", volume=0.35)))
    write("Evolution", tone([300, 450], 0.6, "triangle", sweep=4.0, release=0.25))
    write("Battle", sequence(tone([196, 294], 0.18, "square", volume=0.4),
                             tone([196, 294], 0.18, "square", volume=0.4),
                             tone([262, 392], 0.45, "square", volume=0.4)))
    for k, (f, s) in enumerate([(180, 11), (150, 12), (120, 13)], start=1):
        write(f"Punch{k}", tone([f], 0.12, "sine", sweep=0.4, release=0.1, noise=0.55, seed=s))
    write("Win", sequence(tone([523, 659, 784], 0.15, "triangle"), tone([659, 784, 988], 0.15, "triangle"),
                          tone([784, 988, 1175], 0.5, "triangle")))
    write("Lose", sequence(tone([392, 466], 0.25, "triangle"), tone([349, 415], 0.25, "triangle"),
                           tone([262, 311], 0.6, "triangle", sweep=0.9)))


if __name__ == "__main__":
    main()
