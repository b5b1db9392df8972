#!/usr/bin/env bash
# End-to-end look of three of Tervalo.exe's pages under Wine and Xvfb, judged from screenshots:
# the update page's busy bar drawn whole while a check is under way (the site holds its answer), the
# pack-progress page's caption and its "在浏览器中打开" link both whole after a run, and the preview's
# "_" and "×" grey at first, lit under the mouse, then in the text colour chosen.
# Usage: run_page_looks.sh TERVALO_EXE LOOK_DRIVER_EXE SKIN_DRIVER_EXE PACK_DRIVER_EXE PACK_TOOL_EXE WORK_DIR
# Leaves screenshots in WORK_DIR: busy_bar.png, preview_links.png, preview_close_lit.png,
# preview_links_coloured.png, progress_finished.png.
set -u
tervalo=$1 lookdriver=$2 skindriver=$3 driver=$4 packtool=$5 work=$6
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

WORK="$work" source "$here/wine_display.sh"
source "$here/pack_program.sh"
source "$here/local_site.sh"

run_driver() {
  local exe=$1 log="$work/$2-$3.log"
  shift 2
  timeout 200 "$wine_bin" "$work/$exe" "$@" >"$log.raw" 2>&1
  local status=$?
  tr -d '\r' <"$log.raw" >"$log"
  cat "$log"
  [ $status -eq 0 ] || fail "driver $exe $1 failed"
}
look() { run_driver look-driver.exe look "$@"; }
skin() { run_driver skin-driver.exe skin "$@"; }
grab() { import -window root "$work/$1" || fail "no screenshot $1"; }
# A point X,Y printed by a driver as "WHAT at X,Y".
point_of() { sed -n "s/^$2 at \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p" "$1" | tail -1; }

# The pixels of a rectangle of a screenshot, one "x y r g b" line each, in screen coordinates.
pixels() {
  local picture=$1 x=$2 y=$3 w=$4 h=$5
  convert "$work/$picture" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1 \2 \3 \4 \5/p' |
    awk -v x0="$x" -v y0="$y" '{ print $1 + x0, $2 + y0, $3, $4, $5 }'
}
# How many pixels of the rectangle lie within tolerance of R,G,B on every channel.
count_near() {
  local picture=$1 x=$2 y=$3 w=$4 h=$5 colour=$6 tolerance=$7
  pixels "$picture" "$x" "$y" "$w" "$h" | awk -v c="$colour" -v t="$tolerance" '
    function off(a, b) { return a > b ? a - b : b - a }
    BEGIN { split(c, want, ",") }
    off($3, want[1]) <= t && off($4, want[2]) <= t && off($5, want[3]) <= t { n++ }
    END { print n + 0 }'
}

rm -rf "$work/课件" "$work/课件.exe" "$work"/*.png "$work/held.log" "$work/held.port"
mkdir -p "$work/课件"
prepare_program bf10.sj
cp "$lookdriver" "$work/look-driver.exe"
cp "$skindriver" "$work/skin-driver.exe"
head -c 200000 /dev/urandom >"$work/课件/第三课.pptx"

# 1. The busy bar, against a site that takes the version file's request and never answers it.
python3 "$here/held_site.py" --port-file "$work/held.port" --log "$work/held.log" &
server_pid=$!
for _ in $(seq 1 100); do [ -s "$work/held.port" ] && break; sleep 0.1; done
[ -s "$work/held.port" ] || fail "the held site did not start"
(cd "$work/program" && exec env TERVALO_SITE_HOST="127.0.0.1:$(cat "$work/held.port")" timeout 600 "$wine_bin" Tervalo.exe) \
  >>"$work/tervalo.log" 2>&1 &
tervalo_pid=$!
# A bar caught while it grows or shrinks near an end is narrower; such a picture is taken again.
whole=""
for attempt in 1 2 3 4 5; do
  look busy-bar
  grab busy_bar.png
  read -r wx wy <<<"$(point_of "$work/look-busy-bar.log" window)"
  [ -n "$wx" ] || fail "the driver did not say where the window is"
  grep -q "^GET /upgrade/kesno\.htm " "$work/held.log" || fail "the check asked the site for nothing"
  row=$((wy + 104 + 215 + 12))
  # The longest run of bluish pixels along the bar's middle row; the page around it is grey.
  read -r run_start run_length <<<"$(pixels busy_bar.png $((wx + 2)) "$row" 796 1 | awk '
    $5 - $3 >= 6 { if (length_ == 0) start = $1; length_++; if (length_ > best) { best = length_; best_start = start }; next }
    { length_ = 0 }
    END { print best_start + 0, best + 0 }')"
  echo "attempt $attempt: bluish run of $run_length pixels from x $run_start on row $row"
  if [ "$run_length" -ge 60 ]; then whole=yes; break; fi
done
[ -n "$whole" ] || fail "no screenshot shows the busy bar whole (a faint streak instead)"
middle=$((run_start + run_length / 2))
read -r _ _ r g b <<<"$(pixels busy_bar.png "$middle" "$row" 1 1)"
echo "busy bar middle at $middle,$row: RGB($r,$g,$b)"
for pair in "$r 223" "$g 239" "$b 255"; do
  set -- $pair
  d=$(($1 - $2))
  [ ${d#-} -le 4 ] || fail "the busy bar's middle is RGB($r,$g,$b), not RGB(223,239,255)"
done
echo "ok: the busy bar is drawn whole mid-check, its middle RGB($r,$g,$b)"
stop_program
kill "$server_pid" 2>/dev/null
wait "$server_pid" 2>/dev/null
server_pid=""

# 2. The preview's two links: grey, lit under the mouse, then in the chosen text colour.
start_program
skin open 209
read -r px py <<<"$(point_of "$work/skin-open.log" preview)"
[ -n "$px" ] || fail "the driver did not say where the preview is"
expect_links() {  # picture, colour of "_", colour of "×", what
  local minimise close
  minimise=$(count_near "$1" $((px + 308)) $((py + 1)) 20 20 "$2" 10)
  close=$(count_near "$1" $((px + 328)) $((py + 1)) 20 20 "$3" 10)
  echo "$4: $minimise pixels of \"_\" in RGB($2), $close of \"×\" in RGB($3)"
  [ "$minimise" -ge 2 ] && [ "$close" -ge 5 ]
}
grab preview_links.png
expect_links preview_links.png 128,128,128 128,128,128 "at first" || fail "\"_\" and \"×\" do not start grey"
[ "$(count_near preview_links.png $((px + 308)) $((py + 1)) 40 20 0,0,0 60)" -eq 0 ] ||
  fail "\"_\" or \"×\" is drawn in the text colour before one was chosen"
look hover 338 11
lit=""
for _ in $(seq 1 40); do
  grab preview_close_lit.png
  if expect_links preview_close_lit.png 128,128,128 192,192,192 "mouse over \"×\""; then lit=yes; break; fi
  sleep 0.25
done
[ -n "$lit" ] || fail "\"×\" does not light up under the mouse"
look hover 175 135
skin skin 6
skin swatch text 1 5
coloured=""
for _ in $(seq 1 40); do
  grab preview_links_coloured.png
  if expect_links preview_links_coloured.png 0,128,255 0,128,255 "text colour chosen"; then coloured=yes; break; fi
  sleep 0.25
done
[ -n "$coloured" ] || fail "\"_\" and \"×\" do not take the chosen text colour"
echo "ok: the preview's links are grey, lit under the mouse, then in the chosen text colour"
skin leave

# 3. The finished run's page: the caption and the link above it both read whole.
drive choose-source "$(winpath "$work/课件/第三课.pptx")"
drive pack-wait
look where
read -r wx wy <<<"$(point_of "$work/look-where.log" window)"
grab progress_finished.png
# The link's blue ink rows, and the caption's dark ink left of the link, in page coordinates.
read -r link_top link_bottom <<<"$(pixels progress_finished.png $((wx + 2 + 240)) $((wy + 104 + 378)) 302 32 | awk -v y0=$((wy + 104)) '
  $3 < 80 && $4 > 100 && $4 < 180 && $5 > 200 { y = $2 - y0; if (top == "" || y < top) top = y; if (y > bottom) bottom = y }
  END { print top + 0, bottom + 0 }')"
caption_ink=$(count_near progress_finished.png $((wx + 2 + 40)) $((wy + 104 + 393)) 200 16 30,30,30 70)
echo "link ink from row $link_top to $link_bottom; caption ink: $caption_ink pixels"
# Its ink runs on below the caption box's top (393), which is where a caption drawn over it cut it.
[ "$link_top" -ge 384 ] && [ "$link_bottom" -ge 395 ] && [ $((link_bottom - link_top)) -ge 8 ] ||
  fail "\"在浏览器中打开\" is cut (ink rows $link_top to $link_bottom)"
[ "$caption_ink" -ge 20 ] || fail "the caption's text is not to be seen"
echo "ok: the caption and the link read whole"
drive return
stop_program
echo "e2e: the pages' looks checked; screenshots in $work"
