#!/usr/bin/env bash
# tervalo-pack as a user calls it: paths relative to the working folder, bare file names, and
# messages that name a path the way it was typed, also a name that GBK cannot hold.
set -eu
pack="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/P" "$work/d" "$work/o"
printf 'stub %.0s' $(seq 1 400) > "$work/stub"
printf 'module %.0s' $(seq 1 300) > "$work/module"
"$pack" seal "$work/stub" "$work/P/qm.sj"
"$pack" seal "$work/module" "$work/P/bf10.sj"
printf 'slides %.0s' $(seq 1 500) > "$work/d/talk.pptx"
printf 'notes' > "$work/d/notes.txt"

# A bare file name as the source: its folder is the working folder.
(cd "$work/d" && "$pack" pack --program-dir "$work/P" talk.pptx "$work/o/o.exe" 2> "$work/err") ||
  { cat "$work/err"; fail "a bare source name"; }
"$pack" inspect "$work/o/o.exe" > "$work/report" || fail "inspect of the bare-name output"
grep -qx ' 17 presentation: talk.pptx' "$work/report" || { cat "$work/report"; fail "field 17"; }
grep -q ' notes.txt$' "$work/report" || { cat "$work/report"; fail "the whole folder went along"; }

# Relative paths everywhere, the program folder too.
(cd "$work/d" && "$pack" pack --program-dir ../P --single-file ./talk.pptx ../o/rel.exe) || fail "relative paths"
"$pack" inspect "$work/o/rel.exe" | grep -q 'archive: .* 1 entries' || fail "the single-file output"

# A failure names the path as typed: slashes, relative, and the name GBK cannot hold as it is.
mkfifo "$work/d/pipe"
rc=0
(cd "$work" && "$pack" zip d out.zip 2> "$work/err") || rc=$?
[ "$rc" = 1 ] || fail "zip over a pipe exited $rc"
grep -qF 'tervalo-pack zip: cannot open the file for reading (not a regular file): d/pipe' "$work/err" ||
  { cat "$work/err"; fail "the pipe's message"; }
[ -z "$(find "$work" -maxdepth 1 -name 'out.zip' -o -maxdepth 1 -name 'tervalo*.tmp')" ] || fail "the failed zip left a file"
rm "$work/d/pipe"

name=$'b\xf0\x9f\x98\x80.ppt'  # b, a face, .ppt: outside GBK
: > "$work/d/$name"
rc=0
(cd "$work" && "$pack" pack --program-dir P d/talk.pptx o/x.exe 2> "$work/err") || rc=$?
[ "$rc" = 1 ] || fail "pack over a name outside GBK exited $rc"
grep -qF '打包失败，请稍候重试！' "$work/err" || { cat "$work/err"; fail "the message the program shows"; }
grep -qF "tervalo-pack pack: a name cannot be written in the GBK character set: d/$name" "$work/err" ||
  { cat "$work/err"; fail "the name outside GBK as typed"; }
[ ! -e "$work/o/x.exe" ] || fail "a failed pack left an output"
echo "path checks passed"
