#!/usr/bin/env python3
"""The skipped tests of test.sh's stages, with their reasons.

  skipped_tests.py record STAGE JUNIT TESTS_JSON LIST
      appends the tests that a ctest run skipped to LIST: JUNIT is the run's
      --output-junit file, TESTS_JSON the tree's `ctest --show-only=json-v1`.
  skipped_tests.py report LIST
      prints every test in LIST. With CI=true, ends with status 1 when one of
      them is a window or package test (labels e2e, package): CI installs
      everything those need, so there a skip hides a fault.

A test that exits with its SKIP_RETURN_CODE gives the last line it printed
as its reason; a GoogleTest skip the message after "Skipped".
"""
import json
import os
import sys
import xml.etree.ElementTree as ET

MUST_RUN_IN_CI = {"e2e", "package"}


def labels_by_test(tests_json):
    with open(tests_json, encoding="utf-8") as f:
        tests = json.load(f)["tests"]
    labels = {}
    for test in tests:
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels[test["name"]] = prop["value"]
    return labels


def reason(case, skipped):
    lines = [l.strip() for l in (case.findtext("system-out") or "").splitlines()]
    message = skipped.get("message", "")
    if message.startswith("SKIP_REGULAR_EXPRESSION"):
        for i, line in enumerate(lines):
            if line.endswith(": Skipped"):
                return next((l for l in lines[i + 1:] if l), "no reason given")
    if message.startswith("SKIP_RETURN_CODE"):
        return next((l for l in reversed(lines) if l), "no reason given")
    return message or "not run"


def record(stage, junit, tests_json, out):
    labels = labels_by_test(tests_json)
    with open(out, "a", encoding="utf-8") as f:
        for case in ET.parse(junit).getroot().iter("testcase"):
            skipped = case.find("skipped")
            if skipped is None:
                continue
            name = case.get("name")
            entry = {"stage": stage, "test": name, "labels": labels.get(name, []),
                     "reason": reason(case, skipped)}
            f.write(json.dumps(entry) + "\n")


def report(listing):
    with open(listing, encoding="utf-8") as f:
        entries = [json.loads(line) for line in f if line.strip()]
    ci = os.environ.get("CI") == "true"
    print("== skipped tests" + ("" if entries else ": none"))
    hidden = []
    for e in entries:
        must_run = ci and MUST_RUN_IN_CI.intersection(e["labels"])
        mark = "SKIPPED (not allowed in CI)" if must_run else "SKIPPED"
        print(f"{mark} [{e['stage']}] {e['test']}: {e['reason']}")
        if must_run:
            hidden.append(e["test"])
    if hidden:
        print("CI: window and package tests must run here: " + ", ".join(hidden),
              file=sys.stderr)
        return 1
    return 0


def main(argv):
    if len(argv) == 6 and argv[1] == "record":
        record(*argv[2:])
        return 0
    if len(argv) == 3 and argv[1] == "report":
        return report(argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
