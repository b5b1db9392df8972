#!/usr/bin/env python3
"""Checks for the 32-bit player's end-to-end run, read independently of the project's code.

  machine FILE MACHINE           the PE header's machine field (0x14c: i386)
  nosse FILE                     objdump finds no SSE instruction in the program's code; GCC's
                                 exception tables lie inside .text, and the call-site length 0x0f
                                 after an LSDA header disassembles as one, so those are told apart
  icons FILE SIZE...             the first icon group lists exactly these sizes, and each of its
                                 icons is present with the size the group gives and an image of
                                 that width (PNG or DIB)
  sharp PNG X Y0 Y1 RGB_A RGB_B N  the column X from Y0 to Y1 holds only colours A and B (no blend
                                 of the two) and exactly N pixels of A
"""
import re
import struct
import subprocess
import sys

RT_ICON = 3
RT_GROUP_ICON = 14


def fail(text):
    print("player32_pe_check: " + text, file=sys.stderr)
    sys.exit(1)


class Pe:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b"MZ":
            fail(path + ": no MZ header")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            fail(path + ": no PE signature")
        coff = pe + 4
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", d, coff)
        optional = coff + 20
        magic = struct.unpack_from("<H", d, optional)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.image_base = struct.unpack_from("<I" if magic == 0x10B else "<Q", d, optional + (28 if magic == 0x10B else 24))[0]
        self.resource_rva, self.resource_size = struct.unpack_from("<II", d, directories + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            _, vsize, vaddr, raw_size, raw_ptr = struct.unpack_from("<8sIIII", d, table + 40 * i)
            self.sections.append((vaddr, max(vsize, raw_size), raw_ptr))

    def offset(self, rva):
        for vaddr, size, raw in self.sections:
            if vaddr <= rva < vaddr + size:
                return raw + rva - vaddr
        fail("RVA %#x lies in no section" % rva)

    def entries(self, directory_offset):
        """(id, is_directory, offset from the resource root) of a resource directory."""
        d = self.data
        named, ids = struct.unpack_from("<HH", d, directory_offset + 12)
        out = []
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", d, directory_offset + 16 + 8 * i)
            out.append((None if name & 0x80000000 else name, bool(target & 0x80000000), target & 0x7FFFFFFF))
        return out

    def resources(self, type_id):
        """{id: bytes} of the first language of every resource of this type."""
        if self.resource_rva == 0:
            return {}
        root = self.offset(self.resource_rva)
        found = {}
        for tid, is_dir, off in self.entries(root):
            if tid != type_id or not is_dir:
                continue
            for rid, rdir, roff in self.entries(root + off):
                if not rdir:
                    continue
                languages = self.entries(root + roff)
                if not languages or languages[0][1]:
                    continue
                rva, size = struct.unpack_from("<II", self.data, root + languages[0][2])
                start = self.offset(rva)
                found[rid] = self.data[start:start + size]
        return found


SSE = re.compile(r"%xmm|\b(mfence|lfence|movnti|clflush)\b")


def lsda_header_before(pe, va):
    """True when the bytes before va end an LSDA header: no landing-pad base (ff), a type table
    omitted (ff) or given (9b and its uleb128 offset), then the uleb128 call-site encoding (01)."""
    at = pe.offset(va - pe.image_base)
    before = pe.data[max(0, at - 5):at]
    if before[-3:] == b"\xff\xff\x01":
        return True
    for uleb_size in (1, 2):
        head = before[-(3 + uleb_size):]
        if len(head) == 3 + uleb_size and head[:2] == b"\xff\x9b" and head[-1] == 1 and head[-2] < 0x80:
            return True
    return False


def check_no_sse(path):
    pe = Pe(path)
    listing = subprocess.run(["i686-w64-mingw32-objdump", "-d", path], check=True, capture_output=True,
                             text=True).stdout
    tables = 0
    for line in listing.splitlines():
        if not SSE.search(line):
            continue
        va = int(line.split(":")[0], 16)
        if lsda_header_before(pe, va):
            tables += 1
            continue
        fail("%s: an SSE instruction in the code: %s" % (path, line.strip()))
    print("ok: %s: no SSE instruction (%d exception-table bytes read as one by the disassembler)" % (path, tables))


def image_width(blob):
    if blob[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack_from(">I", blob, 16)[0]
    header_size, width = struct.unpack_from("<Ii", blob, 0)
    if header_size != 40:
        fail("an icon image is neither PNG nor a DIB")
    return width


def check_icons(path, sizes):
    pe = Pe(path)
    groups = pe.resources(RT_GROUP_ICON)
    if not groups:
        fail(path + ": no icon group")
    group = groups[min(groups)]
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    if reserved != 0 or kind != 1:
        fail(path + ": the icon group's header is wrong")
    icons = pe.resources(RT_ICON)
    listed = []
    for i in range(count):
        w, h, _, _, _, _, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        w, h = w or 256, h or 256
        if w != h:
            fail("%s: icon %d is %dx%d" % (path, icon_id, w, h))
        if icon_id not in icons or len(icons[icon_id]) != size:
            fail("%s: icon %d of the group is missing or not %d bytes" % (path, icon_id, size))
        if image_width(icons[icon_id]) != w:
            fail("%s: icon %d holds an image of another width than %d" % (path, icon_id, w))
        listed.append(w)
    if sorted(listed) != sorted(sizes):
        fail("%s: the icon group has sizes %s, not %s" % (path, sorted(listed), sorted(sizes)))
    print("ok: %s: icon group %s" % (path, " ".join(str(s) for s in sorted(listed))))


def check_sharp(png, x, y0, y1, a, b, n):
    text = subprocess.run(["convert", png, "-crop", "1x%d+%d+%d" % (y1 - y0, x, y0), "+repage", "-depth", "8",
                           "txt:-"], check=True, capture_output=True, text=True).stdout
    want = [tuple(int(c[i:i + 2], 16) for i in (0, 2, 4)) for c in (a, b)]
    count = 0
    for line in text.splitlines()[1:]:
        hex_colour = line.split("#")[1][:6]
        got = tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))
        near = [all(abs(g - w) <= 8 for g, w in zip(got, colour)) for colour in want]
        if not any(near):
            fail("%s: %s at column %d is neither %s nor %s: %s" % (png, "#" + hex_colour, x, a, b, line))
        count += near[0]
    if count != n:
        fail("%s: %d pixels of %s in column %d from %d to %d, not %d" % (png, count, a, x, y0, y1, n))
    print("ok: %s: column %d, rows %d to %d: %d pixels of %s, the rest %s, nothing between" % (png, x, y0, y1, n, a, b))


def main(argv):
    if len(argv) >= 4 and argv[1] == "machine":
        machine = Pe(argv[2]).machine
        if machine != int(argv[3], 0):
            fail("%s: machine %#x, not %s" % (argv[2], machine, argv[3]))
        print("ok: %s: machine %#x" % (argv[2], machine))
    elif len(argv) == 3 and argv[1] == "nosse":
        check_no_sse(argv[2])
    elif len(argv) >= 4 and argv[1] == "icons":
        check_icons(argv[2], [int(s) for s in argv[3:]])
    elif len(argv) == 9 and argv[1] == "sharp":
        check_sharp(argv[2], int(argv[3]), int(argv[4]), int(argv[5]), argv[6], argv[7], int(argv[8]))
    else:
        fail("usage: see the head of this file")


if __name__ == "__main__":
    main(sys.argv)
