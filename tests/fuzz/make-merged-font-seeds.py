#!/usr/bin/python3
"""Writes the seeds of merged_font_fuzzer: small fonts made of the first
glyphs of DejaVu Sans (fonts-dejavu-core), in the fuzzer's input form (a byte
for the tag, two for the length, the table), and a few edge shapes.
Usage: make-merged-font-seeds.py [OUT_DIR]"""

import os
import struct
import sys

TAGS = ["cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "post", "name", "OS/2", "cvt ", "fpgm",
        "prep", "gasp", "GDEF", "GSUB", "GPOS", "kern", "CFF ", "fvar", "gvar", "EBLC", "hdmx", "VDMX"]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def tables_of(data):
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode("latin1")] = data[offset:offset + length]
    return tables


def u16(data, at):
    return struct.unpack(">H", data[at:at + 2])[0]


def put16(data, at, value):
    return data[:at] + struct.pack(">H", value & 0xFFFF) + data[at + 2:]


def characters(cmap):
    """The format 4 Unicode map of `cmap`, character to glyph."""
    out = {}
    for i in range(u16(cmap, 2)):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if (platform, encoding) != (3, 1) or u16(cmap, offset) != 4:
            continue
        segments = u16(cmap, offset + 6) // 2
        ends = offset + 14
        starts = ends + 2 * segments + 2
        deltas = starts + 2 * segments
        ranges = deltas + 2 * segments
        for s in range(segments):
            start, end = u16(cmap, starts + 2 * s), u16(cmap, ends + 2 * s)
            delta, rng = u16(cmap, deltas + 2 * s), u16(cmap, ranges + 2 * s)
            for c in range(start, min(end, 0xFFFE) + 1):
                glyph = c
                if rng:
                    glyph = u16(cmap, ranges + 2 * s + rng + 2 * (c - start))
                    if not glyph:
                        continue
                if (glyph + delta) & 0xFFFF:
                    out[c] = (glyph + delta) & 0xFFFF
    return out


def format4(chars, with_ranges=False):
    """A format 4 subtable, one segment a run of consecutive characters;
    with_ranges gives every segment a glyph array instead of a delta."""
    runs = []
    for c in sorted(chars):
        if runs and c == runs[-1][1] + 1 and (with_ranges or chars[c] - c == chars[runs[-1][0]] - runs[-1][0]):
            runs[-1][1] = c
        else:
            runs.append([c, c])
    runs.append([0xFFFF, 0xFFFF])
    n = len(runs)
    ends = b"".join(struct.pack(">H", e) for _, e in runs)
    starts = b"".join(struct.pack(">H", s) for s, _ in runs)
    deltas, ranges, array = b"", b"", b""
    for i, (s, e) in enumerate(runs):
        if with_ranges and s != 0xFFFF:
            deltas += struct.pack(">H", 0)
            ranges += struct.pack(">H", 2 * (n - i) + len(array))
            array += b"".join(struct.pack(">H", chars[c]) for c in range(s, e + 1))
        else:
            deltas += struct.pack(">H", (chars.get(s, 1) - s) & 0xFFFF if s != 0xFFFF else 1)
            ranges += struct.pack(">H", 0)
    power = 1
    while power * 2 <= n:
        power *= 2
    body = struct.pack(">HHHH", 2 * n, 2 * power, power.bit_length() - 1, 2 * n - 2 * power)
    body += ends + b"\0\0" + starts + deltas + ranges + array
    sub = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def format12(chars):
    groups = []
    for c in sorted(chars):
        if groups and c == groups[-1][1] + 1 and chars[c] == groups[-1][2] + c - groups[-1][0]:
            groups[-1][1] = c
        else:
            groups.append([c, c, chars[c]])
    sub = struct.pack(">HHIII", 12, 0, 16 + 12 * len(groups), 0, len(groups))
    sub += b"".join(struct.pack(">III", *g) for g in groups)
    return struct.pack(">HHHHI", 0, 1, 3, 10, 12) + sub


def name(family, style):
    """A name table of Windows Unicode names: family, style, full name."""
    names = [(1, family), (2, style), (4, family + " " + style)]
    strings = b""
    records = b""
    for id_, text in names:
        utf16 = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, id_, len(utf16), len(strings))
        strings += utf16
    return struct.pack(">HHH", 0, len(names), 6 + 12 * len(names)) + records + strings


def subset(tables, count, metrics=None):
    """The first `count` glyphs of the font, `metrics` of them with an
    advance of their own."""
    metrics = metrics or count
    head, hhea, maxp = tables["head"], tables["hhea"], tables["maxp"]
    long_loca = u16(head, 50) == 1
    entry = 4 if long_loca else 2
    loca = tables["loca"][:entry * (count + 1)]
    end = struct.unpack(">I" if long_loca else ">H", loca[-entry:])[0] * (1 if long_loca else 2)
    hmtx = tables["hmtx"]
    lsbs = b"".join(hmtx[4 * g + 2:4 * g + 4] for g in range(metrics, count))
    return {
        "head": head,
        "hhea": put16(hhea, 34, metrics),
        "maxp": put16(maxp, 4, count),
        "loca": loca,
        "glyf": tables["glyf"][:end],
        "hmtx": hmtx[:4 * metrics] + lsbs,
        "post": put16(tables["post"][:32], 0, 3),
    }


def record(tag, table):
    return bytes([TAGS.index(tag)]) + struct.pack(">H", len(table)) + table


def seed(tables):
    return b"".join(record(tag, table) for tag, table in tables.items())


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "merged_font_fuzzer")
    os.makedirs(out, exist_ok=True)
    tables = tables_of(open(FONT, "rb").read())
    chars = characters(tables["cmap"])
    count = 40
    small = {c: g for c, g in chars.items() if g < count}
    base = subset(tables, count)
    seeds = {
        "format4": dict(base, cmap=format4(small)),
        "format4-glyph-array": dict(base, cmap=format4(small, with_ranges=True)),
        "format12": dict(base, cmap=format12(small)),
        "shared-advances": dict(subset(tables, count, metrics=count // 2), cmap=format4(small)),
        "hinted": dict(base, cmap=format4(small), **{t: tables[t] for t in ("OS/2", "cvt ", "fpgm", "gasp")}),
        "other-outlines": dict(base, cmap=format4(small), **{"CFF ": b"\1\0\4\4"}),
        "one-glyph": dict(subset(tables, 1), cmap=format12({0x41: 0})),
        "named": dict(base, cmap=format4(small), name=name("DejaVu Sans", "Book")),
    }
    # A map that names glyphs past the font's last.
    seeds["glyphs-past-the-end"] = dict(base, cmap=format12({0x41: count - 1, 0x42: count, 0x43: 0xFFFF}))
    for file, font in seeds.items():
        with open(os.path.join(out, file), "wb") as f:
            f.write(seed(font))


main()
