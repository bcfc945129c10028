#!/usr/bin/python3
"""The characters the page can show and the faces that draw them.

Every character the program can show comes from its sources (the windows' texts, the
reports, the help topics, the plots, the page), plus printable ASCII for what the user
types. Mona draws them, except those in the symbol face's unicode-range in web/style.css
(Greek, superscripts, a few signs): Mona's Greek is a small letter in a full-width cell
("ε r"), and it has no superscripts, minus sign or ≤ at all. DejaVu Sans draws those.

  web-fonts.py split MONA_TEXT SYMBOL_TEXT   the characters each face is cut down to
  web-fonts.py check SITE                    every character has a glyph in the face the
                                             page takes it from (SITE/fonts/*.woff2)
Run from the top of the source tree.
"""
import glob
import re
import sys
import unicodedata

SOURCES = ["model/*.cpp", "model/*.h", "render/*.cpp", "render/*.h", "info/*.cpp", "info/*.h", "text/*.cpp", "text/*.h",
           "form/*.cpp", "form/*.h", "plot/*.cpp", "plot/*.h",
           "plot/lab/*.cpp", "plot/lab/*.h", "web/*.js", "web/*.html", "web/*.css"]
MONA = "/usr/share/fonts/truetype/mona/mona.ttf"
SYMBOLS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def shown_characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for pattern in SOURCES:
        for path in sorted(glob.glob(pattern)):
            with open(path, encoding="utf-8") as f:
                chars.update(f.read())
    return sorted(c for c in chars if unicodedata.category(c) not in ("Cc", "Cs"))


def symbol_range():
    """The code points of the symbol face's unicode-range in web/style.css."""
    css = open("web/style.css", encoding="utf-8").read()
    face = next(block for block in re.findall(r"@font-face\s*{[^}]*}", css) if "symbols.woff2" in block)
    spans = re.search(r"unicode-range:\s*([^;]*);", face).group(1)
    points = set()
    for span in spans.split(","):
        span = span.strip().upper().removeprefix("U+")
        low, _, high = span.partition("-")
        points.update(range(int(low, 16), int(high or low, 16) + 1))
    return points


def cmap(path):
    from fontTools.ttLib import TTFont
    return set(TTFont(path).getBestCmap())


def split(mona_text, symbol_text):
    symbols = symbol_range()
    chars = shown_characters()
    mona, other = cmap(MONA), cmap(SYMBOLS)
    to_mona = [c for c in chars if ord(c) not in symbols]
    to_symbols = [c for c in chars if ord(c) in symbols]
    # A character neither face draws, or only the other one: the range in style.css must say
    # where it comes from, or it would fall to whatever face the reader's system has.
    lost = [c for c in to_mona if ord(c) not in mona and not c.isspace()] + \
           [c for c in to_symbols if ord(c) not in other]
    if lost:
        sys.exit("web-fonts: no glyph in the face the page takes these from (see the symbol face's "
                 "unicode-range in web/style.css): " + " ".join(f"U+{ord(c):04X} {c}" for c in lost))
    with open(mona_text, "w", encoding="utf-8") as f:
        f.write("".join(to_mona))
    with open(symbol_text, "w", encoding="utf-8") as f:
        f.write("".join(to_symbols))


def check(site):
    symbols = symbol_range()
    mona, other = cmap(f"{site}/fonts/mona.woff2"), cmap(f"{site}/fonts/symbols.woff2")
    missing = [c for c in shown_characters()
               if not c.isspace() and ord(c) not in (other if ord(c) in symbols else mona)]
    if missing:
        sys.exit("missing from the shipped faces: " + " ".join(f"U+{ord(c):04X} {c}" for c in missing))
    print(f"{len(shown_characters())} characters, each with a glyph in its face")


if __name__ == "__main__":
    if sys.argv[1:2] == ["split"] and len(sys.argv) == 4:
        split(sys.argv[2], sys.argv[3])
    elif sys.argv[1:2] == ["check"] and len(sys.argv) == 3:
        check(sys.argv[2])
    else:
        sys.exit(__doc__)
