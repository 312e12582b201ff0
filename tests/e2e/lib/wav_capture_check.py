#!/usr/bin/env python3
"""Checks a WAV capture of `plot x;FUNCTION;-10,10` with the vertical range
y_min to y_max: Python's wave module reads it as 2 s of 44.1 kHz 16-bit
stereo; in each 50 ms window where the curve lies inside the frame, the
tone's pitch (the centroid of its spectrum, by FFT) lies within 2 % of
220 * 4 ** ((y - y_min) / (y_max - y_min)) for the curve's y at the
window's middle; the left channel is the louder on the left, the right one
on the right; where the curve leaves the frame, the sound is silent.

Arguments: FILE FUNCTION Y_MIN Y_MAX, FUNCTION a Python expression in x
(numpy's names). Prints what failed; exit status 1 when anything did.
"""
import sys
import wave

import numpy

path, function, y_min, y_max = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
failed = []


def check(name, passed, detail=""):
    if not passed:
        failed.append(name + (": " + detail if detail else ""))


with wave.open(path) as sound:
    check("44.1 kHz, 16-bit, stereo",
          (sound.getframerate(), sound.getsampwidth(), sound.getnchannels()) == (44100, 2, 2))
    check("2 s", sound.getnframes() == 88200, str(sound.getnframes()))
    frames = numpy.frombuffer(sound.readframes(sound.getnframes()), dtype="<i2").reshape(-1, 2)

rate = 44100
window = int(0.05 * rate)


def curve(x):
    with numpy.errstate(all="ignore"):
        return eval(function, {"x": x, **{n: getattr(numpy, n) for n in dir(numpy)}})


measured = 0
for start in range(0, len(frames) - window + 1, window):
    middle = start + window / 2
    xs = -10 + 20 * numpy.arange(start, start + window) / (len(frames) - 1)
    ys = curve(xs)
    part = frames[start:start + window].astype(float)
    inside = numpy.isfinite(ys) & (ys >= y_min) & (ys <= y_max)
    if not inside.any():
        check(f"silent at {start / rate:.2f} s", numpy.abs(part).max() == 0,
              f"peak {numpy.abs(part).max()}")
        continue
    if not inside.all():
        continue  # a fade in or out
    y = curve(numpy.array([-10 + 20 * middle / (len(frames) - 1)]))[0]
    expected = 220 * 4 ** ((y - y_min) / (y_max - y_min))
    mono = part.sum(axis=1) * numpy.hanning(window)
    power = numpy.abs(numpy.fft.rfft(mono, 8 * window)) ** 2
    frequencies = numpy.fft.rfftfreq(8 * window, 1 / rate)
    band = (frequencies > 150) & (frequencies < 1000)
    pitch = (frequencies[band] * power[band]).sum() / power[band].sum()
    measured += 1
    check(f"pitch at {start / rate:.2f} s", abs(pitch - expected) <= 0.02 * expected,
          f"{pitch:.1f} Hz for {expected:.1f} Hz")
    left, right = numpy.abs(part).mean(axis=0)
    x = -10 + 20 * middle / (len(frames) - 1)
    if abs(x) > 2:
        check(f"place at {start / rate:.2f} s", (left > right) == (x < 0), f"{left:.0f} {right:.0f}")
check("pitches measured", measured >= 10, str(measured))
print("\n".join(failed))
sys.exit(1 if failed else 0)
