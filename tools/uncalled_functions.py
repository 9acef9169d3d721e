#!/usr/bin/env python3
"""Lists the functions declared in src/game whose name nothing in src/ or tests/ uses but their own declarations
and definitions. A text count by name: a function that shares its name with a called one is not listed, and one
reached only through a table, a pointer or an override still shows its name where it is reached, so it is not
listed either. Each line is "file:line<TAB>scope::name". Needs universal-ctags.

    tools/uncalled_functions.py [FOLDER ...]     folders of src/game to report on; all of them when none is given
"""
import collections
import json
import os
import re
import subprocess
import sys

os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
folders = set(sys.argv[1:])


def sources(top):
    for folder, _, files in os.walk(top):
        for name in files:
            if name.endswith((".hpp", ".cpp")):
                yield os.path.join(folder, name)


files = sorted(sources("src")) + sorted(sources("tests"))
tagged = subprocess.run(["ctags", "--output-format=json", "--c++-kinds=fp", "--fields=+nKSZ", "--language-force=C++",
                         "-f", "-"] + files, capture_output=True, text=True, check=True).stdout
tags = [json.loads(line) for line in tagged.splitlines() if line.startswith("{")]
declared = collections.defaultdict(set)
for tag in tags:
    declared[tag["name"]].add((tag["path"], tag["line"]))

comment = re.compile(r"//.*?$|/\*.*?\*/", re.S | re.M)
word = re.compile(r"[A-Za-z_]\w*")
uses = collections.defaultdict(list)
for path in files:
    with open(path, encoding="utf-8", errors="replace") as source:
        text = comment.sub(lambda found: "\n" * found.group(0).count("\n"), source.read())
    for number, line in enumerate(text.split("\n"), 1):
        for name in set(word.findall(line)):
            uses[name].append((path, number))

seen = set()
for tag in tags:
    path, name, scope = tag["path"], tag["name"], tag.get("scope", "")
    if not path.startswith("src/game/") or (folders and path.split("/")[2] not in folders):
        continue
    if "__anon" in name or "__anon" in scope or name.startswith(("operator", "~")) or scope.split("::")[-1] == name:
        continue
    if (scope, name) in seen:
        continue
    seen.add((scope, name))
    if all(use in declared[name] for use in uses[name]):
        print(f"{path}:{tag['line']}\t{scope + '::' if scope else ''}{name}")
