"""A small synthesiser for the music loops and effects, encoded with sox.

Songs are step patterns played by a few voices into a circular buffer, so
notes that ring past the end come back in at the start and the loop has no
seam. Noise comes from seeded generators; sox runs with -R. Same recipe,
same bytes.
"""
import array
import math
import random
import subprocess
import tempfile
import wave
from pathlib import Path

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class SoundError(Exception):
    pass


def note_frequency(name):
    """'A4' -> 440.0; sharps as 'F#3', flats as 'Bb2'."""
    pitch = NOTE_NAMES.get(name[0])
    if pitch is None:
        raise SoundError(f"bad note {name!r}")
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError as err:
        raise SoundError(f"bad note {name!r}") from err
    return 440.0 * 2 ** ((pitch + 12 * (octave + 1) - 69) / 12)


def envelope(t, length, attack, release):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def voice_samples(voice, frequency, seconds, rate, rng):
    """Samples of one note; the voice decides its own tail."""
    count = int(seconds * rate)
    out = [0.0] * count
    tau = 2 * math.pi
    if voice == "pluck":
        for i in range(count):
            t = i / rate
            w = tau * frequency * t
            out[i] = (math.sin(w) + 0.45 * math.sin(2 * w) + 0.2 * math.sin(3 * w)) \
                * math.exp(-t * 5.0) * min(1.0, t * 400)
    elif voice == "bell":
        for i in range(count):
            t = i / rate
            w = tau * frequency * t
            out[i] = (math.sin(w) + 0.35 * math.sin(2.76 * w) + 0.15 * math.sin(5.4 * w)) \
                * math.exp(-t * 4.0) * min(1.0, t * 600)
    elif voice == "lead":
        for i in range(count):
            t = i / rate
            w = tau * frequency * t + 0.04 * math.sin(tau * 5.5 * t)
            out[i] = (math.sin(w) + math.sin(3 * w) / 3 + math.sin(5 * w) / 6) \
                * envelope(t, seconds, 0.01, 0.05) * (0.75 + 0.25 * math.exp(-t * 3))
    elif voice == "bass":
        for i in range(count):
            t = i / rate
            w = tau * frequency * t
            out[i] = (math.sin(w) + math.sin(3 * w) / 9 + 0.3 * math.sin(2 * w)) \
                * envelope(t, seconds, 0.005, 0.04) * (0.6 + 0.4 * math.exp(-t * 6))
    elif voice == "pad":
        for i in range(count):
            t = i / rate
            w = tau * frequency * t
            out[i] = (math.sin(w) + 0.6 * math.sin(w * 1.005) + 0.3 * math.sin(2 * w)) \
                * envelope(t, seconds, min(0.3, seconds / 3), min(0.4, seconds / 3)) * 0.5
    elif voice == "kick":
        phase = 0.0
        for i in range(count):
            t = i / rate
            phase += tau * (45 + 90 * math.exp(-t * 30)) / rate
            out[i] = math.sin(phase) * math.exp(-t * 9)
    elif voice in ("hat", "snare"):
        decay = 40.0 if voice == "hat" else 14.0
        previous = 0.0
        for i in range(count):
            t = i / rate
            noise = rng.uniform(-1.0, 1.0)
            shaped = noise - previous if voice == "hat" else noise
            previous = noise
            tone = math.sin(tau * 185 * t) * 0.5 if voice == "snare" else 0.0
            out[i] = (shaped * 0.6 + tone) * math.exp(-t * decay)
    else:
        raise SoundError(f"unknown voice {voice!r}")
    return out


def tokens(pattern):
    return [tok for tok in pattern.replace("|", " ").split()]


def render_song(recipe, rate):
    step = rate * 60 / (recipe["bpm"] * recipe["steps_per_beat"])
    if step != int(step):
        raise SoundError("tempo must give a whole number of samples per step")
    step = int(step)
    total_steps = recipe["bars"] * recipe["beats_per_bar"] * recipe["steps_per_beat"]
    length = total_steps * step
    mix = [0.0] * length
    rng = random.Random(recipe.get("seed", 1))
    for track in recipe["tracks"]:
        cells = tokens(track["pattern"])
        if total_steps % len(cells):
            raise SoundError(f"pattern of {len(cells)} steps does not divide {total_steps}")
        cells = cells * (total_steps // len(cells))
        tail = track.get("tail", 0.0)
        for index, cell in enumerate(cells):
            if cell in (".", "-"):
                continue
            held = 1
            while index + held < total_steps and cells[index + held] == "-":
                held += 1
            seconds = held * step / rate + tail
            for name in cell.split("+"):
                frequency = note_frequency(name) if track["voice"] not in ("kick", "hat", "snare") else 0
                samples = voice_samples(track["voice"], frequency, seconds, rate, rng)
                start = index * step
                gain = track["volume"]
                for i, value in enumerate(samples):
                    mix[(start + i) % length] += value * gain
    return mix


def render_effect(recipe, rate):
    rng = random.Random(recipe.get("seed", 1))
    length = int(recipe["seconds"] * rate)
    mix = [0.0] * length
    for part in recipe["parts"]:
        start = int(part["at"] * rate)
        if "sweep" in part:
            begin, end = part["sweep"]
            phase = 0.0
            count = int(part["seconds"] * rate)
            for i in range(count):
                t = i / rate
                f = begin + (end - begin) * t / part["seconds"]
                phase += 2 * math.pi * f / rate
                value = (math.sin(phase) + 0.3 * math.sin(3 * phase)) \
                    * math.exp(-t * part.get("decay", 10)) * min(1.0, t * 800)
                if start + i < length:
                    mix[start + i] += value * part["volume"]
            continue
        frequency = note_frequency(part["note"]) if "note" in part else 0
        samples = voice_samples(part["voice"], frequency, part["seconds"], rate, rng)
        for i, value in enumerate(samples):
            if start + i < length:
                mix[start + i] += value * part["volume"]
    fade = int(0.004 * rate)
    for i in range(min(fade, length)):
        mix[length - 1 - i] *= i / fade
    return mix


def write_wav(path, samples, rate):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.89 / peak) * 32767
    data = array.array("h", (int(round(s * scale)) for s in samples))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(data.tobytes())


def encode(wav, target, quality):
    result = subprocess.run(["sox", "-R", str(wav), "-C", str(quality), str(target)],
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise SoundError(f"sox failed on {target.name}: {result.stderr.strip()}")


def bake_sounds(recipes, out):
    rate = recipes["rate"]
    folder = out / "Sounds"
    folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="bake-sound-") as tmp:
        for name, recipe in recipes["sounds"].items():
            if "tracks" in recipe:
                samples = render_song(recipe, rate)
            else:
                samples = render_effect(recipe, rate)
            wav = Path(tmp) / (Path(name).stem + ".wav")
            write_wav(wav, samples, rate)
            encode(wav, folder / name, recipes["quality"])
