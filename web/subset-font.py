#!/usr/bin/env python3
"""Cuts the interface fonts down to the characters the game can show: printable ASCII (names,
numbers and whatever a player types) and every other character written in the game's sources and
data files. The page then downloads a few dozen kilobytes of font instead of megabytes."""
import argparse
import os
import sys

from fontTools import subset


def characters_in(folders):
    found = set(chr(c) for c in range(0x20, 0x7F))
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                path = os.path.join(root, name)
                try:
                    with open(path, encoding="utf-8") as text:
                        found.update(c for c in text.read() if ord(c) > 0x7F and c.isprintable())
                except UnicodeDecodeError:
                    continue  # not a text file
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True)
    parser.add_argument("--fonts", nargs="+", required=True)
    parser.add_argument("--texts", nargs="+", required=True)
    args = parser.parse_args()
    text = "".join(sorted(characters_in(args.texts)))
    os.makedirs(args.out, exist_ok=True)
    for font in args.fonts:
        if not os.path.isfile(font):
            sys.exit(f"subset-font: {font}: no such font file (fonts-dejavu-core installs it)")
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        loaded = subset.load_font(font, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(loaded)
        subset.save_font(loaded, os.path.join(args.out, os.path.basename(font)), options)
    print(f"subset-font: kept {len(text)} characters")


if __name__ == "__main__":
    main()
