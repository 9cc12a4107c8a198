#!/usr/bin/env python3
"""The hook check on made-up headers: each static hook slot is reported, everything else is not."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_hooks  # noqa: E402

# (header text, names the report must give)
CASES = [
    ("struct A { static std::function<void()> onDone; };", ["onDone"]),
    ("struct A { static inline std::function<bool(int)> ok = {}; };", ["ok"]),
    ("struct A {\n    static SceneObject* (*objInHands)();\n};", ["objInHands"]),
    ("struct A {\n    static void (*swap)(SceneObject& held,\n                        SceneObject& other);\n};", ["swap"]),
    ("struct Hooks { std::function<void()> rescan; };\nstruct Q { static Hooks hooks; };", ["hooks"]),
    # not hooks: functions taking callables, members, constants, comments, engine-style events
    ("struct A { static Subscription OnClick(std::function<void()> handler); };", []),
    ("struct A { static Routine Catch(Component& c, std::function<void(Body&)> acts); };", []),
    ("class A { std::function<void()> onCleared_; };", []),
    ("struct A { static constexpr int kMax = 3; static Ref<A> Instance; static Event Done; };", []),
    ("// static std::function<void()> old;\nstruct A { /* static void (*f)(); */ };", []),
    ('struct A { static constexpr const char* kText = "static std::function<void()> x;"; };', []),
]


def main():
    failures = 0
    for text, names in CASES:
        problems = check_hooks.check_text("src/game/x/A.h", text)
        got = [p.split("`")[1] for p in problems]
        if got != names:
            print(f"FAIL: {text!r}\n  expected {names}, got {got}")
            failures += 1
        for p in problems:
            if "level's context" not in p or "interface" not in p:
                print(f"FAIL: the report does not say what to do instead: {p}")
                failures += 1
    print(f"check_hooks_test: {len(CASES)} cases, {failures} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
