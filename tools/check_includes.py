#!/usr/bin/env python3
"""Checks that every #include stays inside the module stack declared in CMake.

The stack comes from module_stack.json, which CMake writes into the build tree
(cmake/Modules.cmake). The rules:
  - a module includes its own headers and those of the modules it depends on (directly
    or through them), never one of a module above it or beside it;
  - only engine code (src/platform) includes third-party headers, and only those of the
    libraries its module names; game code, the demo and the app include engine headers
    and the C++ standard library only;
  - engine code never includes game code, the demo or the app;
  - a test, benchmark or app source includes what the binary it is built into links.

Run by ctest as check_includes; by hand:
  tools/check_includes.py --stack build/release/module_stack.json --root .
Exits 1 and prints one line per wrong include (file:line: what is wrong) when any is found.
"""
import argparse
import fnmatch
import json
import os
import re
import sys

# The C++ standard library (and the C library through its <c...> names).
STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
cwctype deque exception execution expected filesystem format forward_list fstream functional
future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale
map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
version
""".split())

# The operating system's own headers (and the compiler runtime's cxxabi.h), which engine code (and tests) may use.
SYSTEM_HEADERS = ["cxxabi.h", "unistd.h", "fcntl.h", "sys/*", "signal.h", "errno.h", "dlfcn.h", "pthread.h", "grp.h", "pwd.h", "spawn.h", "poll.h", "netinet/*", "arpa/*"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
CHECKED_TREES = ("src", "tests", "bench")


class Owner:
    """Who a file belongs to, and so what it may include."""

    def __init__(self, name, kind, own_dir, deps, headers):
        self.name = name
        self.kind = kind  # "platform", "game", "demo", "app", "test", "bench"
        self.own_dir = own_dir  # a folder under src/ whose headers are its own, or None
        self.deps = set(deps)  # module names it may include
        self.headers = list(headers)  # third-party header patterns it may include


def kind_of_dir(src_dir):
    top = src_dir.split("/")[0]
    return top if top in ("platform", "game", "demo", "app") else "other"


def load(stack_path):
    with open(stack_path) as f:
        stack = json.load(f)
    modules = {m["name"]: m for m in stack["modules"]}
    dir_to_module = {m["dir"]: m["name"] for m in stack["modules"]}
    return stack, modules, dir_to_module


def nearest_folder_entry(path, table):
    """The entry of `table` for the deepest folder holding `path`, or None."""
    folder = os.path.dirname(path)
    while folder:
        if folder in table:
            return table[folder]
        folder = os.path.dirname(folder)
    return None


def module_of_include(path, dir_to_module):
    """The module whose folder holds an include path such as "platform/ui/Image.h"."""
    return nearest_folder_entry(path, dir_to_module)


def matches(header, patterns):
    return any(fnmatch.fnmatchcase(header, p) for p in patterns)


def owners(stack, modules, dir_to_module):
    """Maps files (relative to the root) and folders to their owners."""
    by_file = {}
    by_folder = {}
    for m in stack["modules"]:
        owner = Owner(m["name"], kind_of_dir(m["dir"]), m["dir"], [m["name"]] + m["deps"], m["headers"])
        by_folder["src/" + m["dir"]] = owner
    for b in stack["binaries"]:
        files = [f for f in b["files"] if f.split("/")[0] in CHECKED_TREES]
        for f in files:
            top = f.split("/")[0]
            kind = {"tests": "test", "bench": "bench"}.get(top, "app" if f.startswith("src/app/") else "other")
            o = Owner(b["name"], kind, None, b["deps"], b["headers"])
            if f in by_file:  # built into several binaries: only what all of them link
                prev = by_file[f]
                o.deps &= prev.deps
                o.headers = [h for h in o.headers if h in prev.headers]
            by_file[f] = o
    # Headers beside a binary's sources (a test's fixtures, shared test support, the app's)
    # see what any of the binaries built from that folder links.
    for b in stack["binaries"]:
        for f in b["files"]:
            folder = os.path.dirname(f)
            if folder in by_folder and by_folder[folder].own_dir is not None:
                continue
            o = by_folder.get(folder)
            if o is None:
                top = folder.split("/")[0]
                kind = {"tests": "test", "bench": "bench"}.get(top, "app" if folder == "src/app" else "other")
                o = Owner(folder, kind, None, [], [])
                by_folder[folder] = o
            o.deps |= set(b["deps"])
            o.headers += [h for h in b["headers"] if h not in o.headers]
    return by_file, by_folder


def owner_of(rel, by_file, by_folder):
    if rel in by_file:
        return by_file[rel]
    return nearest_folder_entry(rel, by_folder)


def check_file(root, rel, owner, modules, dir_to_module):
    problems = []
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        lines = f.readlines()
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        bracket, header = m.group(1), m.group(2)
        where = f"{rel}:{number}: "
        if bracket == '"':
            # Beside the including file (a test's fixture header): the same owner.
            if os.path.exists(os.path.join(root, os.path.dirname(rel), header)) and "/" not in header:
                continue
            top = header.split("/")[0]
            if top == "support":
                if owner.kind != "test":
                    problems.append(where + f"{header} is test support: only tests include it")
                continue
            if top == "fuzz":
                if owner.kind != "test":
                    problems.append(where + f"{header} is a fuzz entry: only tests include it")
                continue
            if top == "app":
                if owner.kind != "app":
                    problems.append(where + f"{header} belongs to the app: nothing below the app includes it")
                continue
            target = module_of_include(header, dir_to_module)
            if target is None:
                if not os.path.exists(os.path.join(root, "src", header)):
                    problems.append(where + f"{header}: no such header in src/ (includes are written from src/, e.g. \"platform/core/Log.h\")")
                else:
                    problems.append(where + f"{header} is in no module: declare its folder with qm_module")
                continue
            target_kind = kind_of_dir(modules[target]["dir"])
            if owner.kind == "platform" and target_kind != "platform":
                problems.append(where + f"engine code includes {target_kind} code ({header}): the engine never sees the game")
            elif target not in owner.deps and owner.kind in ("platform", "game", "demo"):
                problems.append(
                    where + f"{header} belongs to {target}, which {owner.name} does not depend on: add {target} "
                    f"to the DEPS of {owner.name} if it lies below it in the stack, or else move what both need below both")
            elif target not in owner.deps:
                problems.append(
                    where + f"{header} belongs to {target}, which {owner.name} does not link: test it where "
                    f"{target} is linked (the tests of a module above both), or link {target} to {owner.name}")
            continue
        # <...>: the standard library, the system, or a third-party library.
        if header in STANDARD_HEADERS:
            continue
        if owner.kind in ("game", "demo", "app"):
            problems.append(where + f"{owner.kind} code includes <{header}>: only engine code (src/platform) "
                            "includes third-party or system headers")
            continue
        if matches(header, SYSTEM_HEADERS) or matches(header, owner.headers):
            continue
        problems.append(where + f"<{header}> comes from no library {owner.name} names: add the library "
                        "to its DEPS (or the header to the library's qm_third_party patterns)")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--stack", required=True, help="module_stack.json from the build tree")
    ap.add_argument("--root", required=True, help="the project's root folder")
    args = ap.parse_args()
    stack, modules, dir_to_module = load(args.stack)
    by_file, by_folder = owners(stack, modules, dir_to_module)

    problems = []
    unowned = []
    checked = 0
    # Only the trees this build compiles: bench/ is left out of the sanitizer build.
    for tree in stack.get("trees", CHECKED_TREES):
        for dirpath, _, names in os.walk(os.path.join(args.root, tree)):
            for n in sorted(names):
                if not n.endswith(SOURCE_EXTENSIONS):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, n), args.root)
                owner = owner_of(rel, by_file, by_folder)
                if owner is None:
                    unowned.append(rel)
                    continue
                checked += 1
                problems += check_file(args.root, rel, owner, modules, dir_to_module)
    for rel in unowned:
        problems.append(f"{rel}: in no module and built into no binary: declare its folder with qm_module")
    for p in problems:
        print(p)
    print(f"check_includes: {checked} files, {len(problems)} wrong include(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
