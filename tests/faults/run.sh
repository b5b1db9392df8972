#!/usr/bin/env bash
# The fault table: tervalo-pack against a disk that fills up, files it may not read, files that
# vanish or shrink while it works, named pipes and link loops in the folder and as every path,
# huge and many files, names it cannot hold, the output that is the source, runs that share a
# temporary folder and runs stopped by a signal. Each case says what it expects (exit status,
# message, what is left on disk, earlier output and source untouched); the table shows what was
# seen. Exits 1 when any case fails.
#
#   tests/faults/run.sh TERVALO_PACK_EXE
#
# As root the full disks are small tmpfs mounts and the unreadable files are read as the user
# nobody; without root a file-size limit stands in for the full disk and the caller's own user
# meets the unreadable files. Mounts and files are removed on exit.
set -u
pack=$(readlink -f "${1:?usage: tests/faults/run.sh TERVALO_PACK_EXE}")
[ -x "$pack" ] || { echo "not a program: $pack"; exit 2; }
work=$(mktemp -d /tmp/tervalo-faults.XXXXXX)
chmod 755 "$work"
mounts=()
children=()
cleanup() {
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null; done
  for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null; done
  chmod -R u+rwx "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

root=no
[ "$(id -u)" = 0 ] && root=yes

# --- what every case uses ------------------------------------------------------------------------

rows=()
failed=0
case_name="" expected="" problems=() rc=0 notes=()

begin() { case_name="$1"; expected="$2"; problems=(); notes=(); rc=0; : > "$work/err"; }
problem() { problems+=("$1"); }
note() { notes+=("$1"); }

# run [ENV=value ...] -- ARGS...: tervalo-pack with a time limit; rc, and the output in out and err.
run() {
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  rc=0
  timeout -k 5 "${limit:-60}" env "${env[@]}" "$pack" "$@" > "$work/stdout" 2> "$work/err" < /dev/null || rc=$?
}
# The same as the user nobody (as root), for files that only their owner may read.
run_as_other() {
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  rc=0
  if [ "$root" = yes ]; then
    # A copy of the program that nobody may run: the checkout can lie in a folder only its owner enters.
    [ -x "$work/tervalo-pack-other" ] || install -m 755 "$pack" "$work/tervalo-pack-other"
    timeout -k 5 60 setpriv --reuid=65534 --regid=65534 --clear-groups env "${env[@]}" "$work/tervalo-pack-other" "$@" \
      > "$work/stdout" 2> "$work/err" < /dev/null || rc=$?
  else
    timeout -k 5 60 env "${env[@]}" "$pack" "$@" > "$work/stdout" 2> "$work/err" < /dev/null || rc=$?
  fi
}
# run with a disk of room bytes in place of the folder given (see full_disk): ARGS as for run.
run_full() {
  if [ "$disk_kind" = tmpfs ]; then run "$@"; return; fi
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  rc=0
  ( trap '' XFSZ; ulimit -f $((fallback_room / 1024))
    exec timeout -k 5 60 env "${env[@]}" "$pack" "$@" ) > "$work/stdout" 2> "$work/err" < /dev/null || rc=$?
}

want_exit() { [ "$rc" = "$1" ] || problem "exit $rc, not $1"; }
want_err() { grep -qF -- "$1" "$work/err" || problem "no «$1» on stderr"; }
want_no_hang() { [ "$rc" != 124 ] && [ "$rc" != 137 ] || problem "still running after its time limit"; }
# Nothing of tervalo-pack's own stays in a folder: no fresh names beside a target, no temporary files.
want_clean() {
  local left
  left=$(find "$1" -maxdepth 1 \( -name 'tervalo*.tmp' -o -name 'qm[0-9]*' -o -name 'bf[0-9]*' -o -name 'db[0-9]*' \
         -o -name 'fgf[0-9]*' -o -name '*.tmp' \) -printf '%f ' 2>/dev/null)
  [ -z "$left" ] || problem "left in $(basename "$1"): $left"
}
want_full_disk_reason() {
  if [ "$disk_kind" = tmpfs ]; then want_err "(No space left on device)"; else want_err "(File too large)"; fi
}
want_absent() { [ ! -e "$1" ] && [ ! -L "$1" ] || problem "$(basename "$1") was left"; }
want_same() { cmp -s "$1" "$2" || problem "$(basename "$1") changed"; }
want_fifo() { [ -p "$1" ] || problem "$(basename "$1") is no longer a pipe"; }
want_link() { [ -L "$1" ] || problem "$(basename "$1") is no longer a link"; }
want_packed() { "$pack" inspect "$1" > "$work/report" 2>&1 || problem "$(basename "$1") is no packed file"; }
want_zip() {
  unzip -tq "$1" > /dev/null 2>&1 || problem "unzip -t fails on $(basename "$1")"
  python3 -c 'import sys, zipfile; assert zipfile.ZipFile(sys.argv[1]).testzip() is None' "$1" 2>/dev/null ||
    problem "zipfile fails on $(basename "$1")"
}

# A hold at the archive step's entries (see core/archive/entry_gate.h): gate_reset empties it,
# so a run that uses it waits before its first source file; gate_held N waits until the run is held
# before its N-th file (from 0); gate_allow N lets it read files 0 to N-1.
gate="$work/gate"
gate_reset() { rm -rf "$gate"; mkdir -p "$gate"; }
gate_allow() { echo "$1" > "$gate/allow.new" && mv "$gate/allow.new" "$gate/allow"; }
gate_held() {
  local _
  for _ in $(seq 1 1200); do [ "$(cat "$gate/held" 2>/dev/null)" = "$1" ] && return 0; sleep 0.05; done
  problem "the run never reached file $1 of the archive step"; return 1
}

finish() {
  local seen="exit $rc" line
  line=$(grep -v '^\[' "$work/err" | tail -n 1 | tr -d '\r')
  if [ -n "$line" ]; then
    [ ${#line} -gt 110 ] && line="${line:0:107}..."
    seen="$seen; «$line»"
  fi
  local n
  for n in "${notes[@]}"; do seen="$seen; $n"; done
  local result=PASS
  if [ ${#problems[@]} -gt 0 ]; then
    result=FAIL
    failed=$((failed + 1))
    local p
    for p in "${problems[@]}"; do seen="$seen; PROBLEM: $p"; done
  fi
  rows+=("| $case_name | $expected | ${seen//|/\\|} | $result |")
}

# A small disk at the path given: a tmpfs of the size given as root, else a plain folder that
# run_full holds to the same size per file.
disk_kind=none
fallback_room=0
full_disk() {  # PATH BYTES
  mkdir -p "$1"
  if [ "$root" = yes ] && mount -t tmpfs -o "size=$2,mode=0777" tmpfs "$1" 2>/dev/null; then
    mounts+=("$1")
    disk_kind=tmpfs
  else
    disk_kind=limit
    fallback_room=$2
  fi
}

# --- fixtures --------------------------------------------------------------------------------------

P="$work/program"     # qm.sj, bf3.sj, bf10.sj
T="$work/temp"        # the temporary folder of most runs
mkdir -p "$P" "$T" "$work/src" "$work/out"
chmod 777 "$T" "$work/out"
printf 'stub %.0s' $(seq 1 600) > "$work/stub.bin"
printf 'module %.0s' $(seq 1 500) > "$work/module.bin"
"$pack" seal "$work/stub.bin" "$P/qm.sj" && "$pack" seal "$work/module.bin" "$P/bf10.sj" &&
  "$pack" seal "$work/module.bin" "$P/bf3.sj" || { echo "cannot seal the fixtures"; exit 2; }
S="$work/src"
printf 'slides %.0s' $(seq 1 2000) > "$S/talk.pptx"
printf 'notes' > "$S/notes.txt"
cp "$S/talk.pptx" "$work/talk.copy"
random() { head -c "$2" /dev/urandom > "$1"; }

pack_args=(--program-dir "$P")
tmp=(TMPDIR="$T")

# --- the cases -------------------------------------------------------------------------------------

# A failing disk.
full_disk "$work/disk1" 1048576
random "$work/big4m" 4194304
mkdir -p "$work/z4"; cp "$work/big4m" "$work/z4/a.bin"
begin "zip onto a full disk" "exit 1, says the disk is full, no archive and no fresh name left"
run_full -- zip "$work/z4" "$work/disk1/out.zip"
want_exit 1; want_full_disk_reason
want_absent "$work/disk1/out.zip"; want_clean "$work/disk1"
finish

if [ "$disk_kind" = tmpfs ]; then
  head -c 2000000 /dev/zero > "$work/disk1/filler" 2>/dev/null  # the rest of the room
  begin "zip onto a disk with no room at all" "exit 1, says the disk is full, no 0-byte archive left"
  run -- zip "$work/z4" "$work/disk1/out.zip"
  want_exit 1; want_err "No space left on device"
  want_absent "$work/disk1/out.zip"; want_clean "$work/disk1"
  finish
  rm -f "$work/disk1/filler"
fi

full_disk "$work/disk2" 2097152
mkdir -p "$work/p3"; random "$work/p3/talk.pptx" 3145728
run "${tmp[@]}" -- pack "${pack_args[@]}" --single-file "$S/talk.pptx" "$work/disk2/o.exe"
cp "$work/disk2/o.exe" "$work/o.earlier"
begin "pack --overwrite onto a full disk" "exit 1, message and the disk's reason, the earlier output untouched, nothing beside it, temporary folder empty"
run_full "${tmp[@]}" -- pack "${pack_args[@]}" --overwrite "$work/p3/talk.pptx" "$work/disk2/o.exe"
want_exit 1; want_err "打包失败，请稍候重试！"; want_full_disk_reason
want_same "$work/disk2/o.exe" "$work/o.earlier"; want_clean "$work/disk2"; want_clean "$T"
finish

full_disk "$work/disk3" 1048576
begin "pack with a full temporary folder" "exit 1, the disk's reason, temporary folder empty, no output"
run_full TMPDIR="$work/disk3" -- pack "${pack_args[@]}" "$work/p3/talk.pptx" "$work/out/t.exe"
want_exit 1; want_err "打包失败，请稍候重试！"; want_full_disk_reason
want_absent "$work/out/t.exe"; [ -z "$(ls -A "$work/disk3")" ] || problem "temporary folder not empty"
finish

# Room for the presentation and a little more, not for the packed file that holds it.
full_disk "$work/disk4" 704512
random "$work/disk4/talk.pptx" 700000
cp "$work/disk4/talk.pptx" "$work/source.copy"
begin "output = source on a nearly full disk" "exit 1, the presentation untouched, nothing beside it, temporary folder empty"
run_full "${tmp[@]}" -- pack "${pack_args[@]}" --single-file --overwrite "$work/disk4/talk.pptx" "$work/disk4/talk.pptx"
want_exit 1; want_full_disk_reason
want_same "$work/disk4/talk.pptx" "$work/source.copy"; want_clean "$work/disk4"; want_clean "$T"
finish

mkdir -p "$work/same"; cp "$work/source.copy" "$work/same/talk.pptx"
begin "output = source without --overwrite" "exit 1 after the overwrite question (no), presentation untouched"
run "${tmp[@]}" -- pack "${pack_args[@]}" --single-file "$work/same/talk.pptx" "$work/same/talk.pptx"
want_exit 1; want_err "(no)"; want_same "$work/same/talk.pptx" "$work/source.copy"; want_clean "$work/same"
finish

begin "output = source with --overwrite, room enough" "exit 0, the presentation became the packed file holding it whole"
run "${tmp[@]}" -- pack "${pack_args[@]}" --single-file --overwrite "$work/same/talk.pptx" "$work/same/talk.pptx"
want_exit 0; want_packed "$work/same/talk.pptx"
grep -q "deflated 700000 -> .*talk.pptx" "$work/report" || problem "the archive does not hold the presentation whole"
want_clean "$work/same"; want_clean "$T"
finish

# Files it may not read.
mkdir -p "$work/locked"; printf 'a' > "$work/locked/a.ppt"; printf 'secret' > "$work/locked/secret.ppt"
chmod 000 "$work/locked/secret.ppt"
mkdir -p "$work/other-temp"; chmod 777 "$work/other-temp"
begin "zip with an unreadable file" "exit 1, names the file and the system's reason, nothing left"
run_as_other -- zip "$work/locked" "$work/out/locked.zip"
want_exit 1; want_err "locked/secret.ppt (Permission denied)"; want_absent "$work/out/locked.zip"; want_clean "$work/out"
finish

begin "pack with an unreadable file" "exit 1, message and names the file, temporary folder empty, no output"
run_as_other TMPDIR="$work/other-temp" -- pack "${pack_args[@]}" "$work/locked/a.ppt" "$work/out/locked.exe"
want_exit 1; want_err "打包失败，请稍候重试！"; want_err "secret.ppt (Permission denied)"
want_absent "$work/out/locked.exe"; want_clean "$work/other-temp"; want_clean "$work/out"
finish

mkdir -p "$work/lockedP"; cp "$P"/* "$work/lockedP/"; chmod 000 "$work/lockedP/qm.sj"
begin "pack with an unreadable player stub" "exit 1, names qm.sj and the reason, temporary folder empty"
run_as_other TMPDIR="$work/other-temp" -- pack --program-dir "$work/lockedP" --no-module "$S/talk.pptx" "$work/out/stub.exe"
want_exit 1; want_err "qm.sj (Permission denied)"; want_absent "$work/out/stub.exe"; want_clean "$work/other-temp"
finish

# Files that vanish or shrink while it works. The run is held at the archive step before the
# file in question, so the change meets it at the same point on any machine.
mkdir -p "$work/vanish"; random "$work/vanish/a_big.bin" 4194304; printf 'victim' > "$work/vanish/b_victim.bin"
begin "a file deleted during zip" "exit 1 naming the file, nothing left"
gate_reset; gate_allow 1
( run TERVALO_ENTRY_GATE="$gate" -- zip "$work/vanish" "$work/out/vanish.zip"; exit "$rc" ) & pid=$!; children+=($pid)
gate_held 1 && rm -f "$work/vanish/b_victim.bin"; gate_allow 99
wait "$pid"; rc=$?
want_exit 1; want_err "b_victim.bin"; want_absent "$work/out/vanish.zip"; want_clean "$work/out"
finish

printf 'victim' > "$work/vanish/b_victim.bin"
begin "a file deleted during pack" "exit 1 with the message, temporary folder empty, no output"
gate_reset; gate_allow 1
( run "${tmp[@]}" TERVALO_ENTRY_GATE="$gate" -- pack "${pack_args[@]}" "$work/vanish/a_big.bin" "$work/out/vanish.exe"; exit "$rc" ) & pid=$!; children+=($pid)
gate_held 1 && rm -f "$work/vanish/b_victim.bin"; gate_allow 99
wait "$pid"; rc=$?
want_exit 1; want_err "打包失败，请稍候重试！"; want_absent "$work/out/vanish.exe"
want_clean "$T"; want_clean "$work/out"
finish

# Which piece of the file the truncation meets is left to the machine: any of them gives a sound archive.
random "$work/vanish/a_big.bin" 50331648
begin "a file truncated during zip" "exit 0, the archive sound (sizes and CRC of the bytes read)"
( sleep 0.3; truncate -s 1000000 "$work/vanish/a_big.bin" ) & children+=($!)
run -- zip "$work/vanish" "$work/out/shrunk.zip"
wait
want_exit 0; want_zip "$work/out/shrunk.zip"; want_clean "$work/out"
size=$(python3 -c 'import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).getinfo("a_big.bin").file_size)' "$work/out/shrunk.zip" 2>/dev/null)
note "a_big.bin stored with ${size:-?} bytes"
finish

# Named pipes: in the folder and as every path. None may wait for the pipe's other end.
limit=20
mkdir -p "$work/piped"; printf 'a' > "$work/piped/a.ppt"; mkfifo "$work/piped/pipe"
mkfifo "$work/fifo"
begin "zip: a pipe in the folder" "exit 1 at once, names d/pipe, nothing left"
(cd "$work" && timeout -k 5 20 "$pack" zip piped out/piped.zip > "$work/stdout" 2> "$work/err"); rc=$?
want_exit 1; want_no_hang; want_err "piped/pipe"; want_absent "$work/out/piped.zip"; want_clean "$work/out"
finish
begin "pack: a pipe in the folder" "exit 1 at once, message, temporary folder empty"
run "${tmp[@]}" -- pack "${pack_args[@]}" "$work/piped/a.ppt" "$work/out/piped.exe"
want_exit 1; want_no_hang; want_err "pipe"; want_absent "$work/out/piped.exe"; want_clean "$T"
finish
pipe_case() {  # NAME ARGS...: a pipe as a path argument
  local name="$1"; shift
  begin "$name" "exit 1 at once, says it is no regular file, the pipe stays, nothing left"
  run "${tmp[@]}" -- "$@"
  want_exit 1; want_no_hang; want_err "not a regular file"; want_fifo "$work/fifo"
  want_clean "$T"; want_clean "$work"; want_clean "$work/out"
  finish
}
pipe_case "inspect PIPE" inspect "$work/fifo"
pipe_case "seal PIPE OUT" seal "$work/fifo" "$work/out/s"
pipe_case "seal IN PIPE" seal "$work/stub.bin" "$work/fifo"
pipe_case "unseal PIPE OUT" unseal "$work/fifo" "$work/out/s"
pipe_case "unseal IN PIPE" unseal "$P/qm.sj" "$work/fifo"
pipe_case "zip PIPE OUT" zip "$work/fifo" "$work/out/p.zip"
pipe_case "zip SOURCE PIPE" zip "$S" "$work/fifo"
pipe_case "pack PIPE OUT" pack "${pack_args[@]}" --single-file "$work/fifo" "$work/out/p.exe"
pipe_case "pack --overwrite SOURCE PIPE" pack "${pack_args[@]}" --overwrite "$S/talk.pptx" "$work/fifo"
pipe_case "pack --picture PIPE" pack "${pack_args[@]}" --picture "$work/fifo" "$S/talk.pptx" "$work/out/p.exe"
mkdir -p "$work/pipeP"; cp "$P/bf10.sj" "$work/pipeP/"; mkfifo "$work/pipeP/qm.sj"
pipe_case "pack: qm.sj is a pipe" pack --program-dir "$work/pipeP" "$S/talk.pptx" "$work/out/p.exe"
# No module file can be there, so the module is left out and the player stub is what fails.
begin "pack --program-dir PIPE" "exit 1 at once, the failure message and the reason, the pipe stays"
run "${tmp[@]}" -- pack --program-dir "$work/fifo" "$S/talk.pptx" "$work/out/p.exe"
want_exit 1; want_no_hang; want_err "打包失败，请稍候重试！"; want_err "qm.sj (Not a directory)"; want_fifo "$work/fifo"; want_clean "$T"
finish
begin "pack: TMPDIR is a pipe" "exit 1 at once, message, no output"
run TMPDIR="$work/fifo" -- pack "${pack_args[@]}" "$S/talk.pptx" "$work/out/p.exe"
want_exit 1; want_no_hang; want_err "打包失败，请稍候重试！"; want_absent "$work/out/p.exe"; want_fifo "$work/fifo"
finish
limit=60

# Links that lead round in a loop: in the folder and as every path.
mkdir -p "$work/looped"; printf 'a' > "$work/looped/a.ppt"; ln -s loop "$work/looped/loop"
ln -s loop "$work/loop"
begin "zip: a link loop in the folder" "exit 1, names the link and the reason, nothing left"
run -- zip "$work/looped" "$work/out/looped.zip"
want_exit 1; want_err "looped/loop (Too many levels of symbolic links)"; want_absent "$work/out/looped.zip"
finish
loop_case() {  # NAME STATUS ARGS...: a link loop as a path argument
  local name="$1" status="$2"; shift 2
  begin "$name" "exit $status, a message, the link stays, nothing left"
  run "${tmp[@]}" -- "$@"
  want_exit "$status"; [ -s "$work/err" ] || problem "no message"; want_link "$work/loop"
  want_clean "$T"; want_clean "$work"; want_clean "$work/out"
  finish
}
loop_case "inspect LOOP" 1 inspect "$work/loop"
loop_case "seal LOOP OUT" 1 seal "$work/loop" "$work/out/s"
loop_case "seal IN LOOP" 1 seal "$work/stub.bin" "$work/loop"
loop_case "zip LOOP OUT" 1 zip "$work/loop" "$work/out/l.zip"
loop_case "zip SOURCE LOOP" 1 zip "$S" "$work/loop"
loop_case "pack LOOP OUT" 1 pack "${pack_args[@]}" --single-file "$work/loop" "$work/out/l.exe"
loop_case "pack --overwrite SOURCE LOOP" 1 pack "${pack_args[@]}" --overwrite "$S/talk.pptx" "$work/loop"
loop_case "pack --picture LOOP" 1 pack "${pack_args[@]}" --picture "$work/loop" "$S/talk.pptx" "$work/out/l.exe"
loop_case "pack --program-dir LOOP" 1 pack --program-dir "$work/loop" "$S/talk.pptx" "$work/out/l.exe"

# 70,000 files: more than an archive's 16-bit count holds.
mkdir -p "$work/many"
python3 -c 'import os, sys
for i in range(70000): open(os.path.join(sys.argv[1], "f%05d" % i), "w").close()' "$work/many"
begin "zip of 70,000 files" "exit 1, says 65535 entries at most, nothing left"
run -- zip "$work/many" "$work/out/many.zip"
want_exit 1; want_err "at most 65535 entries"; want_absent "$work/out/many.zip"; want_clean "$work/out"
finish
begin "pack of 70,000 files" "exit 1, message and reason, temporary folder empty, no output"
run "${tmp[@]}" -- pack "${pack_args[@]}" "$work/many/f00000" "$work/out/many.exe"
want_exit 1; want_err "at most 65535 entries"; want_absent "$work/out/many.exe"; want_clean "$T"
finish
rm -rf "$work/many"

# Names it cannot hold.
mkdir -p "$work/long/$(printf 'n%.0s' $(seq 1 130))"
printf 'x' > "$work/long/$(printf 'n%.0s' $(seq 1 130))/$(printf 'm%.0s' $(seq 1 129))"
begin "a name of 260 bytes in the folder" "exit 1, says 1 to 259 bytes, nothing left"
run -- zip "$work/long" "$work/out/long.zip"
want_exit 1; want_err "1 to 259 bytes"; want_absent "$work/out/long.zip"
finish
longpath="$work/$(printf 'd%.0s' $(seq 1 200))/$(for i in $(seq 1 25); do printf 'e%.0s' $(seq 1 200); printf /; done)x"
begin "a path argument of 5,000 bytes" "exit 1, the system's reason"
run -- inspect "$longpath"
want_exit 1; want_err "File name too long"
finish
mkdir -p "$work/names"; printf 'a' > "$work/names/a.ppt"; printf 'b' > "$work/names/b"$'\xf0\x9f\x98\x80'".ppt"
begin "a name outside GBK in the folder" "exit 1, the name shown as it is, nothing left"
(cd "$work" && timeout 60 "$pack" zip names out/names.zip > /dev/null 2> "$work/err"); rc=$?
want_exit 1; want_err "names/b"$'\xf0\x9f\x98\x80'".ppt"; want_absent "$work/out/names.zip"
finish
begin "a path argument outside GBK" "exit 2, says the argument cannot be held"
run -- zip "$work/names/b"$'\xf0\x9f\x98\x80'".ppt" "$work/out/n.zip"
want_exit 2; want_err "GBK"; want_absent "$work/out/n.zip"
finish

# A 64 GiB file that takes no room.
truncate -s 64G "$work/huge"
mkdir -p "$work/hugeP"; cp "$P/bf10.sj" "$work/hugeP/"; truncate -s 64G "$work/hugeP/qm.sj"
huge_case() {  # NAME EXPECTED-TEXT ARGS...
  local name="$1" text="$2"; shift 2
  begin "$name" "exit 1 without a crash, says «$text», nothing left"
  run "${tmp[@]}" -- "$@"
  want_exit 1; want_err "$text"; want_clean "$T"; want_clean "$work/out"
  finish
}
# inspect streams: a huge file is read only where its parts are, and zeros hold no archive.
huge_case "inspect of 64 GiB" "no end record" inspect "$work/huge"
huge_case "seal of 64 GiB" "too large" seal "$work/huge" "$work/out/h"
huge_case "unseal of 64 GiB" "too large" unseal "$work/huge" "$work/out/h"
huge_case "pack --picture of 64 GiB" "too large" pack "${pack_args[@]}" --picture "$work/huge" "$S/talk.pptx" "$work/out/h.exe"
huge_case "pack with a 64 GiB qm.sj" "too large" pack --program-dir "$work/hugeP" "$S/talk.pptx" "$work/out/h.exe"
huge_case "zip of 64 GiB" "4 GiB" zip "$work/huge" "$work/out/h.zip"

# Memory that runs out below the limits: the read fails with a message, nothing aborts.
truncate -s 200M "$work/m200"
for space in 150000 280000; do
  begin "seal of 200 MiB in $((space / 1000)) MB of address space" "exit 1 without a crash, says memory ran out, nothing left"
  rc=0
  ( ulimit -v "$space"; exec timeout 60 "$pack" seal "$work/m200" "$work/out/m.sj" ) > /dev/null 2> "$work/err" || rc=$?
  want_exit 1; want_err "memory"; want_absent "$work/out/m.sj"; want_clean "$work/out"
  finish
done
rm -f "$work/m200"

# The entry that fails after its header: /proc/self/mem opens, then cannot be read.
mkdir -p "$work/mem"; random "$work/mem/a.bin" 100000; ln -s /proc/self/mem "$work/mem/z"
begin "zip: a file that fails on reading" "exit 1, names mem/z and the reason, nothing left"
run -- zip "$work/mem" "$work/out/mem.zip"
want_exit 1; want_err "mem/z (Input/output error)"; want_absent "$work/out/mem.zip"; want_clean "$work/out"
finish

# Six runs at once in one temporary folder.
mkdir -p "$work/shared-temp" "$work/six"
for i in 1 2 3 4 5 6; do mkdir -p "$work/six/s$i"; random "$work/six/s$i/talk$i.pptx" 300000; done
begin "six runs sharing one temporary folder" "all exit 0, six sound packed files, the temporary folder empty"
pids=()
for i in 1 2 3 4 5 6; do
  timeout 120 env TMPDIR="$work/shared-temp" "$pack" pack "${pack_args[@]}" "$work/six/s$i/talk$i.pptx" \
    "$work/six/o$i.exe" > /dev/null 2> "$work/six/err$i" & pids+=($!)
done
codes=""
for p in "${pids[@]}"; do wait "$p"; codes="$codes$? "; done
rc=0
[ "$codes" = "0 0 0 0 0 0 " ] || { rc=1; problem "exit statuses $codes"; }
for i in 1 2 3 4 5 6; do
  want_packed "$work/six/o$i.exe"
  grep -q "talk$i.pptx" "$work/report" || problem "o$i.exe holds another run's presentation"
done
[ -z "$(ls -A "$work/shared-temp")" ] || problem "temporary folder not empty: $(ls "$work/shared-temp")"
note "exit statuses $codes"
finish

# A bare file name as the source.
begin "cd d && pack talk.pptx /abs/o.exe" "exit 0, a packed file with the whole folder"
(cd "$S" && timeout 60 env TMPDIR="$T" "$pack" pack "${pack_args[@]}" talk.pptx "$work/out/bare.exe" > /dev/null 2> "$work/err"); rc=$?
want_exit 0; want_packed "$work/out/bare.exe"
grep -q ' notes.txt$' "$work/report" || problem "the folder's other file is missing"
finish

# Stopped by a signal while the archive is being made: the run is held before its first source
# file, with the archive begun, when the signal comes.
mkdir -p "$work/slow"; random "$work/slow/talk.pptx" 1048576
printf 'an earlier output' > "$work/out/earlier.exe"; cp "$work/out/earlier.exe" "$work/earlier.copy"
for sig in INT TERM HUP; do
  begin "pack stopped by SIG$sig" "ends by the signal, temporary folder empty, the earlier output untouched"
  gate_reset
  # A script's background commands ignore SIGINT unless told otherwise, and a run under nohup SIGHUP.
  env --default-signal=INT,TERM,HUP TMPDIR="$T" TERVALO_ENTRY_GATE="$gate" "$pack" pack "${pack_args[@]}" --overwrite \
    "$work/slow/talk.pptx" "$work/out/earlier.exe" > /dev/null 2> "$work/err" & pid=$!
  gate_held 0 && { [ -n "$(ls "$T" | grep '^db')" ] || problem "no archive begun in the temporary folder"; }
  kill -s "$sig" "$pid"
  rc=0; wait "$pid" 2>/dev/null || rc=$?
  want_exit $((128 + $(kill -l "$sig")))
  want_same "$work/out/earlier.exe" "$work/earlier.copy"; want_clean "$T"; want_clean "$work/out"
  finish
done
begin "zip stopped by SIGINT" "ends by the signal, nothing left"
gate_reset
env --default-signal=INT,TERM,HUP TERVALO_ENTRY_GATE="$gate" "$pack" zip "$work/slow" "$work/out/slow.zip" > /dev/null 2> "$work/err" & pid=$!
gate_held 0 && { [ -n "$(ls "$work/out" | grep '^tervalo')" ] || problem "no archive begun beside the target"; }
kill -s INT "$pid"
rc=0; wait "$pid" 2>/dev/null || rc=$?
want_exit 130; want_absent "$work/out/slow.zip"; want_clean "$work/out"
finish

# --- the table --------------------------------------------------------------------------------------

echo "Fault table of $pack; full disks: $( [ "$disk_kind" = tmpfs ] && echo "tmpfs mounts" || echo "a file-size limit (no mounting here)"); unreadable files read as: $( [ "$root" = yes ] && echo nobody || echo "$(id -un)")"
echo
echo "| case | expected | seen | result |"
echo "|---|---|---|---|"
for r in "${rows[@]}"; do echo "$r"; done
echo
echo "$(( ${#rows[@]} - failed )) of ${#rows[@]} cases passed"
[ "$failed" = 0 ]
