#!/usr/bin/python3
"""Writes the binary fixtures of the analyzer tests, independently of the C++
readers: every field is packed at its documented byte offset, little-endian.

  devconfig OUT         a device configuration block (42112 bytes)
  report-header OUT     a report header (64 bytes)
  report OUT [options]  a report file in the layout of the tests' report module

The values are fixed here; the tests expect exactly these.
"""
import argparse
import struct
import sys

DEVCONFIG_SIZE = 42112
CHANNELS_AT = 144
CHANNEL_SIZE = 112
ACCUM_AT = 22544
ACCUM_SIZE = 48
TAGS_AT = 32144
CURVE_VIEW_AT = 32840
CIRCLE_AT = 41288
CIRCLE_SIZE = 824


def put_text(block, offset, width, text):
    data = text.encode("gbk")
    assert len(data) < width, text
    block[offset:offset + len(data)] = data


def write_devconfig(path):
    block = bytearray(DEVCONFIG_SIZE)
    put_text(block, 14, 32, "泵站一号")
    struct.pack_into("<III", block, 48, 1700003600, 1700000000, 60)
    struct.pack_into("<BB", block, 61, 3, 2)
    struct.pack_into("<H", block, 82, 12)
    struct.pack_into("<II", block, 88, 0x00C0C0C0, 0x00102030)
    struct.pack_into("<B", block, 96, 1)
    struct.pack_into("<BB", block, 99, 3, 4)
    names = ["TI-100", "温度二", "真空度"]
    units = ["℃", "MPa", ""]
    states = [1, 0, 3]
    for j in range(3):
        at = CHANNELS_AT + CHANNEL_SIZE * j
        struct.pack_into("<I", block, at, 0x0000FF + j)
        struct.pack_into("<6d", block, at + 8, -10.5 + j, 100.25 + j, 5.0 + j, 90.0 + j, 1.0 + j, 95.0 + j)
        put_text(block, at + 56, 32, names[j])
        put_text(block, at + 88, 16, units[j])
        struct.pack_into("<BBBB", block, at + 104, j, states[j], j + 1, 1 if j == 2 else 0)
    for j in range(2):
        at = ACCUM_AT + ACCUM_SIZE * j
        put_text(block, at, 32, "累计%d" % j)
        struct.pack_into("<B", block, at + 32, 1 if j == 0 else 0)
    struct.pack_into("<iI", block, TAGS_AT, 1, 0)
    struct.pack_into("<I", block, TAGS_AT + 8, 2)
    for k, (used, name, text) in enumerate([(1, "批号", "A-001"), (2, "X", "Y")]):
        at = TAGS_AT + 16 + 68 * k
        struct.pack_into("<i", block, at, used)
        put_text(block, at + 4, 16, name)
        put_text(block, at + 20, 48, text)
    # The display-settings record at the start of the curve region: main scale
    # type, decimals, low and high, and the first channel colour at 464.
    struct.pack_into("<iidd", block, CURVE_VIEW_AT, 1, 2, -5.0, 250.0)
    struct.pack_into("<i", block, CURVE_VIEW_AT + 464, 0xFF)
    for i in range(CIRCLE_SIZE):
        block[CIRCLE_AT + i] = i % 251
    with open(path, "wb") as out:
        out.write(block)


def write_report_header(path):
    block = bytearray(64)
    put_text(block, 14, 32, "一号线")
    struct.pack_into("<BBBB", block, 46, 5, 2, 8, 7)
    struct.pack_into("<II", block, 56, 1700086400, 1700000000)
    with open(path, "wb") as out:
        out.write(block)


def report_value(record, channel):
    """The value the writer stores for a record and channel."""
    value = (record + 1) * 1000 + channel
    return -value if channel % 2 else value


def write_report(path, args):
    record_size = args.record_size if args.record_size is not None else 8 * args.channels
    claimed = args.claim_records if args.claim_records is not None else args.records
    header = bytearray(args.data_offset if args.data_offset >= 64 else 64)
    model = args.model.encode("ascii")
    header[0:len(model)] = model
    last = args.first + (claimed - 1) * args.interval if claimed > 0 else args.first
    struct.pack_into("<IIIII", header, 16, args.data_offset, args.first, last, record_size, args.interval)
    alias = args.alias.encode("gbk")
    header[36:36 + len(alias)] = alias
    struct.pack_into("<BBBB", header, 52, args.report_channels if args.report_channels is not None else args.channels,
                     args.type, args.hour, args.param)
    body = bytearray()
    for r in range(args.records):
        record = bytearray(b"\xAA" * record_size)
        for c in range(min(args.channels, record_size // 8)):
            struct.pack_into("<q", record, 8 * c, report_value(r, c))
        body += record
    data = bytes(header[:max(64, args.data_offset)]) + bytes(body)
    if args.truncate is not None:
        data = data[:args.truncate]
    with open(path, "wb") as out:
        out.write(data)


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="kind", required=True)
    sub.add_parser("devconfig").add_argument("out")
    sub.add_parser("report-header").add_argument("out")
    report = sub.add_parser("report")
    report.add_argument("out")
    report.add_argument("--model", default="ZJH7MD7241")
    report.add_argument("--first", type=int, default=1700000000)
    report.add_argument("--interval", type=int, default=60)
    report.add_argument("--records", type=int, default=10)
    report.add_argument("--channels", type=int, default=4)
    report.add_argument("--report-channels", type=int)
    report.add_argument("--record-size", type=int)
    report.add_argument("--data-offset", type=int, default=64)
    report.add_argument("--claim-records", type=int, help="records the header's last time claims")
    report.add_argument("--alias", default="一号泵站")
    report.add_argument("--type", type=int, default=1)
    report.add_argument("--hour", type=int, default=8)
    report.add_argument("--param", type=int, default=3)
    report.add_argument("--truncate", type=int, help="cut the file to this many bytes")
    args = parser.parse_args()
    if args.kind == "devconfig":
        write_devconfig(args.out)
    elif args.kind == "report-header":
        write_report_header(args.out)
    else:
        write_report(args.out, args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
