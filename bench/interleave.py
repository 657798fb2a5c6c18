#!/usr/bin/env python3
"""Times whole processes in interleaved rounds, so that a change of the
machine's load between rounds hits every command alike.

    interleave.py RUNS COMMAND [COMMAND ...]

Each COMMAND is one argument, split as a shell would split it (no shell
runs it). One warm-up round, then RUNS rounds, each running every command
once in turn; prints each command's median wall time in seconds, one line
each, in the order given. A command that fails ends the script with status
1, unless ANY_STATUS=1 (then its exit status is part of its answer).
"""
import os
import shlex
import statistics
import subprocess
import sys
import time


def run(argv, any_status):
    start = time.perf_counter()
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    if done.returncode != 0 and not any_status:
        sys.exit(f"interleave.py: {shlex.join(argv)} exited with {done.returncode}")
    return elapsed


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    runs = int(sys.argv[1])
    commands = [shlex.split(command) for command in sys.argv[2:]]
    any_status = os.environ.get("ANY_STATUS") == "1"
    times = [[] for _ in commands]
    for round_number in range(runs + 1):
        for i, argv in enumerate(commands):
            elapsed = run(argv, any_status)
            if round_number > 0:
                times[i].append(elapsed)
    for command_times in times:
        print(f"{statistics.median(command_times):.6f}")


if __name__ == "__main__":
    main()
