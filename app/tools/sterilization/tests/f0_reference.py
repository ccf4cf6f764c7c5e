#!/usr/bin/python3
"""Reference values of the sterilization report, computed apart from the
program: the time of a chart pixel and the F0 of a series of samples.

  pixel X N START END INTERVAL        -> the pixel's time
  f0 TD Z INTERVAL START END WIDTH FILE
       FILE holds "time value" lines, one per sample that can be read;
       a time missing from it cannot be read     -> F0, "%.10f"
"""
import struct
import sys


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def pixel_time(x, n, start, end, interval):
    if n <= 0 or interval <= 0:
        return start
    if x == n - 1:
        x = n
    ratio = f32(f32(x) / f32(n))
    steps = int(ratio * (end - start + 1) / interval)
    return max(start, min(start + steps * interval, end))


def f0(td, z, interval, start, end, width, samples):
    # Every sample from one interval before the start up to, not including,
    # the time of the chart's last pixel.
    last = pixel_time(width - 1, width, start, end, interval)
    total = 0.0
    t = start - interval
    while t < last:
        if t in samples:
            total += 10 ** ((samples[t] - td) / z) * interval / 60
        t += interval
    return total


def main(args):
    if args[0] == 'pixel':
        x, n, start, end, interval = (int(a) for a in args[1:6])
        print(pixel_time(x, n, start, end, interval))
    elif args[0] == 'f0':
        td, z = float(args[1]), float(args[2])
        interval, start, end, width = (int(a) for a in args[3:7])
        samples = {}
        with open(args[7]) as f:
            for line in f:
                t, v = line.split()
                samples[int(t)] = float(v)
        print('%.10f' % f0(td, z, interval, start, end, width, samples))


main(sys.argv[1:])
