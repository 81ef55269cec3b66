"""Makes the two card-printer stripe fonts for the tests from a free font: its printable ASCII
glyphs under the family names the card printer drivers install.

usage: stripe_fonts.py SOURCE.ttf OUTPUT_FOLDER  (prints the written files, one a line)
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILIES = [
    ("Mag Track 2 XPS Card Printer", "MagTrack2XPSCardPrinter", "magtrack2xps.ttf"),
    ("Track 2 - Magnetic stripe", "Track2-Magneticstripe", "track2.ttf"),
]


def renamed(source, family, postscript):
    font = TTFont(source)
    options = subset.Options()
    options.name_IDs = []
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=range(0x20, 0x7F))
    subsetter.subset(font)
    names = font["name"]
    names.names = []
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        for name_id, value in ((1, family), (2, "Regular"), (3, postscript), (4, family),
                               (6, postscript)):
            names.setName(value, name_id, platform, encoding, language)
    return font


def main():
    source, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    for family, postscript, file_name in FAMILIES:
        path = os.path.join(folder, file_name)
        renamed(source, family, postscript).save(path)
        print(path)


if __name__ == "__main__":
    main()
