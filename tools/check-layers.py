#!/usr/bin/env python3
"""Checks that the folders of src/ stand in layers: every include runs from a
folder to itself or to a folder below it in LAYERS.

Usage: check-layers.py [SRC_DIR] [--objects OBJ_DIR [--nm NM]]
  SRC_DIR   default: src beside this script's folder
  OBJ_DIR   the built objects of src/ (build/CMakeFiles/tarncore.dir): then
            the calls are checked too, as the linker sees them. No object may
            use a function or variable defined in a higher folder (a header
            of the ground declaring what the top defines hides such a call
            from the includes), and no two files may call each other.
Prints each fault and exits 1; prints the order and exits 0 when there is
none. An order that only looks down has no circle, so the folder graph has
none either.
"""
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict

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


def check_objects(objects, src, nm, rank, faults):
    """Checks the symbols of the built objects; returns how many calls between files it saw."""
    defined = defaultdict(set)  # symbol -> objects defining it
    used = {}                   # object -> symbols it needs
    for root, _, files in os.walk(objects):
        for name in files:
            if not name.endswith((".obj", ".o")):
                continue
            path = os.path.join(root, name)
            source = os.path.join(src, os.path.relpath(path, os.path.join(objects, "src")))
            source = source[: -len(".obj")] if source.endswith(".obj") else source[: -len(".o")]
            if not os.path.exists(source):
                continue  # left behind by a file that moved away
            where = os.path.relpath(source, src)
            listing = subprocess.run([nm, "-C", path], capture_output=True, text=True, check=True).stdout
            needs = set()
            for line in listing.splitlines():
                line = line.strip()
                if line.startswith("U "):  # a demangled name may hold blanks
                    needs.add(line[2:])
                    continue
                parts = line.split(None, 2)
                if len(parts) == 3 and parts[1] in ("T", "D", "B", "R"):
                    defined[parts[2]].add(where)
            used[where] = needs
    calls = defaultdict(set)  # file -> files whose symbols it uses
    for where, needs in used.items():
        for symbol in needs:
            owners = defined.get(symbol, ())
            if len(owners) != 1:
                continue  # the system's, or an inline one every user makes for itself
            owner = next(iter(owners))
            if owner == where:
                continue
            calls[where].add(owner)
            folder, other = where.split(os.sep)[0], owner.split(os.sep)[0]
            if folder in rank and other in rank and rank[other] > rank[folder]:
                faults.append(f"{where}: uses {symbol} of the higher layer {other} ({owner})")
    for where in sorted(calls):
        for owner in sorted(calls[where]):
            if where < owner and where in calls.get(owner, ()):
                faults.append(f"{where} and {owner} call each other")
    return sum(len(v) for v in calls.values())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    objects = nm = None
    if "--objects" in args:
        i = args.index("--objects")
        objects = os.path.abspath(args[i + 1])
        del args[i : i + 2]
    if "--nm" in args:
        i = args.index("--nm")
        nm = args[i + 1]
        del args[i : i + 2]
    src = os.path.abspath(args[0] if args else os.path.join(here, "..", "src"))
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
    linked = ""
    if objects:
        nm = nm or shutil.which("x86_64-w64-mingw32-nm") or shutil.which("nm")
        if not nm or not os.path.isdir(objects):
            print(f"check-layers: cannot read the objects in {objects} (nm: {nm})")
            return 1
        linked = f", and {check_objects(objects, src, nm, rank, faults)} file-to-file uses, none up, none both ways"
    if faults:
        print("the layers of src/ are broken (" + " < ".join(LAYERS) + "):")
        for fault in faults:
            print("  " + fault)
        return 1
    print(f"layers hold: {checked} includes between folders{linked}: " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
