#!/usr/bin/python3
"""The accumulation report tables worked out by hand from their rules, with
Python's own time-zone data, to check the program's tables against.

  accumulation_reference.py ZONE TYPE HOUR DECIMALS CHANNELS JUQ START END [OFF...]

START and END are UTC seconds; OFF are channels left out. Prints the captions
and then every row, one line each, cells joined by a tab.

Each reading is placed by the time the local clock shows: column k of a report
day holds the reading at that day's wall-clock time of hour, shift or day k;
a wall time the clock never shows leaves its cell empty, one it shows twice
takes the first moment. The readings are the made-up ones of reading() below;
the test's reader makes the same.
"""
import sys
from datetime import date, datetime, timedelta, timezone
from zoneinfo import ZoneInfo


def reading(channel, t):
    """Raw value of a channel at UTC second t, or None when it cannot be read."""
    if ((t // 3600) + channel) % 11 == 7:
        return None
    return ((t // 60) * 37 + channel * 1000) % 100003


def main():
    zone = ZoneInfo(sys.argv[1])
    kind, settle, decimals, channels, juq = (int(a) for a in sys.argv[2:7])
    start, end = int(sys.argv[7]), int(sys.argv[8])
    off = {int(a) for a in sys.argv[9:]}

    def local(t):
        return datetime.fromtimestamp(t, timezone.utc).astimezone(zone).replace(tzinfo=None)

    def moment(wall):
        """First UTC second the clock shows `wall` at, or None."""
        aware = wall.replace(tzinfo=zone, fold=0)
        t = int(aware.timestamp())
        return t if local(t) == wall else None

    def moment_near(wall):
        return int(wall.replace(tzinfo=zone, fold=0).timestamp())

    def day_text(d):
        return d.strftime("%Y-%m-%d")

    def number(x):
        return "%.*f" % (decimals, x)

    first, last = local(start), local(end)
    captions = ["日期"]
    if kind == 0:
        captions += ["%d点" % ((settle + k) % 24) for k in range(1, 25)]
    elif kind in (1, 2):
        span = 8 if kind == 1 else 12
        captions += ["%d点-%d点" % ((settle + span * (k - 1)) % 24, (settle + span * k) % 24)
                     for k in range(1, 24 // span + 1)]
    else:
        y, m = first.year, first.month
        while (y, m) <= (last.year, last.month):
            captions.append("%04d-%02d" % (y, m))
            y, m = (y + 1, 1) if m == 12 else (y, m + 1)
    width = len(captions)
    rows = []

    def row(label):
        r = [""] * width
        r[0] = label
        rows.append(r)
        return r

    for c in range(channels):
        if c in off:
            continue
        row(("P", "Q")[c] if juq and c < 2 else "S" if juq else "通道%d" % (c + 1))
        scale = 10 ** decimals
        if kind <= 2:
            if kind == 0:
                span, count = 1, 24
                offset = timedelta(minutes=first.minute, seconds=first.second)
                base = 0
                day = first.date() - timedelta(days=1) if first.hour == 0 else first.date()
                col = 24 if first.hour == 0 else first.hour
            else:
                span = 8 if kind == 1 else 12
                count = 24 // span
                offset = timedelta(0)
                base = settle
                shift = next((j for j in range(count) if first.hour <= settle + j * span), count)
                day = first.date() - timedelta(days=1) if shift == 0 else first.date()
                col = count if shift == 0 else shift

            def wall(d, k):
                return datetime(d.year, d.month, d.day) + timedelta(hours=base + k * span) + offset

            total = 0.0
            while True:
                times = [moment(wall(day, k)) for k in range(col, count + 1)]
                shown = [t for t in times if t is not None]
                if not shown or shown[0] > end:
                    break
                if kind == 0:
                    label = day_text(day)
                else:
                    # The date the report day's first shift ends on.
                    label = day_text(local(moment_near(wall(day, 1))))
                r = row(label)
                stop = False
                for k, t in zip(range(col, count + 1), times):
                    if t is None:
                        continue
                    if t > end:
                        stop = True
                        break
                    v = reading(c, t)
                    if v is not None:
                        r[k] = number(v / scale)
                        total += v / scale
                if stop:
                    break
                day += timedelta(days=1)
                col = 1
            row("合计")[1] = number(total)
            row("")
        else:
            months = width - 1
            totals = [0.0] * months
            later = 1 if settle == 0 else 2
            for d in range(1, 32):
                r = row(str(d))
                for i in range(months):
                    y = first.year + (first.month - 1 + i) // 12
                    m = (first.month - 1 + i) % 12 + 1
                    if i == 0 and d < first.day:
                        continue
                    try:
                        that = date(y, m, d)
                    except ValueError:
                        continue
                    after = that + timedelta(days=later)
                    t = moment_near(datetime(after.year, after.month, after.day))
                    if t > end:
                        continue
                    v = reading(c, t)
                    if v is not None:
                        r[i + 1] = number(v / scale)
                        totals[i] += v / scale
            row("")
            r = row("合计")
            for i in range(months):
                r[i + 1] = number(totals[i])
            row("")

    print("\t".join(captions))
    for r in rows:
        print("\t".join(r))
    return 0


if __name__ == "__main__":
    sys.exit(main())
