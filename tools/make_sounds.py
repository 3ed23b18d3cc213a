#!/usr/bin/env python3
"""Synthesises the clips in content/sounds: make_sounds.py [NAME ...], or all of them without a name.

To add a sound, add a line to SOUNDS, run this, and give the clip a group in content/sounds/bank.json.
Times are seconds; a pitch is hertz or a note such as "C#5"; a pair of pitches is a glide.
"""

import argparse
import math
import random
import struct
import wave
from pathlib import Path

RATE = 16000
PEAK = 0.85
FOLDER = Path(__file__).resolve().parent.parent / "content" / "sounds"

# Timbres: (multiple of the pitch, strength) for each partial. High partials die away sooner.
PURE = [(1, 1)]
SOFT = [(1, 1), (2, 0.25), (3, 0.08)]
PLUCK = [(1, 1), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08)]
HORN = [(1, 1), (2, 0.7), (3, 0.5), (4, 0.3), (5, 0.15), (6, 0.08)]
GROWL = [(n, 1 / n) for n in range(1, 14)]
BELL = [(1, 1), (2, 0.3), (2.76, 0.35), (5.4, 0.12)]
METAL = [(1, 1), (1.48, 0.7), (2.14, 0.5), (2.93, 0.35)]
WOOD = [(1, 1), (2.3, 0.4), (3.9, 0.2)]


def hertz(pitch):
    if not isinstance(pitch, str):
        return pitch
    semitone = "C.D.EF.G.A.B".index(pitch[0]) + pitch.count("#") - pitch.count("b")
    return 440 * 2 ** ((semitone - 9) / 12 + int(pitch[-1]) - 4)


def glide(pitch, count):
    """The frequency at each sample."""
    start, end = map(hertz, pitch if isinstance(pitch, tuple) else (pitch, pitch))
    return [start * (end / start) ** (i / count) for i in range(count)]


def shape(samples, attack, decay, gain):
    """Rises over `attack`, then falls to silence: the higher `decay`, the sooner; 0 holds the level."""
    count = len(samples)
    return [
        gain * value * min(1, i / (attack * RATE + 1)) * (1 - i / count) ** decay
        for i, value in enumerate(samples)
    ]


def tone(pitch, length, timbre=SOFT, gain=1, attack=0.004, decay=3, wobble=(0, 0)):
    """`wobble` is the rate and the depth of a vibrato."""
    count = round(length * RATE)
    phase, samples = 0, []
    for i, frequency in enumerate(glide(pitch, count)):
        phase += math.tau * frequency * (1 + wobble[1] * math.sin(math.tau * wobble[0] * i / RATE)) / RATE
        brightness = 1 - 0.7 * i / count
        samples.append(sum(
            strength * brightness**rank * math.sin(multiple * phase)
            for rank, (multiple, strength) in enumerate(timbre)
            if multiple * frequency < RATE * 0.45
        ))
    return shape(samples, attack, decay, gain / sum(strength for _, strength in timbre))


def noise(pitch, length, gain=1, attack=0.002, decay=3, focus=1):
    """Noise around a pitch, in a band that narrows with `focus`."""
    low = band = 0
    samples = []
    for frequency in glide(pitch, round(length * RATE)):
        pull = min(0.95, 2 * math.sin(math.pi * frequency / RATE))
        low += pull * band
        band += pull * (random.uniform(-1, 1) - low - band / focus)
        samples.append(band)
    return shape(samples, attack, decay, gain / max(map(abs, samples)))


def mix(*layers):
    total = [0] * max(map(len, layers))
    for layer in layers:
        for i, value in enumerate(layer):
            total[i] += value
    return total


def at(time, samples):
    return [0] * round(time * RATE) + samples


def notes(score, step, length, timbre=SOFT, **manner):
    """One note to a step. A dot is a rest, and "C4+E4" a chord."""
    return mix(*(
        at(i * step, tone(pitch, length, timbre, **manner))
        for i, chord in enumerate(score.split()) if chord != "."
        for pitch in chord.split("+")
    ))


def beat(pattern, step, samples):
    return mix(*(at(i * step, samples) for i, mark in enumerate(pattern) if mark == "x"))


def crackle(count, length, pitch, gain=1):
    """Small ticks scattered over `length`."""
    return mix(*(
        at(random.uniform(0, length), noise(pitch * random.uniform(0.6, 1.4), 0.03, gain * random.uniform(0.3, 1)))
        for _ in range(count)
    ))


def echo(samples, delay, strength=0.3):
    return mix(*(at(delay * i, [value * strength**i for value in samples]) for i in range(3)))


def loop(length, *layers):
    """Folds whatever rings past the end back onto the start, so that the clip repeats without a seam."""
    samples, count = mix(*layers), round(length * RATE)
    return [sum(samples[i::count]) for i in range(count)]


def bed(pitch, length, gain=1, focus=1):
    """Steady noise for a loop of that length: its two ends fade into each other."""
    overlap = RATE // 5
    samples = noise(pitch, length + overlap / RATE, gain, attack=0, decay=0, focus=focus)
    return [value * math.sqrt(min(1, i / overlap, (len(samples) - i) / overlap)) for i, value in enumerate(samples)]


def relax():
    step = 0.36
    flute = """E5 . G5 . A5 . G5 E5   . . C5 . D5 . E5 .   A4 . C5 . D5 . C5 A4   G4 . . . D5 . . .
               E5 . G5 . C6 . A5 G5   . . E5 . G5 . A5 .   F5 . E5 . D5 . C5 .    D5 . . . . . . ."""
    harp = "C3 G3 C4 E4 G4 E4 C4 G3  A2 E3 A3 C4 E4 C4 A3 E3  F2 C3 F3 A3 C4 A3 F3 C3  G2 D3 G3 B3 D4 B3 G3 D3 "
    return loop(
        64 * step,
        echo(notes(flute, step, 1.1, gain=0.5, attack=0.06, decay=1.6, wobble=(5, 0.004)), 1.5 * step),
        notes(harp * 2, step, 1.2, PLUCK, gain=0.4),
        notes("C3+G3 A2+E3 F2+C3 G2+D3 " * 2, 8 * step, 10 * step, gain=0.2, attack=0.9, decay=0.8),
        beat("..x...x." * 8, step, noise(2600, 0.08, 0.04, attack=0.02)),
    )


def battle():
    step = 0.21
    horn = """D4 . . F4 A4 . G4 F4   E4 . F4 . D4 . . .   Bb3 . . D4 F4 . E4 D4   C4 . E4 . G4 . . .
              D5 . . C5 A4 . G4 A4   F4 . G4 . A4 . . .   Bb4 . A4 . G4 . F4 .    E4 . C#4 . E4 . A4 ."""
    roots = ["D", "D", "Bb", "C", "D", "D", "G", "A"]
    bass = " ".join(f"{root}2 {root}2 {root}3 {root}2 . {root}2 {root}3 {root}2" for root in roots)
    return loop(
        64 * step,
        echo(notes(horn, step, 0.55, HORN, gain=0.75, attack=0.025, decay=1.2), step, 0.2),
        notes(bass, step, 0.3, PLUCK, gain=0.55, decay=2),
        beat("x..x..x." * 8, step, tone((150, 48), 0.28, PURE, 0.6)),
        beat("..x...x...x..xxx" * 4, step, mix(tone((240, 150), 0.14, WOOD, 0.25), noise(1500, 0.1, 0.22))),
        beat("x" * 64, step, noise(2800, 0.05, 0.06)),
    )


# fmt: off
SOUNDS = {
    "music_relax": relax,
    "music_battle": battle,

    "click": lambda: mix(tone((900, 620), 0.06, WOOD), noise(2200, 0.015, 0.2)),
    "tip": lambda: notes("A5 E6", 0.06, 0.2, PURE),
    "upgrade": lambda: notes("G4 C5 E5 G5+C6", 0.08, 0.5, PLUCK),
    "fanfare": lambda: echo(notes("G4 . G4 C5 . E5 C5+E5+G5", 0.11, 0.6, HORN, attack=0.02, decay=2), 0.17),
    "level_up": lambda: notes("C5 E5 G5 C6 E6 G6", 0.06, 0.5, BELL),
    "defeat": lambda: notes("E4 D4 C4 A3+E3", 0.26, 0.8, HORN, attack=0.03, decay=2),
    "deny": lambda: notes("E3 C3", 0.11, 0.14, HORN, decay=1),
    "coin": lambda: notes("B5 F#6", 0.07, 0.3, BELL),
    "pickup": lambda: tone((480, 1100), 0.11, decay=1.5),
    "equip": lambda: mix(noise(900, 0.12, attack=0.03), at(0.07, tone(820, 0.18, METAL, 0.7))),

    "impact": lambda: mix(tone((170, 55), 0.22), noise((1100, 300), 0.13, 0.7)),
    "spear": lambda: mix(noise((900, 2400), 0.08, 0.5, attack=0.05, decay=1), at(0.06, tone((330, 140), 0.11, WOOD))),
    "bow": lambda: mix(tone((290, 210), 0.16, PLUCK), noise((2600, 1100), 0.2, 0.35, attack=0.02, focus=3)),
    "arrow_hit": lambda: mix(tone((420, 260), 0.12, WOOD, wobble=(45, 0.12)), noise(1900, 0.03, 0.6)),
    "swing": lambda: noise((450, 1700), 0.22, attack=0.1, decay=1.5, focus=2.5),
    "throw": lambda: mix(tone((110, 190), 0.14, WOOD), noise((1400, 400), 0.4, 0.7, attack=0.12, decay=2, focus=3)),
    "hurt": lambda: tone((340, 190), 0.17, HORN, decay=1.5),
    "fall": lambda: mix(tone((310, 110), 0.4, HORN, decay=1.5), at(0.3, tone((120, 50), 0.2))),
    "explosion": lambda: mix(noise((900, 70), 1.0, decay=2.5), tone((110, 32), 0.7, PURE, 0.8), crackle(9, 0.5, 1200, 0.15)),
    "trap": lambda: mix(tone(540, 0.2, METAL), noise(2000, 0.04), at(0.05, tone((200, 80), 0.15))),

    "roar": lambda: mix(tone((125, 68), 1.1, GROWL, attack=0.12, decay=0.9, wobble=(31, 0.16)), noise((700, 320), 1.1, 0.3, 0.15, 1, 2)),
    "growl": lambda: tone((78, 96), 0.5, GROWL, attack=0.08, decay=1, wobble=(24, 0.2)),
    "screech": lambda: tone((980, 620), 0.45, HORN, attack=0.04, decay=1.2, wobble=(38, 0.07)),
    "bite": lambda: mix(noise(600, 0.1, 0.5, attack=0.07, decay=0.5), at(0.09, mix(tone((520, 170), 0.08, WOOD), crackle(4, 0.05, 1700)))),
    "stomp": lambda: mix(tone((95, 36), 0.45), noise((320, 90), 0.35, 0.6)),
    "beast_fall": lambda: mix(tone((170, 48), 0.8, GROWL, attack=0.03, decay=1.3, wobble=(17, 0.1)), at(0.6, tone((90, 38), 0.3, gain=0.6))),
    "wings": lambda: loop(0.9, beat("xx", 0.45, noise((520, 170), 0.36, attack=0.12, decay=2, focus=1.5))),
    "gallop": lambda: loop(0.8, beat("xx..xx..", 0.1, mix(tone((115, 52), 0.14), noise(380, 0.08, 0.4)))),

    "chop": lambda: mix(tone((260, 190), 0.13, WOOD), noise(1400, 0.05, 0.8)),
    "mine": lambda: mix(tone(1350, 0.24, METAL), noise(2400, 0.03, 0.6), tone(210, 0.06, gain=0.4)),
    "harvest": lambda: mix(noise((1700, 2700), 0.2, attack=0.04, decay=2), at(0.1, tone((380, 700), 0.07, PURE, 0.4))),
    "tree_fall": lambda: mix(tone((150, 85), 0.6, GROWL, 0.6, 0.1, 0.7, (13, 0.25)), crackle(14, 0.7, 1300, 0.3), at(0.6, tone((105, 40), 0.35))),
    "crumble": lambda: mix(noise((600, 160), 0.45, 0.8), crackle(16, 0.35, 900)),
    "build": lambda: beat("x.x.xx", 0.1, mix(tone(390, 0.1, WOOD), noise(1800, 0.02, 0.5))),
    "unlock": lambda: mix(tone((120, 70), 0.3), at(0.1, notes("F4+C5 A4+F5 C5+A5", 0.14, 0.8, BELL, gain=0.6))),
    "chest": lambda: mix(tone((140, 260), 0.28, GROWL, 0.7, 0.05, 0.7, (22, 0.15)), at(0.26, notes("E5 G#5 B5 E6", 0.06, 0.5, BELL))),
    "locked": lambda: beat("xx.x", 0.07, mix(tone(470, 0.08, METAL), tone(160, 0.07, WOOD))),

    "heal": lambda: notes("F5 A5 C6 F6", 0.09, 0.55, PURE, attack=0.05, wobble=(7, 0.008)),
    "cast": lambda: mix(tone((330, 1320), 0.45, attack=0.1, decay=1.3, wobble=(16, 0.05)), noise((800, 2600), 0.45, 0.3, 0.2, 1.5, 5)),
    "portal": lambda: echo(tone((180, 900), 0.6, attack=0.25, decay=0.9, wobble=(11, 0.14)), 0.13, 0.45),
    "mystic": lambda: notes("D4+A4 E5 G#5 C#6", 0.15, 1.1, BELL, attack=0.12, decay=2, wobble=(6, 0.012)),
    "lightning": lambda: mix(tone((1500, 160), 0.28, GROWL, wobble=(95, 0.5)), crackle(12, 0.2, 2300, 0.5), noise(170, 0.55, 0.5, 0.05)),
    "freeze": lambda: mix(notes("B6 F#6 D6 A6", 0.04, 0.3, METAL), noise(2700, 0.4, 0.3, 0.04, focus=4)),
    "flame": lambda: mix(noise((250, 1000), 0.55, attack=0.09, decay=2), crackle(8, 0.4, 2100, 0.25)),
    "fire": lambda: loop(2, bed(220, 2, 0.45), crackle(26, 2, 1900)),
    "water": lambda: loop(2, bed(1000, 2), *(at(random.uniform(0, 2), tone((500 + 45 * i, 1300), 0.05, PURE, 0.25)) for i in range(12))),
    "hum": lambda: loop(2, notes("A2+E3+A3 A2+E3+B3", 1, 2, attack=1, decay=1, wobble=(4, 0.01))),
}
# fmt: on


def write(name):
    # Seeded by name, so that a new line changes no other file.
    random.seed(name)
    samples = SOUNDS[name]()
    scale = PEAK * 32767 / max(map(abs, samples))
    with wave.open(str(FOLDER / f"{name}.wav"), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(struct.pack(f"<{len(samples)}h", *(round(value * scale) for value in samples)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", metavar="NAME")
    names = parser.parse_args().names or SOUNDS
    for name in names:
        if name not in SOUNDS:
            parser.error(f"there is no sound {name}")
        write(name)


if __name__ == "__main__":
    main()
