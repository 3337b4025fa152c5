#!/usr/bin/python3
"""The windows' font for the site: IPAPGothic cut down to the characters the
windows can show, as WOFF2 (fontTools, brotli).

  font_subset.py --font ipagp.ttf --output FONT.woff2 [--strings FILE...] [--texts FILE...]

The characters: printable ASCII (the adapter's values, the numbers the user
types), every character of the string literals of the C++ --strings (the
templates, the message texts), and every character of the --texts
(translations/ta_en.ts, the pages); escapes (\\u00d7) count as what they
stand for. The build fails where the font lacks one of them, so that a new
text is never drawn in a fallback face unnoticed.
"""
import argparse
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def string_literals(source):
    """The contents of the C++ source's string and character literals; comments left out."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith('//', i):
            i = source.find('\n', i)
            i = n if i < 0 else i
        elif source.startswith('/*', i):
            i = source.find('*/', i + 2)
            i = n if i < 0 else i + 2
        elif source.startswith('R"', i) and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == '_')):
            open_paren = source.find('(', i)
            delimiter = source[i + 2:open_paren]
            close = source.find(')' + delimiter + '"', open_paren)
            out.append(source[open_paren + 1:close])
            i = close + len(delimiter) + 2
        elif c in '"\'':
            j = i + 1
            while j < n and source[j] != c:
                j += 2 if source[j] == '\\' else 1
            out.append(source[i + 1:j])
            i = j + 1
        else:
            i += 1
    return out


def with_escapes(text):
    """`text` and the characters its \\uXXXX and \\UXXXXXXXX escapes stand for (C++, JavaScript)."""
    escaped = re.findall(r'\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})', text)
    return text + ''.join(chr(int(short or long, 16)) for short, long in escaped)


def characters(strings, texts):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in strings:
        with open(path, encoding='utf-8') as f:
            for literal in string_literals(f.read()):
                chars.update(with_escapes(literal))
    for path in texts:
        with open(path, encoding='utf-8') as f:
            chars.update(with_escapes(f.read()))
    # Line breaks and tabs are no glyphs.
    return sorted(c for c in chars if c >= ' ' and c != '\x7f')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--font', required=True)
    parser.add_argument('--output', required=True)
    parser.add_argument('--strings', nargs='*', default=[])
    parser.add_argument('--texts', nargs='*', default=[])
    args = parser.parse_args()

    wanted = characters(args.strings, args.texts)
    font = TTFont(args.font)
    cmap = font.getBestCmap()
    missing = [c for c in wanted if ord(c) not in cmap]
    if missing:
        listed = ' '.join('U+%04X %s' % (ord(c), c) for c in missing)
        sys.exit('font_subset: %s has no glyph for %s' % (args.font, listed))

    options = subset.Options()
    options.flavor = 'woff2'
    options.hinting = False  # the browser rasterises; the hints are most of the size
    options.desubroutinize = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]  # the copyright and the names; the licence text is the package's
    options.layout_features = ['kern', 'palt', 'vert']
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    font.flavor = 'woff2'
    font.save(args.output)

    kept = TTFont(args.output).getBestCmap()
    lost = [c for c in wanted if ord(c) not in kept]
    if lost:
        sys.exit('font_subset: the subset lost %s' % ' '.join('U+%04X' % ord(c) for c in lost))


if __name__ == '__main__':
    main()
