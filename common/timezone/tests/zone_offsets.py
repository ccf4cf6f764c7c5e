# The reference offsets for the time-zone tests, from Python's zoneinfo.
# Arguments: zone, first UTC second, end (exclusive), step. Prints one line per
# instant t: t, the offset at t in minutes, and the offset in minutes at the
# instant whose count equals t's local time (t + offset).
import sys
from datetime import datetime
from zoneinfo import ZoneInfo

zone = ZoneInfo(sys.argv[1])
first, end, step = (int(a) for a in sys.argv[2:5])


def offset_minutes(t):
    return int(datetime.fromtimestamp(t, zone).utcoffset().total_seconds()) // 60


for t in range(first, end, step):
    offset = offset_minutes(t)
    print(t, offset, offset_minutes(t + 60 * offset))
