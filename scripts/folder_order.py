#!/usr/bin/env python3
# folder_order.py ORDER SRC [EXPECTED]: checks every #include under SRC against the folder
# order. ORDER is the subsystem list, lowest first, as CMake's BRISOMAT_SUBSYSTEMS holds it
# (blanks or semicolons between the names). Prints one line "file:line: why" for each
# include that breaks a rule and exits 1 when there is any. With EXPECTED (a file of such
# lines) it exits 0 only when exactly those lines are found: that is how the check proves
# on a small broken tree that it catches what it should.
#
# The rules:
# - A file includes headers of its own subsystem and of subsystems before it, never of one
#   after it. The one exception: the container shares data/codepage.hpp (the case fold).
# - The core of a subsystem (src/<sub>/*) is standard C++: no Qt header (<Q...>), and no
#   header of a gui/, net/ or cli/ folder or of controls/.
# - Qt headers only in gui/, net/ and paint/ folders, controls/ and the programs (app/gui,
#   app/cli).
# - A net/ or paint/ folder is Qt without widgets: no controls/ and no gui/ header.
# - controls/ serves every window: no gui/ header of a subsystem.
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
EXCEPTIONS = {("container", "data/codepage.hpp")}
QT_FOLDERS = {"gui", "net", "paint", "cli"}


def kind(parts):
    """The kind of code a path (split in folders) holds: controls, gui, net, cli or core."""
    if parts[0] == "controls":
        return "controls"
    if len(parts) > 2 and parts[1] in QT_FOLDERS:
        return parts[1]
    return "core"


def problems(relative, include, quoted, rank):
    parts = relative.parts
    own = kind(parts)
    if not quoted:
        if re.match(r"Q", include) and own == "core":
            yield f"Qt header <{include}> outside the gui/, net/, paint/, controls/ and program folders"
        return
    target = pathlib.PurePosixPath(include).parts
    if len(target) < 2:
        return  # beside the file itself
    target_kind = kind(target)
    if own == "core" and target_kind != "core":
        yield f"the standard-C++ core includes {include}"
    if own in ("net", "paint") and target_kind in ("gui", "controls"):
        yield f"{own}/ code (no widgets) includes {include}"
    if own == "controls" and target_kind == "gui":
        yield f"controls/ includes the window header {include}"
    if parts[0] in rank and target[0] in rank and rank[target[0]] > rank[parts[0]]:
        if (parts[0], include) not in EXCEPTIONS:
            yield f"includes {include}: {target[0]} comes after {parts[0]}"


def check(order, src):
    rank = {name: i for i, name in enumerate(order)}
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp") or not path.is_file():
            continue
        relative = path.relative_to(src)
        lines = path.read_text(encoding="latin-1").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            for why in problems(relative, match.group(2), match.group(1) == '"', rank):
                found.append(f"{relative}:{number}: {why}")
    return found


def main(argv):
    if len(argv) not in (3, 4):
        print("usage: folder_order.py ORDER SRC [EXPECTED]", file=sys.stderr)
        return 2
    order = re.split(r"[;\s]+", argv[1].strip())
    src = pathlib.Path(argv[2])
    found = check(order, src)
    if len(argv) == 4:
        expected = pathlib.Path(argv[3]).read_text().splitlines()
        for line in sorted(set(expected) - set(found)):
            print(f"not caught: {line}")
        for line in sorted(set(found) - set(expected)):
            print(f"caught, not expected: {line}")
        return 0 if sorted(found) == sorted(expected) else 1
    for line in found:
        print(f"{src / line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
