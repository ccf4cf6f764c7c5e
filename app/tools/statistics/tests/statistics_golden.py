# Reference statistics of sampled series, written from the published formulas
# without the program's code. Reads a JSON object from the file named by the
# first argument:
#   {"interval": s, "lower": x, "upper": x, "low": x, "high": x,
#    "channels": [[v or null, ...], ...]}
# (null: a sample that cannot be read, left out of everything) and prints one
# line per channel: samples maximum minimum mean mkt below above pulses, the
# numbers as repr shows them ("None" where a channel has no sample).
import json
import math
import struct
import sys

# The kelvin offset in single precision, as the reports compute it.
KELVIN = struct.unpack("f", struct.pack("f", 273.15))[0]


def pulses(values, low, high):
    count, armed, prev = 0, False, None
    for v in values:
        if prev is None:
            prev = v
        if v >= high and prev <= low:
            armed = True
        if v <= low and prev >= high and armed:
            count += 1
            armed = False
        prev = v
    return count


def stats(samples, request):
    values = [v for v in samples if v is not None]
    n = len(values)
    if n == 0:
        return [0, None, None, None, None, 0, 0, 0]
    kinetic = sum(math.exp(-10000.0 / (v + KELVIN)) for v in values)
    mkt = -10000.0 / math.log(kinetic / n) - KELVIN
    below = request["interval"] * sum(1 for v in values if v < request["lower"])
    above = request["interval"] * sum(1 for v in values if v > request["upper"])
    return [n, max(values), min(values), sum(values) / n, mkt, below, above,
            pulses(values, request["low"], request["high"])]


request = json.load(open(sys.argv[1]))
for series in request["channels"]:
    print(" ".join(repr(x) for x in stats(series, request)))
