#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own, or a game library links one above it.

Every target has the project root on its include path, so the compiler lets any file include any
header; these rules keep the layers apart (the libraries' links, which point down only, keep a call
up from linking). An include is resolved as the compiler would:
beside the including file first, then from the project root.

    scripts/check_layers.py             # the repository; exit 1 and one line a violation
    scripts/check_layers.py ROOT        # another tree laid out the same way
    scripts/check_layers.py --self-test # the rules against planted includes in scratch trees
"""
import os
import re
import sys
import tempfile

# The game's libraries, lowest first, each with the libraries it builds on (game/CMakeLists.txt
# links the same): a game folder may include its own headers and those of what it builds on, never
# those of a library above it or beside it.
GAME_LIBRARIES = [
    ("game/services/", ()),
    ("game/play/", ("game/services/",)),
    ("game/world/", ("game/play/", "game/services/")),
    ("game/vehicles/", ("game/world/", "game/play/", "game/services/")),
    ("game/frontend/", ("game/play/", "game/services/")),
]


def game_rules():
    folders = [folder for folder, _ in GAME_LIBRARIES]
    for folder, below in GAME_LIBRARIES:
        banned = tuple(f for f in folders if f != folder and f not in below)
        if banned:
            yield (folder, banned, f"{folder} builds on {', '.join(below) or 'the engine alone'}")


# (folder, folders its files must not include, why). A folder is a path from the root, ending in /.
RULES = [
    ("engine/", ("game/", "autoplay/", "app/"), "the engine knows no game class"),
    ("game/", ("autoplay/", "app/"), "the game knows neither the bot nor the program around it"),
    *game_rules(),
]
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def target_of(root, source, quote, name):
    """The included file's path from the root, as the compiler finds it."""
    here = os.path.dirname(os.path.join(root, source))
    beside = os.path.normpath(os.path.join(here, name))
    if quote == '"' and (name.startswith(".") or os.path.exists(beside)):
        return os.path.relpath(beside, root).replace(os.sep, "/")
    return os.path.normpath(name).replace(os.sep, "/")


LINK = re.compile(r"target_link_libraries\(\s*(gw_game_[a-z]+)\b([^)]*)\)")


def link_violations(root):
    """game/CMakeLists.txt: a game library linking one that is not below it in GAME_LIBRARIES."""
    path = os.path.join(root, "game", "CMakeLists.txt")
    if not os.path.exists(path):
        return []
    below = {"gw_game_" + folder.split("/")[1]: {"gw_game_" + b.split("/")[1] for b in under}
             for folder, under in GAME_LIBRARIES}
    with open(path, encoding="utf-8") as f:
        text = f.read()
    out = []
    for match in LINK.finditer(text):
        library, links = match.group(1), set(re.findall(r"\bgw_game_[a-z]+\b", match.group(2)))
        line = text.count("\n", 0, match.start()) + 1
        if library not in below:
            out.append(f"game/CMakeLists.txt:{line}: {library} is not a library of GAME_LIBRARIES")
            continue
        for up in sorted(links - below[library]):
            out.append(f"game/CMakeLists.txt:{line}: {library} links {up}, which is not below it")
    return out


def violations(root):
    out = link_violations(root)
    for folder, banned, why in RULES:
        top = os.path.join(root, folder)
        for directory, _dirs, files in os.walk(top):
            for file in sorted(files):
                if not file.endswith(SOURCES):
                    continue
                source = os.path.relpath(os.path.join(directory, file), root).replace(os.sep, "/")
                with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = target_of(root, source, match.group(1), match.group(2))
                        if target.startswith(banned):
                            out.append(f"{source}:{number}: includes {target}; {folder} must not include "
                                       f"{', '.join(banned)} ({why})")
    return sorted(out)


# Planted includes and what the rules must say of them: (file, its line, a violation?).
CASES = [
    ("engine/core/Thing.cpp", '#include "game/play/GameManager.h"', True),
    ("engine/core/Thing.h", "#include <autoplay/Autoplay.h>", True),
    ("engine/render/Thing.cpp", '#include "../../app/Setup.h"', True),
    ("engine/ui/Thing.cpp", '  #  include "app/Setup.h"', True),
    ("game/play/Thing.cpp", '#include "autoplay/Autoplay.h"', True),
    ("game/vehicles/crane/Thing.h", '#include "app/Setup.h"', True),
    ("engine/core/Thing.cpp", '#include "engine/core/Other.h"', False),
    ("engine/core/Thing.cpp", '#include "Other.h"', False),
    ("engine/core/Thing.cpp", "#include <glm/glm.hpp>", False),
    ("engine/core/Thing.cpp", '// #include "game/play/GameManager.h"', False),
    ("engine/core/Thing.cpp", '#include "gameplay/Thing.h"', False),
    ("game/play/Thing.cpp", '#include "engine/core/Other.h"', False),
    ("game/play/Thing.cpp", '#include "game/vehicles/KindRows.h"', True),
    ("game/play/Thing.h", '#include "../vehicles/crane/Thing.h"', True),
    ("game/play/Thing.cpp", '#include "game/frontend/MainMenu_Manger.h"', True),
    ("game/play/Thing.cpp", '#include "game/world/GpsHandler.h"', True),
    ("game/services/Thing.cpp", '#include "game/play/GameManager.h"', True),
    ("game/world/Thing.cpp", '#include "game/vehicles/KindRows.h"', True),
    ("game/frontend/Thing.cpp", '#include "game/vehicles/KindRows.h"', True),
    ("game/vehicles/crane/Thing.cpp", '#include "game/frontend/MainMenu_Manger.h"', True),
    ("game/play/Thing.cpp", '#include "game/play/GameManager.h"', False),
    ("game/play/Thing.cpp", '#include "game/services/AdsManager.h"', False),
    ("game/vehicles/crane/Thing.cpp", '#include "game/play/LevelContext.h"', False),
    ("game/vehicles/crane/Thing.cpp", '#include "game/world/GpsHandler.h"', False),
    ("game/frontend/Thing.cpp", '#include "game/play/VehicleKinds.h"', False),
    ("game/Thing.cpp", '#include "game/vehicles/KindRows.h"', False),
    ("autoplay/Thing.cpp", '#include "game/play/GameManager.h"', False),
    ("app/Thing.cpp", '#include "autoplay/Autoplay.h"', False),
    ("tests/Thing.cpp", '#include "app/Setup.h"', False),
]
# Planted links of game/CMakeLists.txt: (the call's arguments, a violation?).
LINK_CASES = [
    ("gw_game_play PUBLIC gw_game_services gw_core", False),
    ("gw_game_vehicles PUBLIC gw_game_world gw_game_play", False),
    ("gw_game_play PUBLIC gw_game_services gw_game_vehicles", True),
    ("gw_game_services PUBLIC gw_core\n  gw_game_play", True),
    ("gw_game_frontend PRIVATE gw_game_world", True),
    ("gw_game_world PUBLIC gw_game_frontend", True),
    ("gw_game_extra PUBLIC gw_game_play", True),
]
HEADERS = ["engine/core/Other.h", "game/play/GameManager.h", "game/play/LevelContext.h",
           "game/play/VehicleKinds.h", "game/vehicles/KindRows.h", "game/vehicles/crane/Thing.h",
           "game/world/GpsHandler.h", "game/frontend/MainMenu_Manger.h", "game/services/AdsManager.h",
           "autoplay/Autoplay.h", "app/Setup.h"]


def self_test():
    failed = 0
    for source, line, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in [(h, "#pragma once\n") for h in HEADERS] + [(source, f"// a file\n{line}\n")]:
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            found = violations(root)
            ok = bool(found) == expected and all(v.startswith(f"{source}:2: includes ") for v in found)
            print(f"{'ok  ' if ok else 'FAIL'} {source}: {line.strip()}  ->  {found[0] if found else 'allowed'}")
            failed += not ok
    for links, expected in LINK_CASES:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "game"))
            with open(os.path.join(root, "game", "CMakeLists.txt"), "w") as f:
                f.write(f"add_library(x STATIC a.cpp)\ntarget_link_libraries({links})\n")
            found = violations(root)
            ok = bool(found) == expected and all(v.startswith("game/CMakeLists.txt:2: ") for v in found)
            print(f"{'ok  ' if ok else 'FAIL'} game/CMakeLists.txt: {links}  ->  {found[0] if found else 'allowed'}")
            failed += not ok
    total = len(CASES) + len(LINK_CASES)
    print(f"{total - failed} of {total} cases as expected")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) > 2 or sys.argv[1:2] in (["-h"], ["--help"]):
        print(__doc__.strip())
        return 2
    root = sys.argv[1] if len(sys.argv) == 2 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = violations(root)
    for v in found:
        print(v, file=sys.stderr)
    if found:
        print(f"{len(found)} include(s) or link(s) across the layers", file=sys.stderr)
        return 1
    print("layers: no include or link reaches up")
    return 0


if __name__ == "__main__":
    sys.exit(main())
