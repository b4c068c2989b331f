"""Synthesised sound: soft piano and pad music loops (seamless: every note's tail wraps round to the start)
and short effects, mono 22.05 kHz. Loops are written as Ogg Vorbis when oggenc is present, else WAV."""

import math
import os
import shutil
import subprocess
import tempfile
import wave
from functools import partial

import numpy as np

Rate = 22050


def writeWav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = np.clip(samples, -1.0, 1.0)
    pcm = (data * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(Rate)
        w.writeframes(pcm.tobytes())


def oggAvailable():
    return shutil.which("oggenc") is not None


def writeOgg(path, samples, quality=2):
    """Encodes with oggenc; a fixed stream serial keeps the file identical from run to run."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "loop.wav")
        writeWav(wav, samples)
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "--serial", "1", "-o", path, wav], check=True)


def normalise(x, peak=0.8):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def timeAxis(seconds):
    return np.arange(int(seconds * Rate)) / Rate


def noise(seconds, seed):
    return np.random.default_rng(seed).standard_normal(int(seconds * Rate))


def bandpass(x, low, high, soft=0.15):
    """Frequency-domain band pass with soft edges (fractions of the band edges)."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / Rate)
    gain = np.ones_like(f)
    if low > 0:
        gain *= 1 / (1 + np.exp(-(f - low) / max(1.0, low * soft)))
    if high < Rate / 2:
        gain *= 1 / (1 + np.exp((f - high) / max(1.0, high * soft)))
    return np.fft.irfft(spectrum * gain, len(x))


def midiToHz(n):
    return 440.0 * 2 ** ((n - 69) / 12)


# ----- instruments (return a note's samples)

def piano(freq, seconds, velocity=0.7):
    t = timeAxis(seconds)
    out = np.zeros_like(t)
    for k in range(1, 8):
        fk = freq * k * (1 + 0.0004 * k * k)
        if fk > Rate / 2 - 500:
            break
        decay = 1.0 + 0.9 * k + freq / 600
        out += (1.0 / k ** 1.4) * np.exp(-t * decay) * np.sin(2 * math.pi * fk * t)
    attack = np.clip(t / 0.006, 0, 1)
    release = np.clip((seconds - t) / 0.08, 0, 1)
    hammer = bandpass(noise(seconds, int(freq)), 800, 4000) * np.exp(-t * 60) * 0.05
    return (out * attack * release + hammer) * velocity


def pad(freq, seconds, velocity=0.4):
    t = timeAxis(seconds)
    out = np.zeros_like(t)
    for detune, amp in ((0.997, 0.5), (1.0, 0.7), (1.003, 0.5), (2.0, 0.18), (3.0, 0.06)):
        phase = detune * 17.0
        out += amp * np.sin(2 * math.pi * freq * detune * t + phase)
    env = np.clip(t / 1.2, 0, 1) * np.clip((seconds - t) / 1.5, 0, 1)
    wobble = 1 + 0.15 * np.sin(2 * math.pi * 0.3 * t)
    return out * env * wobble * velocity


def bell(freq, seconds, velocity=0.5):
    t = timeAxis(seconds)
    out = np.zeros_like(t)
    for ratio, amp, decay in ((1.0, 1.0, 1.2), (2.76, 0.5, 2.4), (5.4, 0.25, 4.0), (8.93, 0.12, 6.0)):
        if freq * ratio < Rate / 2 - 500:
            out += amp * np.exp(-t * decay) * np.sin(2 * math.pi * freq * ratio * t)
    return out * np.clip(t / 0.003, 0, 1) * velocity


class Loop:
    """A seamless loop: notes added past the end wrap round to the beginning."""

    def __init__(self, seconds):
        self.length = int(seconds * Rate)
        self.buffer = np.zeros(self.length)

    def add(self, start, samples):
        i0 = int(start * Rate) % self.length
        n = len(samples)
        pos = 0
        while pos < n:
            take = min(n - pos, self.length - i0)
            self.buffer[i0:i0 + take] += samples[pos:pos + take]
            pos += take
            i0 = 0

    def result(self, peak=0.7):
        return normalise(self.buffer, peak)


def chordNotes(root, kind):
    shapes = {"maj7": [0, 4, 7, 11], "m7": [0, 3, 7, 10], "7sus": [0, 5, 7, 10], "maj": [0, 4, 7], "m": [0, 3, 7],
              "add9": [0, 4, 7, 14], "m9": [0, 3, 7, 14]}
    return [root + i for i in shapes[kind]]


def rainyEvening():
    """72 BPM, eight bars in F: broken piano chords, a quiet melody, a pad beneath."""
    beat = 60 / 72
    bars = [(53, "maj7"), (57, "m7"), (50, "m7"), (58, "maj7"), (55, "m7"), (48, "7sus"), (53, "maj7"), (48, "maj")]
    loop = Loop(len(bars) * 4 * beat)
    melody = [(0, 72, 2), (2, 69, 1), (3, 67, 1), (4, 69, 3), (7, 72, 1), (8, 74, 2), (10, 72, 2), (12, 70, 4),
              (16, 70, 2), (18, 69, 1), (19, 67, 1), (20, 67, 3), (23, 65, 1), (24, 69, 2), (26, 67, 2), (28, 65, 4)]
    for b, (root, kind) in enumerate(bars):
        notes = chordNotes(root, kind)
        t0 = b * 4 * beat
        loop.add(t0, piano(midiToHz(root - 12), 4 * beat * 1.6, 0.45))
        pattern = [notes[0], notes[1], notes[2], notes[-1], notes[2], notes[1], notes[2], notes[-1]]
        for i, n in enumerate(pattern):
            loop.add(t0 + i * beat / 2, piano(midiToHz(n + 12), beat * 2.5, 0.22 + 0.05 * (i % 4 == 0)))
        for n in notes[:3]:
            loop.add(t0, pad(midiToHz(n), 4 * beat + 1.0, 0.05))
    for start, n, length in melody:
        loop.add(start * beat, piano(midiToHz(n + 12), length * beat + 1.2, 0.42))
    return loop.result()


def titleTheme():
    """80 BPM, eight bars in D: a warmer, rising melody over piano and pad."""
    beat = 60 / 80
    bars = [(50, "maj7"), (47, "m7"), (55, "maj7"), (45, "7sus"), (50, "maj7"), (54, "m7"), (55, "maj7"), (57, "maj")]
    loop = Loop(len(bars) * 4 * beat)
    melody = [(0, 69, 1.5), (1.5, 71, 0.5), (2, 73, 2), (4, 74, 1.5), (5.5, 73, 0.5), (6, 71, 2), (8, 69, 1),
              (9, 71, 1), (10, 74, 2), (12, 76, 3), (15, 74, 1), (16, 73, 1.5), (17.5, 71, 0.5), (18, 69, 2),
              (20, 71, 1), (21, 73, 1), (22, 74, 2), (24, 78, 2), (26, 76, 2), (28, 73, 4)]
    for b, (root, kind) in enumerate(bars):
        notes = chordNotes(root, kind)
        t0 = b * 4 * beat
        loop.add(t0, piano(midiToHz(root - 12), 4 * beat * 1.5, 0.5))
        loop.add(t0 + 2 * beat, piano(midiToHz(root - 5), 2 * beat * 1.5, 0.3))
        for i in range(4):
            for n in notes[1:]:
                loop.add(t0 + i * beat + 0.01 * (n % 3), piano(midiToHz(n + 12), beat * 1.2, 0.12))
        for n in notes:
            loop.add(t0, pad(midiToHz(n), 4 * beat + 1.2, 0.05))
    for start, n, length in melody:
        loop.add(start * beat, piano(midiToHz(n + 12), length * beat + 1.0, 0.45))
    return loop.result()


def memoryPad():
    """60 BPM, six bars: slow pad chords in A minor with music-box bells drifting above."""
    beat = 1.0
    bars = [(57, "m9"), (53, "maj7"), (48, "add9"), (55, "maj"), (53, "maj7"), (52, "m7")]
    loop = Loop(len(bars) * 4 * beat)
    for b, (root, kind) in enumerate(bars):
        t0 = b * 4 * beat
        for n in chordNotes(root, kind):
            loop.add(t0, pad(midiToHz(n), 4 * beat + 2.0, 0.09))
        loop.add(t0, pad(midiToHz(root - 12), 4 * beat + 2.0, 0.1))
    bells = [(0.5, 81), (2, 76), (3.5, 79), (6, 77), (9, 76), (10.5, 72), (13, 74), (14.5, 79), (17, 77), (20, 76),
             (21.5, 72), (23, 71)]
    for start, n in bells:
        loop.add(start * beat, bell(midiToHz(n), 3.0, 0.25))
    return loop.result(0.6)


def tensionLow():
    """60 BPM, sixteen seconds: a low drone, a slow heartbeat and a faint high shimmer."""
    loop = Loop(16.0)
    t = timeAxis(16.0)
    # Every partial completes a whole number of cycles in the sixteen seconds, so the loop joins cleanly.
    drone = (np.sin(2 * math.pi * 55 * t) + 0.5 * np.sin(2 * math.pi * (887 / 16) * t + 1)
             + 0.2 * np.sin(2 * math.pi * (1318 / 16) * t)) * (0.6 + 0.4 * np.sin(2 * math.pi * t / 8.0))
    loop.add(0, drone * 0.25)
    for k in range(16):
        for offset, amp in ((0.0, 1.0), (0.28, 0.7)):
            tt = timeAxis(0.35)
            thump = np.sin(2 * math.pi * (50 - 30 * tt) * tt) * np.exp(-tt * 14) * amp
            loop.add(k + offset, thump * 0.6)
    shimmer = bandpass(noise(16.0, 9), 3000, 6000) * 0.015 * (0.5 + 0.5 * np.sin(2 * math.pi * t / 16.0))
    loop.add(0, shimmer)
    return loop.result(0.6)


# ----- effects

def brake():
    """A tyre screech: a wavering high tone over filtered hiss, rising then dying away."""
    seconds = 1.7
    t = timeAxis(seconds)
    env = np.clip(t / 0.08, 0, 1) * np.clip((seconds - t) / 0.6, 0, 1)
    sweep = 2600 + 500 * np.sin(2 * math.pi * 0.6 * t) - 300 * t
    wobble = 40 * np.sin(2 * math.pi * 23 * t)
    phase = 2 * math.pi * np.cumsum(sweep + wobble) / Rate
    tone = np.sin(phase) + 0.4 * np.sin(2 * phase + 0.5) + 0.15 * np.sin(3 * phase)
    hiss = bandpass(noise(seconds, 1), 1500, 6000)
    return normalise((tone * 0.7 + hiss * 0.25) * env, 0.7)


def impact():
    """A dull, heavy hit: a falling low thump with a short crunch."""
    seconds = 1.3
    t = timeAxis(seconds)
    thump = np.sin(2 * math.pi * np.cumsum(70 * np.exp(-t * 3) + 30) / Rate) * np.exp(-t * 5)
    body = bandpass(noise(seconds, 2), 40, 400) * np.exp(-t * 9)
    crunch = bandpass(noise(seconds, 3), 900, 4500) * np.exp(-t * 22) * 0.5
    return normalise(thump + body * 0.8 + crunch, 0.9)


def tinnitus():
    """A thin, high ringing that swells and slowly fades."""
    seconds = 3.2
    t = timeAxis(seconds)
    env = np.clip(t / 0.4, 0, 1) * np.clip((seconds - t) / 2.2, 0, 1) ** 1.5
    tone = np.sin(2 * math.pi * 6200 * t) + 0.6 * np.sin(2 * math.pi * 6213 * t)
    return tone * env * 0.22


def pageTurn():
    """Paper: two quick swishes of filtered noise and a soft flap."""
    seconds = 0.75
    t = timeAxis(seconds)
    swish = bandpass(noise(seconds, 4), 1200, 7000)
    env = np.exp(-((t - 0.12) / 0.07) ** 2) + 0.8 * np.exp(-((t - 0.36) / 0.1) ** 2)
    flap = bandpass(noise(seconds, 5), 150, 900) * np.exp(-((t - 0.5) / 0.03) ** 2)
    crackle = bandpass(noise(seconds, 6), 3000, 9000) * (np.random.default_rng(7).random(len(t)) > 0.985) * 2
    return normalise(swish * env + flap * 0.6 + crackle * env * 0.5, 0.6)


def schoolBell():
    """The school chime: four bell notes."""
    seconds = 3.4
    out = np.zeros(int(seconds * Rate))
    for i, n in enumerate((76, 72, 74, 67)):
        note = bell(midiToHz(n), seconds - i * 0.55, 0.6)
        start = int(i * 0.55 * Rate)
        out[start:start + len(note)] += note[:len(out) - start]
    return normalise(out, 0.6)


def doorSlide():
    """A sliding classroom door: a rolling rumble and a wooden clack at the end."""
    seconds = 1.3
    t = timeAxis(seconds)
    rumble = bandpass(noise(seconds, 8), 60, 700) * np.clip(t / 0.1, 0, 1) * np.clip((1.0 - t) / 0.2, 0, 1)
    rattle = bandpass(noise(seconds, 9), 1000, 3000) * (0.5 + 0.5 * np.sin(2 * math.pi * 14 * t)) * 0.2 * (t < 1.0)
    clackT = np.clip(t - 1.0, 0, None)
    clack = bandpass(noise(seconds, 10), 300, 2500) * np.exp(-clackT * 40) * (t >= 1.0) * 2.5
    return normalise(rumble + rattle + clack, 0.7)


Music = {
    "rainy_evening": rainyEvening,
    "title_theme": titleTheme,
    "memory_pad": memoryPad,
    "tension_low": tensionLow,
}

def finished(effect):
    """The effect with a 2 ms fade in and a 25 ms fade out, so it never starts or stops with a click."""
    x = effect().copy()
    n_in, n_out = int(0.002 * Rate), int(0.025 * Rate)
    x[:n_in] *= np.linspace(0, 1, n_in)
    x[-n_out:] *= np.linspace(1, 0, n_out)
    return x


Effects = {
    "brake": partial(finished, brake),
    "impact": partial(finished, impact),
    "tinnitus": partial(finished, tinnitus),
    "page_turn": partial(finished, pageTurn),
    "school_bell": partial(finished, schoolBell),
    "door_slide": partial(finished, doorSlide),
}
