#!/usr/bin/env bash
# `tervalo-pack zip --threads 1, 2 and 8` judged by outside tools: every archive passes unzip -t,
# 7z t, bsdtar and Python's zipfile, extracts to the source, and holds the same entry bytes; entries
# of several 1 MiB pieces, noise as stored blocks, text deflated. Packed files made with 1, 2 and 8
# workers extract through our own reader.
set -eu
pack="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

src="$work/src"
python3 - "$src" <<'PY'
import os, random, sys
root = sys.argv[1]
MiB = 1 << 20
rng = random.Random(5)
def text(n):
    words = "slide shape text run theme layout notes chart series axis".split()
    out, size = [], 0
    while size < n:
        line = '<p:%s id="%d">%s %s</p:%s>\n' % (rng.choice(words), rng.randrange(10**6), rng.choice(words),
                                                 rng.choice(words), rng.choice(words))
        out.append(line)
        size += len(line)
    return "".join(out).encode()[:n]
def write(name, data):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "wb").write(data)
write("课件.ppt", b"".join(text(48 << 10) if i % 3 else rng.randbytes(40 << 10) for i in range(120)))
for name, size in (("empty", 0), ("one", 1), ("piece", MiB), ("piece-and-one", MiB + 1), ("many", 4 * MiB + 77)):
    write("text/%s.xml" % name, text(size))
    write("media/%s.png" % name, rng.randbytes(size))
write("media/clips.zip", rng.randbytes(2 * MiB + 3))
PY

for n in 1 2 8; do
  out="$work/out$n.zip"
  "$pack" zip "$src" "$out" --threads "$n" || fail "zip --threads $n exited $?"
  unzip -tq "$out" > /dev/null || fail "unzip -t, $n workers"
  7z t "$out" > /dev/null || fail "7z t, $n workers"
  mkdir "$work/x$n"
  (cd "$work/x$n" && bsdtar --options hdrcharset=CP936 -xf "$out") || fail "bsdtar extraction, $n workers"
  diff -r "$src" "$work/x$n" > /dev/null || fail "bsdtar's extraction differs from the source, $n workers"
done

python3 - "$src" "$work" <<'PY' || fail "zipfile checks"
import os, struct, sys, zipfile
src, work = sys.argv[1], sys.argv[2]
def raw_entries(path):
    z = zipfile.ZipFile(path)
    assert z.testzip() is None, path
    raw = open(path, "rb").read()
    entries = {}
    for info in z.infolist():
        name = info.filename.encode("cp437").decode("gbk")
        if not name.endswith("/"):
            assert z.read(info) == open(os.path.join(src, name), "rb").read(), (path, name)
        n, e = struct.unpack("<HH", raw[info.header_offset + 26:info.header_offset + 30])
        start = info.header_offset + 30 + n + e
        entries[name] = (info.compress_type, info.flag_bits, info.CRC, info.file_size, raw[start:start + info.compress_size])
    return entries
one, two, eight = (raw_entries(os.path.join(work, "out%d.zip" % n)) for n in (1, 2, 8))
assert one.keys() == two.keys() == eight.keys()
for name in one:
    if not name.endswith("/"):
        assert one[name] == two[name] == eight[name], name
def stored_blocks(data):
    at, lengths = 0, []
    while at < len(data):
        kind, length, nlength = data[at], *struct.unpack("<HH", data[at + 1:at + 5])
        assert kind in (0, 1) and length ^ nlength == 0xFFFF, at
        lengths.append(length)
        at += 5 + length
        if kind == 1:
            break
    assert at == len(data)
    return lengths
# Noise is stored blocks inside the deflate stream: its own size and 5 bytes a block, per 1 MiB piece.
MiB = 1 << 20
for size_name, size in (("one", 1), ("piece", MiB), ("piece-and-one", MiB + 1), ("many", 4 * MiB + 77)):
    method, flags, crc, file_size, data = one["media/%s.png" % size_name]
    assert method == 8 and flags == 2, size_name
    blocks = stored_blocks(data)
    pieces = [min(MiB, size - at) for at in range(0, size, MiB)]
    assert len(blocks) == sum((p + 65534) // 65535 for p in pieces), (size_name, len(blocks))
    assert len(data) == size + 5 * len(blocks), size_name
    text = one["text/%s.xml" % size_name]
    if size > 1000:
        assert len(text[4]) < size // 3, size_name
assert one["media/clips.zip"][0] == 0 and one["media/empty.png"][4] == b"\x03\x00"
PY

# Packed with 1, 2 and 8 workers, each output is extracted by our own reader the way the player
# extracts it, and gives back the folder.
mkdir -p "$work/P"
printf 'stub %.0s' $(seq 1 400) > "$work/stub"
printf 'module %.0s' $(seq 1 300) > "$work/module"
"$pack" seal "$work/stub" "$work/P/qm.sj"
"$pack" seal "$work/module" "$work/P/bf3.sj"
for n in 1 2 8; do
  "$pack" pack --program-dir "$work/P" --threads "$n" "$src/课件.ppt" "$work/packed$n.exe" 2> "$work/err" ||
    { cat "$work/err"; fail "pack --threads $n"; }
  "$pack" extract "$work/packed$n.exe" "$work/e$n" > /dev/null || fail "extract of the output packed with $n workers"
  diff -r "$src" "$work/e$n" > /dev/null || fail "extraction of the output packed with $n workers differs"
done
rc=0
"$pack" pack --program-dir "$work/P" --threads 0 "$src/课件.ppt" "$work/bad.exe" > /dev/null 2>&1 || rc=$?
[ "$rc" = 2 ] || fail "pack --threads 0 exited $rc, not 2"

for bad in 0 33 two ""; do
  rc=0
  "$pack" zip "$src" "$work/bad.zip" --threads "$bad" > /dev/null 2>&1 || rc=$?
  [ "$rc" = 2 ] || fail "--threads '$bad' exited $rc, not 2"
done
rc=0
"$pack" zip "$src" "$work/bad.zip" --threads > /dev/null 2>&1 || rc=$?
[ "$rc" = 2 ] || fail "--threads without a number exited $rc, not 2"
echo "worker checks passed"
