#!/usr/bin/env python3
"""Refuses static hook slots in game headers: a static std::function, a static function
pointer, or a static struct that holds either. A lower module that must call a higher one
declares a small interface instead, and the higher one provides it in the level's context
(platform/core/LevelContext.h; docs/architecture.md, "Calls that go up").

    check_hooks.py --root <checkout>            # every header under src/game
    check_hooks.py FILE...                       # just these
"""
import argparse
import os
import re
import sys

ADVICE = ("a static hook slot: declare a small interface in the lowest module that calls it, implement it "
          "in the module above and provide it in the level's context (Context().Provide<I>(*this); "
          "see 'Calls that go up' in docs/architecture.md)")

FUNCTION_POINTER = re.compile(r"\(\s*\*\s*(\w+)\s*\)\s*\(")
STRUCT_HEAD = re.compile(r"\b(?:struct|class)\s+(\w+)[^;{]*$")


def strip_comments(text):
    """Comments and string literals blanked out, newlines kept, so offsets still give lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append('""' + " " * max(0, j - i - 1))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def statements(text):
    """(offset, statement, depth path) for each piece between ; { and }, with the enclosing
    struct or class names on the way in."""
    start, names = 0, []
    for i, c in enumerate(text):
        if c not in ";{}":
            continue
        piece = text[start:i]
        if c == "{":
            m = STRUCT_HEAD.search(" ".join(piece.split()))
            names.append(m.group(1) if m else None)
        yield start + len(piece) - len(piece.lstrip()), " ".join(piece.split()), c, list(names)
        if c == "}" and names:
            names.pop()
        start = i + 1


def template_end(s, at):
    """Index just past the '>' closing the '<' at `at`."""
    depth = 0
    for i in range(at, len(s)):
        if s[i] == "<":
            depth += 1
        elif s[i] == ">":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(s)


def first_paren(stmt):
    """Index of the first '(' outside template brackets, or -1."""
    depth = 0
    for i, c in enumerate(stmt):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0:
            return i
    return -1


def holds_callable(stmt):
    """The name of a function pointer or std::function variable declared by `stmt`, or None
    (a function declaration, whatever its parameters, is not one)."""
    paren = first_paren(stmt)
    if paren >= 0:
        m = FUNCTION_POINTER.match(stmt, paren)
        return m.group(1) if m else None
    at = stmt.find("std::function<")
    if at < 0:
        return None
    name = re.match(r"[\s&*]*(\w+)", stmt[template_end(stmt, at + len("std::function")):])
    return name.group(1) if name else None


def check_text(path, text):
    text = strip_comments(text)
    problems = []
    hook_structs = set()  # structs and classes with a callable member
    found = []
    for offset, stmt, ender, names in statements(text):
        if not stmt:
            continue
        if ender == "{" and (STRUCT_HEAD.search(stmt) or first_paren(stmt) >= 0 or
                             re.match(r"(namespace|enum|extern)\b", stmt)):
            continue  # a body opens; anything else before a brace is a braced initialiser
        stmt = stmt.rstrip(" =")
        if stmt.startswith("template") or stmt.startswith("using") or stmt.startswith("typedef"):
            continue
        is_static = re.match(r"static\b", stmt) is not None
        name = holds_callable(stmt)
        if name and not is_static and names and names[-1]:
            hook_structs.add(names[-1])
        if is_static:
            found.append((offset, stmt, name))
    for offset, stmt, name in found:
        if name is None:
            m = re.match(r"static\s+(?:inline\s+)?(?:const\s+)?(?:\w+::)*(\w+)\s+(\w+)\s*(?:=.*|\{.*)?$", stmt)
            if m and m.group(1) in hook_structs:
                name = m.group(2)
        if name is None or "constexpr" in stmt.split("=")[0]:
            continue
        line = text.count("\n", 0, offset) + 1
        problems.append(f"{path}:{line}: `{name}` is {ADVICE}")
    return problems


def game_headers(root):
    base = os.path.join(root, "src", "game")
    for folder, _, files in os.walk(base):
        for f in sorted(files):
            if f.endswith((".h", ".hpp")):
                yield os.path.join(folder, f)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", help="the project's root folder: every game header")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    paths = list(game_headers(args.root)) if args.root else args.files
    problems = []
    for p in paths:
        with open(p, encoding="utf-8", errors="replace") as f:
            shown = os.path.relpath(p, args.root) if args.root else p
            problems += check_text(shown, f.read())
    for p in problems:
        print(p)
    print(f"check_hooks: {len(paths)} headers, {len(problems)} static hook slot(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
