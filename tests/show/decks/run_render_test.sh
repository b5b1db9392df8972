#!/usr/bin/env bash
# The show program draws decks of our own under Wine (own prefix and Xvfb display) and its pictures
# are compared with the stored ones; a file that is no presentation ends with exit 1 and a reason.
# Usage: run_render_test.sh TERVALO_SHOW_EXE WORK_DIR
# With TERVALO_RECORD_EXPECTED=1 the pictures drawn are stored as the expected ones (look first).
set -u
exe=$1 work=$2
own="$(cd "$(dirname "$0")" && pwd)"  # wine_display.sh takes "here" for itself
python=/usr/bin/python3  # Debian's, with numpy and PIL
mkdir -p "$work"
work="$(cd "$work" && pwd)"
WORK="$work" source "$own/../../e2e/wine_display.sh"
rm -rf "$work/decks" "$work/out"
"$python" "$own/make_decks.py" "$work/decks" || fail "the decks could not be made"

status=0
for deck in basics table_zh; do
  mkdir -p "$work/out/$deck"
  timeout 300 "$wine_bin" "$exe" --render "$work/decks/$deck.pptx" "$work/out/$deck" --width 320 \
    >"$work/out/$deck.log" 2>&1 || fail "$deck: --render failed (see $work/out/$deck.log)"
  if [ "${TERVALO_RECORD_EXPECTED:-}" = 1 ]; then
    mkdir -p "$own/expected/$deck"
    cp "$work/out/$deck"/*.png "$own/expected/$deck/"
    continue
  fi
  echo "$deck:"
  "$python" "$own/compare_pictures.py" "$own/expected/$deck" "$work/out/$deck" || status=1
done

# A file that is no presentation: exit 1 and a reason on the error stream, no pictures.
printf 'plain text, no package\n' >"$work/decks/not_a_deck.pptx"
mkdir -p "$work/out/not_a_deck"
refused=0
timeout 300 "$wine_bin" "$exe" --render "$work/decks/not_a_deck.pptx" "$work/out/not_a_deck" \
  >"$work/out/not_a_deck.out" 2>"$work/out/not_a_deck.err" || refused=$?
if [ "$refused" != 1 ]; then
  echo "not a deck: exit $refused, expected 1"
  status=1
elif [ ! -s "$work/out/not_a_deck.err" ]; then
  echo "not a deck: exit 1 but nothing on the error stream"
  status=1
else
  echo "not a deck: exit 1, $(head -c 200 "$work/out/not_a_deck.err")"
fi
if ls "$work/out/not_a_deck"/*.png >/dev/null 2>&1; then
  echo "not a deck: pictures were written"
  status=1
fi
exit "$status"
