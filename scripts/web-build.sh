#!/usr/bin/env bash
# Builds the browser version into build-web/site: the windows compiled to WebAssembly
# (kerunamo.js + kerunamo.wasm), the page's own files, the service worker with the list of
# files it keeps for offline use, Mona cut down to the characters the program shows and the
# narrow face of the long results cut down to a number's characters.
# Objects are kept in build-web/obj, so a second run compiles only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build-web
site=$out/site
obj=$out/obj
mkdir -p "$site/fonts" "$obj"

# Debian's emscripten runs its JS optimizer with the system's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian ships the system libraries prebuilt in a frozen cache; point emcc at a cache of our
# own only when that one cannot be used, so it never writes outside the build folder.
if [ -z "${EM_CACHE:-}" ] && [ ! -d /usr/share/emscripten/cache/sysroot ]; then
  export EM_CACHE=$PWD/$out/em-cache
fi

# --- the WebAssembly ---------------------------------------------------------------------

# The windows catch conversion errors (form::TForm::guarded), so C++ exceptions must be
# caught in the browser too: emcc leaves catching off unless told.
# The version is written down once, in CMakeLists.txt.
version=$(sed -n 's/^project(kerunamo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# (quoted for the shell make runs the compiler in)
# Eigen (the lab's linear algebra) is header-only: Debian's copy serves emcc as well.
# The module is made for size (-Oz), as the whole site must load over mobile data; the lab's
# solvers alone, what runs at each step of the slider, are made for speed (-O2): Newton's
# assembly and the linear solves (the session, the tables and the notes around them run once
# a step and are made for size with the rest). The objects are linked as one (-flto), so that
# what no road of the page reaches is left out and what is called once is inlined: a twelfth
# smaller than objects linked apart, the slider and a junction's sweeps as fast.
# Nothing in the program asks a type at run time (no dynamic_cast, no typeid), so no class carries
# its run-time type record (-fno-rtti): 17 KB less. Exceptions still match their handlers by
# type, from the records the compiler keeps for what is thrown and caught.
compile_flags=(-std=c++20 -Oz -flto -fno-rtti -I. -isystem /usr/include/eigen3 -fexceptions "'-DKERUNAMO_VERSION=\"$version\"'")
fast_flags=("${compile_flags[@]/#-Oz/-O2}")
# The one wait that yields to the browser is the splash's: kn_start builds the main window,
# whose constructor waits in TForm1::waitWithSplash, which calls the host's processMessages
# (a virtual call) to sleep. Asyncify instruments only that road: left to assume that any
# function making an indirect call may sleep, it instruments nearly all of them, which made
# the module half as large again and slower. (CreateApplicationWindows is listed for a build
# that does not inline it into kn_start.)
asyncify_road="['kn_start','CreateApplicationWindows*','TForm1::TForm1*','TForm1::waitWithSplash*','*PageHost::processMessages*']"
# shellcheck disable=SC2054  # the commas separate emcc's own lists
link_flags=(
  -Oz -flto -fexceptions
  -sASYNCIFY "\"-sASYNCIFY_ONLY=$asyncify_road\"" -sMODULARIZE -sEXPORT_ES6=1 -sEXPORT_NAME=createKerunamo
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web
  # emscripten's small allocator: 9 KB less than dlmalloc, the slider and a junction's sweeps
  # as fast (web/bench/lab-slider.mjs)
  -sMALLOC=emmalloc
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8,HEAP32
  -sEXPORTED_FUNCTIONS=_malloc,_free
)

# emcc's own pass of binaryen over the linked module stops after one round; run to a fixed
# point (--converge) it finds another 2 % to leave out, the module's features kept as emcc
# chose them (the MVP's). Then the control flow is taken apart and laid out again (--flatten
# --rereloop) and optimised twice more: another 1.5 %, the slider and a junction's sweeps as
# fast (web/bench/lab-slider.mjs).
wasm_opt_flags=(-Oz --converge --mvp-features)
wasm_relayout_flags=(--flatten --rereloop -Oz -Oz --mvp-features)

# emcc leaves the loader's names as written; esbuild shortens them, as it does for the page's
# own script and style below: a third of what they weigh over the wire. (Debian's esbuild; the
# syntax is left as written, only names, spaces and spellings are shortened.)
minify_flags=(--minify)

sources=(model/*.cpp text/*.cpp render/*.cpp info/*.cpp form/*.cpp plot/*.cpp plot/lab/*.cpp device/*.cpp web/Bridge.cpp web/PageHost.cpp)

# A change of flags rebuilds everything: the stamp files change only when the flags do.
stamp() {
  local file=$1
  shift
  if [ ! -f "$file" ] || [ "$(cat "$file")" != "$*" ]; then echo "$*" >"$file"; fi
}
stamp "$obj/compile.flags" "$(emcc --version | sed -n 1p)" "${compile_flags[@]}" / "${fast_flags[@]}"
stamp "$obj/link.flags" "${link_flags[@]}" / "${wasm_opt_flags[@]}" / "${wasm_relayout_flags[@]}" / "${minify_flags[@]}"

objects=()
for s in "${sources[@]}"; do objects+=("$obj/${s%.cpp}.o"); done

# make does the bookkeeping: each object depends on its source, the headers it included
# (the .d files emcc writes) and the flags.
make -s --no-print-directory -j "${JOBS:-2}" -f - <<EOF
.SUFFIXES:
.DELETE_ON_ERROR:
$site/kerunamo.js: ${objects[*]} $obj/link.flags
	@echo "link  \$@"
	@emcc ${link_flags[*]} ${objects[*]} -o \$@
	@wasm-opt ${wasm_opt_flags[*]} $site/kerunamo.wasm -o $site/kerunamo.wasm
	@wasm-opt ${wasm_relayout_flags[*]} $site/kerunamo.wasm -o $site/kerunamo.wasm
	@esbuild ${minify_flags[*]} --log-level=warning --allow-overwrite $site/kerunamo.js --outfile=$site/kerunamo.js
\$(addprefix $obj/device/,Poisson.o DriftDiffusion.o Numerics.o Capacitance.o): $obj/device/%.o: device/%.cpp $obj/compile.flags
	@mkdir -p \$(@D)
	@echo "emcc  \$< (for speed)"
	@emcc ${fast_flags[*]} -MMD -MP -c \$< -o \$@
$obj/%.o: %.cpp $obj/compile.flags
	@mkdir -p \$(@D)
	@echo "emcc  \$<"
	@emcc ${compile_flags[*]} -MMD -MP -c \$< -o \$@
-include ${objects[*]/%.o/.d}
EOF

# --- the page ----------------------------------------------------------------------------

# The glue emcc writes is kerunamo.js; a page file of that name would overwrite it.
if [ -e web/kerunamo.js ] || [ -e web/kerunamo.wasm ]; then
  echo "web-build: web/kerunamo.js or web/kerunamo.wasm would clash with the compiled module" >&2
  exit 1
fi
shopt -s nullglob
# A page file removed from web/ leaves the site too.
for f in "$site"/*.html "$site"/*.js "$site"/*.css; do
  [ "$f" = "$site/kerunamo.js" ] || rm "$f"
done
# The script and the style go minified (the same flags as the loader's); the page as it is.
for f in web/*.html; do cp -p "$f" "$site/"; done
for f in web/*.js web/*.css; do
  [ "$f" = web/sw.js ] && continue
  esbuild "${minify_flags[@]}" --log-level=warning "$f" --outfile="$site/$(basename "$f")"
done
shopt -u nullglob
# The splash picture, the desktop build's bitmap, as a WebP at quality 75: a tenth of the
# lossless PNG (made first, as cwebp's input), for a page meant to open over mobile data (22 KB;
# 33 KB at quality 85, where the bricks' grain is kept a little finer).
if [ ! -f "$site/splash.webp" ] || [ resources/splash.bmp -nt "$site/splash.webp" ] ||
   [ "$(cat "$obj/splash.quality" 2>/dev/null)" != 75 ]; then
  /usr/bin/python3 - resources/splash.bmp "$obj/splash.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
offset, width, height, bits = (struct.unpack_from("<I", data, 10)[0], *struct.unpack_from("<iiHH", data, 18)[:2],
                               struct.unpack_from("<H", data, 28)[0])
assert bits == 24 and height > 0, "a bottom-up 24-bit bitmap"
stride = (width * 3 + 3) // 4 * 4
rows = []
for y in range(height - 1, -1, -1):  # bottom-up in the file
    row = data[offset + y * stride: offset + y * stride + width * 3]
    rgb = bytearray(row)
    rgb[0::3], rgb[2::3] = row[2::3], row[0::3]  # BGR -> RGB
    rows.append(b"\0" + bytes(rgb))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
open(sys.argv[2], "wb").write(png)
PY
  cwebp -quiet -q 75 -m 6 "$obj/splash.png" -o "$site/splash.webp"
  echo 75 >"$obj/splash.quality"
fi
rm -f "$site/splash.bmp" "$site/splash.png"

# --- the font ----------------------------------------------------------------------------

# Every character the program can show, split between Mona and the symbol face (DejaVu Sans
# for Greek, superscripts and a few signs, scripts/web-fonts.py); the build stops on a
# character that neither face draws.
font=/usr/share/fonts/truetype/mona/mona.ttf
/usr/bin/python3 scripts/web-fonts.py split "$obj/font-text.new" "$obj/symbol-text.txt"
if [ ! -f "$site/fonts/mona.woff2" ] || [ "$font" -nt "$site/fonts/mona.woff2" ] ||
   ! cmp -s "$obj/font-text.new" "$obj/font-text.txt"; then
  echo "font  $(wc -m <"$obj/font-text.new") characters"
  # Debian's mona.ttf counts one glyph more in 'maxp' than its 'hmtx' and 'loca' hold, its
  # 'OS/2' and 'post' tables claim versions whose fields they are too short for, and 'head'
  # dates it from 1970 instead of 1904. Font engines shrug that off, fontTools does not: it
  # reads a copy whose headers say what its tables hold.
  /usr/bin/python3 - "$font" "$obj/mona.ttf" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
tables = {}
for i in range(struct.unpack_from(">H", data, 4)[0]):
    tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
    tables[tag] = (offset, length)
hhea, hmtx, maxp = tables[b"hhea"][0], tables[b"hmtx"], tables[b"maxp"][0]
metrics = struct.unpack_from(">H", data, hhea + 34)[0]
glyphs = metrics + (hmtx[1] - 4 * metrics) // 2
if struct.unpack_from(">H", data, maxp + 4)[0] > glyphs:
    struct.pack_into(">H", data, maxp + 4, glyphs)
os2, os2_length = tables[b"OS/2"]
if struct.unpack_from(">H", data, os2)[0] >= 2 and os2_length < 96:
    struct.pack_into(">H", data, os2, 1 if os2_length >= 86 else 0)
post, post_length = tables[b"post"]
if post_length <= 32:
    struct.pack_into(">I", data, post, 0x00030000)  # no glyph names
head = tables[b"head"][0]
for field in (head + 20, head + 28):
    if struct.unpack_from(">q", data, field)[0] < 2082844800:
        struct.pack_into(">q", data, field, struct.unpack_from(">q", data, field)[0] + 2082844800)
open(sys.argv[2], "wb").write(data)
PY
  /usr/bin/pyftsubset "$obj/mona.ttf" --text-file="$obj/font-text.new" --flavor=woff2 \
    --output-file="$site/fonts/mona.woff2"
  # Mona's full stop is a square straddling the baseline. Drawn one-bit, as the desktop
  # draws it, that is a clean dot; smoothed, as browsers draw every face, it spreads over
  # two rows and reads as a comma in the middle of a result ("955,05"). Here it sits on the
  # baseline, one pixel high at 12 pixels, its width and advance unchanged.
  /usr/bin/python3 - "$site/fonts/mona.woff2" <<'PY'
import sys
from fontTools import ttLib
font = ttLib.TTFont(sys.argv[1])
glyph = font["glyf"][font.getBestCmap()[ord(".")]]
coords = glyph.coordinates
top = round(font["head"].unitsPerEm / 12)
for i, (x, y) in enumerate(coords):
    coords[i] = (x, 0 if y <= 0 else top)
glyph.recalcBounds(font["glyf"])
font.save(sys.argv[1])
PY
  mv "$obj/font-text.new" "$obj/font-text.txt"
else
  rm "$obj/font-text.new"
fi
cp -p /usr/share/doc/fonts-mona/copyright "$site/fonts/LICENSE-mona.txt"

# The symbol face, drawn at Mona's size (style.css sets its metrics to Mona's). Made every
# time, as the narrow face below.
/usr/bin/pyftsubset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --text-file="$obj/symbol-text.txt" \
  --drop-tables+=FFTM --flavor=woff2 --output-file="$site/fonts/symbols.woff2"

# The narrow face of the results too wide for their edit in Mona: a result is digits, a
# point, a sign and an exponent letter. (A moment's work, so it is simply made every time.)
# FontForge's time stamp table is dropped, which pyftsubset would only warn about.
/usr/bin/pyftsubset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --text="0123456789.+-E" \
  --drop-tables+=FFTM --flavor=woff2 --output-file="$site/fonts/narrow.woff2"
cp -p /usr/share/doc/fonts-dejavu-core/copyright "$site/fonts/LICENSE-dejavu.txt"

# --- the service worker ------------------------------------------------------------------

# It keeps every file of the site but itself, under a cache named after their contents, so
# a new build replaces what an earlier visit kept.
mapfile -t files < <(cd "$site" && find . -type f ! -name sw.js ! -name '*.txt' ! -name '*.br' ! -name '*.gz' -printf '%P\n' |
                     LC_ALL=C sort)
version=$(cd "$site" && sha256sum "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"./"'; printf ',"%s"' "${files[@]}")
sed "s|^const SITE = .*|const SITE = {version: \"$version\", files: [$list]};|" web/sw.js >"$site/sw.js.new"
grep -q "version: \"$version\"" "$site/sw.js.new" || {
  echo "web-build: web/sw.js has no 'const SITE = ...' line to fill in" >&2
  exit 1
}
mv "$site/sw.js.new" "$site/sw.js"

# --- compressed copies -------------------------------------------------------------------

# Each text file and the module compressed once, here, as tightly as the formats allow, and
# kept beside it as NAME.br and NAME.gz for web/serve.mjs to send as they are: brotli at its
# highest quality and window, gzip by zopfli (some 5 % smaller than gzip -9, and any gzip
# reader takes it). A server compressing per request could afford neither. Fonts and the
# picture are compressed in their own formats already. A copy is made again only when its
# file is newer; the copy of a file no longer in the site goes with it.
(cd "$site" && find . -type f \( -name '*.br' -o -name '*.gz' \) -printf '%P\n' | while read -r copy; do
  [ -f "${copy%.*}" ] || rm "$copy"
done)
mapfile -t texts < <(cd "$site" && find . -type f \( -name '*.html' -o -name '*.js' -o -name '*.css' -o -name '*.wasm' \
                                                   -o -name '*.svg' -o -name '*.json' -o -name '*.txt' \) -printf '%P\n' | LC_ALL=C sort)
for f in "${texts[@]}"; do
  if [ ! -f "$site/$f.gz" ] || [ "$site/$f" -nt "$site/$f.gz" ]; then
    zopfli -c "$site/$f" >"$site/$f.gz.new" && mv "$site/$f.gz.new" "$site/$f.gz"
  fi
  if [ ! -f "$site/$f.br" ] || [ "$site/$f" -nt "$site/$f.br" ]; then
    node -e '
      const fs = require("node:fs"), zlib = require("node:zlib");
      const bytes = fs.readFileSync(process.argv[1]);
      fs.writeFileSync(process.argv[2], zlib.brotliCompressSync(bytes, {params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
        [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}));' "$site/$f" "$site/$f.br.new"
    mv "$site/$f.br.new" "$site/$f.br"
  fi
done

# --- sizes -------------------------------------------------------------------------------

echo "site: $site"
printf '%10s %10s %10s  %s\n' bytes gzip brotli file
(cd "$site" && find . -type f ! -name '*.br' ! -name '*.gz' -printf '%P\n' | LC_ALL=C sort | while read -r f; do
  printf '%10d %10s %10s  %s\n' "$(stat -c %s "$f")" "$( [ -f "$f.gz" ] && stat -c %s "$f.gz" || echo -)" \
    "$( [ -f "$f.br" ] && stat -c %s "$f.br" || echo -)" "$f"
done)
