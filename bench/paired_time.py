#!/usr/bin/env python3
"""Times two commands in pairs: each round runs both, in alternating order,
with standard output to /dev/null and the same small environment, and takes
the ratio of their wall times. Prints the median time of each (ms) and the
median ratio of the first to the second.

Usage: paired_time.py ROUNDS "COMMAND A" "COMMAND B"
"""
import os
import statistics
import sys
import time

rounds = int(sys.argv[1])
commands = [sys.argv[2].split(), sys.argv[3].split()]
environment = {"PATH": "/usr/local/bin:/usr/bin:/bin", "LANG": "C.UTF-8"}
null = os.open(os.devnull, os.O_WRONLY)


def seconds(command):
    start = time.perf_counter()
    child = os.posix_spawn(command[0], command, environment, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status = os.waitpid(child, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit("paired_time: %s ended with wait status %d" % (command[0], status))
    return elapsed


for _ in range(3):  # warm-up: caches and the page cache
    seconds(commands[0])
    seconds(commands[1])
times = ([], [])
ratios = []
for round_number in range(rounds):
    order = (0, 1) if round_number % 2 == 0 else (1, 0)
    taken = [0.0, 0.0]
    for which in order:
        taken[which] = seconds(commands[which])
    times[0].append(taken[0])
    times[1].append(taken[1])
    ratios.append(taken[0] / taken[1])
print("%.2f %.2f %.4f" % (statistics.median(times[0]) * 1000, statistics.median(times[1]) * 1000,
                          statistics.median(ratios)))
