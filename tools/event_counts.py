#!/usr/bin/env python3
"""Counts what ties the game's code together: the state that lasts as long as the process, the calls into higher
folders, and how far one header's change reaches in the build.

    tools/event_counts.py [BUILD_DIR]    (an existing, up-to-date build; build/ by default)

What it counts, and from where:
- mutable variables of static storage in src/game, from the symbol tables of game/'s object files (the writable
  data sections; each variable once, however many objects hold it): at namespace scope, static data members,
  function-local statics, and those that game/data's objects hold;
- static self-handles: static data members that hold a `Ref` or a pointer to their own class (the source's text);
- `Link` slots declared in src/game (the source's text);
- the variables that tests/fresh_run/fresh_run.cpp gives back their first value before each test;
- the compiled sources whose recorded header dependencies include game/data/game_enums.hpp and
  game/data/level_kind.hpp, and the most that one header of the cop chase's and the city bus parking's folders
  reaches (what is rebuilt when it changes).
"""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
GAME = SRC / "game"

WRITABLE = re.compile(r"^\.(data|bss|tdata|tbss)(\.|$)")
READ_ONLY = re.compile(r"^\.data\.rel\.ro(\.|$)")


def sources(folder, suffixes=(".hpp", ".cpp")):
    return sorted(p for p in folder.rglob("*") if p.suffix in suffixes)


def namespaces():
    """Every namespace that src/ opens, so that a qualified variable can be told from a class's static member."""
    names = {"kb", "std", "(anonymous namespace)"}
    for path in sources(SRC):
        for match in re.finditer(r"^\s*(?:inline\s+)?namespace\s+([A-Za-z_][\w:]*)\s*\{", path.read_text(), re.M):
            names.update(match.group(1).split("::"))
    return names


def split_qualified(name):
    """`a::b<c::d>::e` as ["a", "b<c::d>", "e"]."""
    parts, depth, current, i = [], 0, "", 0
    while i < len(name):
        if name[i] in "<(":
            depth += 1
        elif name[i] in ">)":
            depth -= 1
        if depth == 0 and name.startswith("::", i):
            parts.append(current)
            current, i = "", i + 2
            continue
        current += name[i]
        i += 1
    parts.append(current)
    return parts


def static_variables(build):
    """{mangled name: (demangled name, set of object files)} of game/'s writable variables."""
    # An object whose source has since been removed stays in the build folder; it counts for nothing.
    objects = sorted(p for p in (build / "src" / "CMakeFiles").glob("*.dir/game/**/*.o")
                     if (ROOT / "src" / str(p).split(".dir/", 1)[1].removesuffix(".o")).exists())
    found = {}
    for obj in objects:
        table = subprocess.run(["objdump", "-t", str(obj)], capture_output=True, text=True, check=True).stdout
        for line in table.splitlines():
            fields = line.split()
            # address, flags..., section, size, name: an object symbol that this file defines.
            if len(fields) < 5 or " O " not in line or fields[-3] == "*UND*":
                continue
            section, name = fields[-3], fields[-1]
            if not WRITABLE.match(section) or READ_ONLY.match(section):
                continue
            if name.startswith(("_ZGV", "_ZTV", "_ZTI", "_ZTS", "DW.ref.", ".")) or name.startswith("_ZStL"):
                continue
            found.setdefault(name, set()).add(obj)
    names = list(found)
    demangled = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True,
                               check=True).stdout.splitlines()
    return {mangled: (plain, found[mangled]) for mangled, plain in zip(names, demangled)}


def variable_counts(build):
    known = namespaces()
    at_namespace = members = local = in_data = 0
    for mangled, (plain, objects) in static_variables(build).items():
        if mangled.startswith("_ZZ") or ")::" in plain:
            local += 1
        elif all(part in known for part in split_qualified(plain)[:-1]):
            at_namespace += 1
        else:
            members += 1
        if any("/game_data.dir/" in str(obj) for obj in objects):
            in_data += 1
    return at_namespace, members, local, in_data


def self_handles():
    """Static data members `static [inline] Ref<C> name` or `static [inline] C* name` inside class C."""
    count = 0
    for path in sources(GAME):
        text = path.read_text()
        classes = [(m.start(), m.group(1)) for m in re.finditer(r"^\s*(?:class|struct)\s+(\w+)[^;{]*\{", text, re.M)]
        for member in re.finditer(r"^\s*static\s+(?:inline\s+)?(?:Ref<(\w+)>|(\w+)\s*\*)\s*\w+\s*[;={]", text, re.M):
            held = member.group(1) or member.group(2)
            enclosing = [name for start, name in classes if start < member.start()]
            if enclosing and enclosing[-1] == held:
                count += 1
    return count


def link_slots():
    """Each slot once: declared in a header, or only in a source (an `extern` in a header defined in a source, as
    the `decltype` definitions of game/data/links.cpp are, counts once)."""
    declaration = re.compile(r"\bLink<[^;{}]*>\s+(\w+)\s*[;={]")
    declared = {path: declaration.findall(path.read_text()) for path in sources(GAME)}
    in_headers = {name for path, names in declared.items() if path.suffix == ".hpp" for name in names}
    return sum(len(names) if path.suffix == ".hpp" else len(set(names) - in_headers)
               for path, names in declared.items())


def fresh_run_resets():
    """The variables named in `keep(...)` calls, and the other lines of the reset before each test."""
    text = (ROOT / "tests" / "fresh_run" / "fresh_run.cpp").read_text()
    count = 0
    for call in re.finditer(r"\bkeep\(([^;]*)\);", text):
        if "T&" in call.group(1):
            continue
        count += len([a for a in call.group(1).split(",") if a.strip()])
    start = text.find("void OnTestStart")
    body = text[start:text.find("\n    }\n", start)]
    count += len(re.findall(r"^\s+(?!for \(const auto& restore)(?!//)\S.*;$", body, re.M))
    return count


def dependencies(build):
    """{object: set of the project's files it was compiled from} from ninja's record, through precompiled headers."""
    record = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True, text=True,
                            check=True).stdout
    deps, target = {}, None
    for line in record.splitlines():
        if not line.startswith(" ") and "#deps" in line:
            target = line.split(":")[0]
            deps[target] = set()
        elif line.strip() and target:
            path = (build / line.strip()).resolve()
            deps[target].add(path)
            if line.strip().endswith(".gch"):
                deps[target].add(line.strip())
    for target, files in deps.items():
        for gch in [f for f in files if isinstance(f, str)]:
            files |= deps.get(gch.replace(str(build) + "/", ""), set())
    return {t: {f for f in files if isinstance(f, pathlib.Path)} for t, files in deps.items() if t.endswith(".o")}


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build").resolve()
    at_namespace, members, local, in_data = variable_counts(build)
    print(f"mutable variables in src/game:           {at_namespace + members + local}")
    print(f"  at namespace scope:                    {at_namespace}")
    print(f"  static data members:                   {members}")
    print(f"  function-local statics:                {local}")
    print(f"  held by game/data's objects:           {in_data}")
    print(f"static self-handles:                     {self_handles()}")
    print(f"Link slots:                              {link_slots()}")
    print(f"fresh_run's resets:                      {fresh_run_resets()}")

    deps = dependencies(build)
    game_objects = {t for t in deps if "/src/CMakeFiles/" in "/" + t}
    for header in ("game/data/game_enums.hpp", "game/data/level_kind.hpp"):
        path = GAME.parent / header
        reached = {t for t, files in deps.items() if path in files}
        print(f"sources including {header + ':':27} {len(reached & game_objects)} of {len(game_objects)} in src, "
              f"{len(reached)} of {len(deps)} in all")
    for kind in ("cop_bust", "bus_parking"):
        headers = sources(GAME / "events" / kind, (".hpp",)) + [GAME / "events" / f"{kind}.hpp"]
        reach = {h: {t for t, files in deps.items() if h in files} for h in headers if h.exists()}
        widest = max(reach, key=lambda h: len(reach[h]))
        print(f"rebuilt by one header of {kind + ':':15} {len(reach[widest])} "
              f"({widest.relative_to(SRC)}; any of the folder's headers: {len(set().union(*reach.values()))})")


if __name__ == "__main__":
    main()
