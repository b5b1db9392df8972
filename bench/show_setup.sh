# What the show benchmarks share, sourced with root and decks set and the arguments passed on:
# tervalo-show built in the MinGW build (exe), the bench's own Wine prefix with the slides' fonts
# (Direct2D under Wine draws through Direct3D, so runs also need a display), and the decks to run
# (names: those given, else every shared deck).
cd "$root"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j2 --target tervalo-show >/dev/null
exe="$root/build/mingw/show/program/TervaloShow.exe"
export TERVALO_WINEPREFIX="${TERVALO_WINEPREFIX:-$root/bench/out/wineprefix}"
if [ ! -f "$TERVALO_WINEPREFIX/.slide-fonts" ] || [ "$root/tools/wine-fonts" -nt "$TERVALO_WINEPREFIX/.slide-fonts" ]; then
  "$root/tools/wine-run" cmd /c exit >/dev/null 2>&1 || true
  WINEPREFIX="$TERVALO_WINEPREFIX" "$root/tools/wine-fonts" --slides
  touch "$TERVALO_WINEPREFIX/.slide-fonts"
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for d in "$decks"/*/deck.pptx; do names+=("$(basename "$(dirname "$d")")"); done
fi
