#!/usr/bin/env python3
"""The layering check: reads every source file's #include "..." lines and fails on
  - a folder including a folder it does not stand on (a subsystem including another, the shell
    or the phone's files including a subsystem, anything below including what is above it);
  - a file of a widget-free library (every library of ours but the window targets, the shell,
    the assembly and the dialogs' seam; the command line's among them) including Qt, the shell, the dialogs' seam or a window target's header;
  - a circle between files: a file's header and source taken together, one file using another
    that, by any way round, uses it back.
Run from anywhere; exit status 1 with one line per fault, 0 when the layers hold."""

import collections
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

LOWER = ["platform", "support", "phone"]
SUBSYSTEMS = ["fm", "backup", "seem", "pbe"]
# What each folder may include, besides itself.
STANDS_ON = {
    "platform": [],
    "support": ["platform"],
    "phone": ["support", "platform"],
    "vphone": ["support", "platform"],
    "phonefs": ["phone", "support", "platform"],
    "app": LOWER,
    "program": ["app", "phonefs", "vphone"] + SUBSYSTEMS + LOWER,
}
for subsystem in SUBSYSTEMS:
    STANDS_ON[subsystem] = ["app", "phonefs"] + LOWER

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
LIBRARY = re.compile(r"add_library\((\w+)\s+STATIC(.*?)\)", re.S)


def sources():
    for folder in STANDS_ON:
        for directory, _, names in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(directory, name), ROOT)


def libraries():
    """Each library of ours with the files its CMakeLists.txt lists, as paths from the root."""
    found = {}
    for folder in STANDS_ON:
        for directory, _, names in os.walk(os.path.join(ROOT, folder)):
            if "CMakeLists.txt" not in names:
                continue
            with open(os.path.join(directory, "CMakeLists.txt"), encoding="utf-8") as cmake:
                text = re.sub(r"#.*", "", cmake.read())
            base = os.path.relpath(directory, ROOT)
            for name, listed in LIBRARY.findall(text):
                found[name] = {os.path.normpath(os.path.join(base, f)) for f in listed.split()}
    return found


def widget_free(found):
    """The libraries without widgets: all but the window targets, the shell, the assembly and the
    dialogs' seam (platform/ui)."""
    windowed = ("zanfor_app", "zanfor_program", "zanfor_seam")
    return {name for name in found if not name.endswith("_window") and name not in windowed}


def stem(path):
    return os.path.splitext(path)[0]


def folder_faults(includes):
    faults = []
    for path, found in includes.items():
        folder = path.split(os.sep)[0]
        for kind, target in found:
            top = target.split("/")[0]
            if kind == '"' and "/" in target and top in STANDS_ON and top != folder \
                    and top not in STANDS_ON[folder]:
                faults.append(f"{path}: includes {target}: {folder}/ does not stand on {top}/")
    return faults


def widget_faults(includes):
    found = libraries()
    free = widget_free(found)
    windowed = {stem(f) for name, files in found.items() if name not in free for f in files}
    faults = []
    for name in sorted(free):
        # The files listed, and the header of each source listed.
        files = set(found[name])
        files |= {stem(f) + ".h" for f in found[name] if stem(f) + ".h" in includes}
        for file in sorted(files):
            for kind, target in includes.get(file, []):
                if kind == "<" and re.match(r"Q[A-Za-z]", target):
                    faults.append(f"{file}: {name} has no widgets but includes <{target}>")
                elif kind == '"' and (target.startswith(("app/", "platform/ui/"))
                                      or stem(target) in windowed):
                    faults.append(f"{file}: {name} has no widgets but includes {target}")
    return faults


def circle_faults(includes):
    """A header and its source taken as one file; a header without a source (declarations and
    inline code only) uses nothing back at link time, so it is no part of a circle."""
    with_source = {stem(p) for p in includes if p.endswith(".cpp")}
    uses = collections.defaultdict(set)
    for path, found in includes.items():
        for kind, target in found:
            if kind == '"' and stem(target) != stem(path) and stem(target) in with_source:
                uses[stem(path)].add(stem(target))
    return ["a circle between files: " + ", ".join(sorted(circle)) for circle in circles(uses)]


def main():
    includes = {}
    for path in sources():
        with open(os.path.join(ROOT, path), encoding="utf-8") as source:
            includes[path] = INCLUDE.findall(source.read())
    faults = folder_faults(includes) + widget_faults(includes) + circle_faults(includes)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


def circles(uses):
    """The strongly connected groups of more than one file (Tarjan's algorithm, iterative)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = 0
    for start in sorted(uses):
        if start in index:
            continue
        work = [(start, iter(sorted(uses[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(uses[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(group)
    return groups


if __name__ == "__main__":
    sys.exit(main())
