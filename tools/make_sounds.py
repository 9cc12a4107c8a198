#!/usr/bin/env python3
"""Builds the game's placeholder sounds: one short effect per Clips value and a music
loop per game state, as 16-bit mono WAV files under assets/resources/Sounds/.

Run from the repository root: python3 tools/make_sounds.py
The output is committed; rerun after changing a recipe. Standard library only, and
deterministic (a seeded noise generator), so reruns give the same bytes."""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "resources", "Sounds")


def env(t, length, attack=0.005, release=0.05):
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, length, shape="sine", slide=0.0, vol=0.6, noise=0.0, seed=1):
    rnd = random.Random(seed)
    out = []
    phase = 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        f = freq + slide * t
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "saw":
            s = (phase / math.pi) % 2 - 1
        else:
            s = 0.0
        s = s * (1 - noise) + (rnd.random() * 2 - 1) * noise
        out.append(s * vol * env(t, length))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(length):
    return [0.0] * int(length * RATE)


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


# One recipe per Clips value (None has no sound).
EFFECTS = {
    "DoorOpen": lambda: tone(180, 0.45, "saw", slide=120, vol=0.35, noise=0.3),
    "DoorClose": lambda: seq(tone(220, 0.2, "saw", slide=-200, vol=0.35, noise=0.3), tone(70, 0.15, "sine", vol=0.8, noise=0.4)),
    "LockedDoor": lambda: seq(tone(90, 0.08, "square", vol=0.4, noise=0.5), silence(0.05), tone(90, 0.08, "square", vol=0.4, noise=0.5)),
    "Lock": lambda: seq(tone(1200, 0.04, "square", vol=0.3), silence(0.06), tone(800, 0.06, "square", vol=0.3)),
    "BoltLock": lambda: tone(300, 0.25, "saw", slide=-600, vol=0.4, noise=0.6, seed=2),
    "Gate": lambda: tone(110, 0.9, "saw", slide=40, vol=0.3, noise=0.4, seed=3),
    "Drawer": lambda: tone(400, 0.35, "sine", slide=-300, vol=0.2, noise=0.7, seed=4),
    "BlasterCharge": lambda: tone(200, 0.8, "square", slide=900, vol=0.25),
    "BlasterShot": lambda: tone(1400, 0.25, "square", slide=-4500, vol=0.35),
    "ShockerShot": lambda: tone(60, 0.4, "square", vol=0.3, noise=0.6, seed=5),
    "CameraRed": lambda: seq(tone(880, 0.15, "square", vol=0.3), tone(660, 0.15, "square", vol=0.3)),
    "CameraYellow": lambda: tone(660, 0.2, "sine", vol=0.4),
    "Button": lambda: tone(1000, 0.05, "sine", vol=0.5),
    "AlienLock": lambda: mix(tone(523, 0.6, "sine", slide=200, vol=0.3), tone(784, 0.6, "sine", slide=-150, vol=0.2)),
    "ElectricFieldOff": lambda: tone(120, 0.7, "saw", slide=-150, vol=0.35, noise=0.2, seed=6),
    "OpenWater": lambda: tone(0, 1.2, "none", vol=0.4, noise=1.0, seed=7),
    "OpenPipeGate": lambda: tone(90, 0.8, "saw", slide=60, vol=0.3, noise=0.5, seed=8),
    "PortalStart": lambda: mix(tone(200, 1.2, "sine", slide=600, vol=0.3), tone(300, 1.2, "sine", slide=900, vol=0.2)),
    "Leverarm": lambda: seq(tone(500, 0.06, "square", vol=0.3, noise=0.3), tone(250, 0.12, "saw", vol=0.3, noise=0.3)),
}

# Music loops by game state (menu, day, night, house at night, basement) and the chase.
NOTE = {n: 440 * 2 ** ((i - 9) / 12) for i, n in enumerate("C C# D D# E F F# G G# A A# B".split())}


def melody(notes, beat, shape, vol, bass=None):
    parts = []
    for n in notes:
        if n == "-":
            parts.append(silence(beat))
        else:
            name, octave = n[:-1], int(n[-1])
            parts.append(tone(NOTE[name] * 2 ** (octave - 4), beat, shape, vol=vol))
    line = seq(*parts)
    if bass:
        b = seq(*[tone(NOTE[n[:-1]] * 2 ** (int(n[-1]) - 4), beat * 4, "sine", vol=vol * 0.8) for n in bass])
        line = mix(line, b)
    return line


MUSIC = {
    "Menu": lambda: melody("C4 E4 G4 E4 A4 G4 E4 D4 C4 E4 G4 C5 B4 G4 E4 -".split(), 0.375, "sine", 0.25, "C3 A2 F2 G2".split()),
    "Day": lambda: melody("G4 A4 B4 D5 B4 A4 G4 E4 G4 A4 B4 G4 A4 - D4 -".split(), 0.3, "square", 0.12, "G2 E2 C3 D3".split()),
    "Night": lambda: melody("A3 - C4 - E4 - D4 C4 A3 - G3 - A3 - - -".split(), 0.5, "sine", 0.2, "A2 F2 D2 E2".split()),
    "HouseNight": lambda: melody("E3 - F3 - E3 - D#3 - E3 - G3 - F#3 - - -".split(), 0.5, "saw", 0.1, "E2 E2 D#2 E2".split()),
    "Basement": lambda: melody("D3 - - D#3 D3 - - - C3 - - C#3 C3 - - -".split(), 0.45, "saw", 0.12, "D2 D2 C2 C2".split()),
    "Chase": lambda: melody("E4 E4 G4 E4 A4 G4 E4 D4 E4 E4 G4 E4 B4 A4 G4 F#4".split(), 0.18, "square", 0.12, "E2 C2 D2 B1".split()),
}

# The player's body: footsteps (a soft thud of filtered noise, a little different each),
# the jump and the landing.
def thud(seed, pitch):
    return mix(tone(pitch, 0.09, "sine", slide=-300, vol=0.5), tone(0, 0.06, "none", vol=0.25, noise=1.0, seed=seed))


PLAYER = {
    "Player/Footstep1": lambda: thud(11, 120),
    "Player/Footstep2": lambda: thud(12, 135),
    "Player/Footstep3": lambda: thud(13, 110),
    "Player/Footstep4": lambda: thud(14, 128),
    "Player/Jump": lambda: tone(0, 0.12, "none", vol=0.2, noise=1.0, seed=15),
    "Player/Land": lambda: mix(tone(90, 0.16, "sine", slide=-200, vol=0.7), tone(0, 0.1, "none", vol=0.35, noise=1.0, seed=16)),
}

# The enemies: footsteps by surface and gait, the neighbour's voice and his skid at a door;
# and the world's own sounds that are no Clips value (a pane breaking, a lock's sparks).
def decay(samples, seconds):
    """Fades `samples` out exponentially (a knock, a click): down to 1/e after `seconds`."""
    return [s * math.exp(-i / (seconds * RATE)) for i, s in enumerate(samples)]


def hush(samples, smooth):
    """A one-pole low-pass: `smooth` near 1 keeps only the low rumble (grass, cloth)."""
    out, y = [], 0.0
    for s in samples:
        y = y * smooth + s * (1 - smooth)
        out.append(y)
    return out


def noise(length, vol, seed):
    return tone(0, length, "none", vol=vol, noise=1.0, seed=seed)


def step(surface, run, seed):
    """One footstep: a run is louder and sharper than a walk."""
    loud = 1.5 if run else 1.0
    if surface == "Wood":  # a hollow knock of the boards
        s = mix(decay(tone(150 + seed % 3 * 12, 0.14, "sine", slide=-250, vol=0.42 * loud), 0.04),
                decay(hush(noise(0.08, 0.4 * loud, seed), 0.6), 0.02))
    elif surface == "Grass":  # a soft swish, no knock
        s = decay(hush(noise(0.18 if run else 0.22, 0.9 * loud, seed), 0.85), 0.06)
    elif surface == "Tiles":  # a hard click with a ring
        s = mix(decay(tone(1900 + seed % 3 * 90, 0.08, "sine", vol=0.25 * loud), 0.012),
                decay(noise(0.05, 0.45 * loud, seed), 0.008), decay(tone(220, 0.06, "sine", vol=0.3 * loud), 0.02))
    else:  # stone: a dull scuff
        s = mix(decay(hush(noise(0.1, 0.55 * loud, seed), 0.4), 0.025),
                decay(tone(95, 0.1, "sine", slide=-120, vol=0.35 * loud), 0.03))
    return s


def laugh():
    parts = []
    for i, f in enumerate((210, 195, 180, 165)):
        parts += [mix(tone(f, 0.13, "saw", vol=0.3, noise=0.15, seed=40 + i), tone(f * 2.5, 0.13, "sine", vol=0.1)),
                  silence(0.07)]
    return seq(*parts)


WORLD = {"Steps/%s%s%d" % (surface, "Run" if run else "Walk", n):
           (lambda surface=surface, run=run, n=n: step(surface, run, 20 + n + (4 if run else 0)))
           for surface in ("Wood", "Grass", "Stone", "Tiles") for run in (False, True) for n in (1, 2)}
WORLD.update({
    "Neighbor/Shout": lambda: mix(tone(230, 0.45, "saw", slide=160, vol=0.3, noise=0.1, seed=31),
                                  tone(575, 0.45, "sine", slide=400, vol=0.15)),
    "Neighbor/Laugh": laugh,
    "Neighbor/Skid": lambda: mix(tone(950, 0.35, "sine", slide=-1100, vol=0.2), hush(noise(0.35, 0.5, 32), 0.5)),
    # An electronic lock shot open: a crackle of sparks.
    "Sparks": lambda: mix(*[seq(silence(0.05 * k), decay(noise(0.08, 0.6, 50 + k), 0.015)) for k in range(7)],
                          decay(tone(120, 0.4, "square", vol=0.15, noise=0.3, seed=57), 0.15)),
    "GlassBreak": lambda: mix(decay(noise(0.6, 0.8, 33), 0.08),
                              *[seq(silence(0.04 * k), decay(tone(2600 + 450 * k, 0.2, "sine", vol=0.25), 0.05))
                                for k in range(1, 7)]),
})

if __name__ == "__main__":
    for name, make in EFFECTS.items():
        write(name, make())
    for name, make in PLAYER.items():
        write(name, make())
    for name, make in WORLD.items():
        write(name, make())
    for name, make in MUSIC.items():
        write("Music/" + name, make())
    print("wrote %d effects, %d enemy and world sounds and %d music loops to %s"
          % (len(EFFECTS), len(WORLD), len(MUSIC), os.path.normpath(OUT)))
