#!/usr/bin/env python3
"""Checks that the folders of src/ stand in layers: every include runs from a
folder to itself or to a folder below it in LAYERS.

Usage: check-layers.py [SRC_DIR]   (default: src beside this script's folder)
Prints each include that runs up (or into a folder the order does not name)
and exits 1; prints the order and exits 0 when there is none. An order that
only looks down has no circle, so the folder graph has none either.
"""
import os
import re
import sys

# Lowest first. A folder may include its own headers and those of the
# folders before it, never those after it.
LAYERS = [
    "resources",  # dialog and command ids, the art: includes nothing
    "platform",   # Win32 and DOS-style calls: files, dates, drops, the desktop
    "shell",      # the ground: window records, program-wide state, messages, titles, number text
    "pictures",   # icons, built-in pictures, faces
    "settings",   # the .ini files and window placement
    "model",      # a directory's entries: scanning, sorting, their texts, the layout of a view
    "launch",     # associations, starting programs, the FlashBack list
    "fileops",    # copy, move, delete, rename, drag and drop
    "drives",     # drive icons, opening and refreshing directory windows
    "menus",      # the menus and the program's system commands
    "dirwindow",  # directory windows: painting, gestures, status bar, in-place rename
    "app",        # start-up, the main window, the end: included by nothing
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path, src):
    rel = os.path.relpath(path, src)
    return None if rel.startswith("..") else rel.split(os.sep)[0]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src"))
    rank = {name: i for i, name in enumerate(LAYERS)}
    faults = []
    checked = 0
    for root, _, files in os.walk(src):
        folder = folder_of(root, src)
        if folder is None or root == src:
            continue
        for name in sorted(files):
            if not name.endswith((".c", ".cc", ".cpp", ".h", ".hpp", ".rc")):
                continue
            path = os.path.join(root, name)
            where = os.path.relpath(path, src)
            if folder not in rank:
                faults.append(f"{where}: folder '{folder}' has no place in the layer order")
                break
            with open(path, encoding="latin-1") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    # As the compiler looks: beside the file first, then from src/.
                    target = os.path.normpath(os.path.join(root, m.group(1)))
                    if not os.path.exists(target):
                        target = os.path.normpath(os.path.join(src, m.group(1)))
                    if not os.path.exists(target):
                        continue  # a system header
                    other = folder_of(target, src)
                    if other is None or other == folder or target == os.path.normpath(os.path.join(src, os.path.basename(target))):
                        continue
                    checked += 1
                    if other not in rank:
                        faults.append(f"{where}:{number}: includes {m.group(1)}, in a folder the order does not name")
                    elif rank[other] > rank[folder]:
                        faults.append(f"{where}:{number}: {folder} includes {m.group(1)} from the higher layer {other}")
    if faults:
        print("includes that run up the layers (" + " < ".join(LAYERS) + "):")
        for fault in faults:
            print("  " + fault)
        return 1
    print(f"layers hold: {checked} includes between folders all run down " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
