#!/usr/bin/python3
"""kerunamo-lab's time and memory under hostile and random argument lists, each run beside the
floor of `kerunamo-lab --help` in the same run: the slowest run and the largest resident memory,
and every run over the bounds the command promises (10 s, 1 GB). A measurement, not a test.

  python3 bench/lab-arguments.py [build/kerunamo-lab] [RANDOM_LISTS=300] [SEED=34]
"""
import os
import random
import subprocess
import sys
import time

BOUND_SECONDS, BOUND_KIB = 10, 1 << 20

HOSTILE = [
    ["profile", "--na", "1e17", "--nd", "1e15", "--voltage", v] for v in ["-1e10", "-1e300", "-50", "-1e-308", " 0 "]
] + [
    ["cv", "--na", "1e17", "--nd", "1e15", "--from", "-1e12", "--to", "0"],
    ["iv", "--na", "1e17", "--nd", "1e15", "--from", "-1e6"],
    ["iv", "--na", "1e17", "--nd", "1e15", "--from", "-50", "--points", "1001"],
    ["iv", "--na", "1e17", "--nd", "1e15", "--points", "100001"],
    ["iv", "--analysis", "metal-n", "--material", "4H-SiC", "--nd", "1e16", "--barrier", "3.2",
     "--temperature", "77", "--to", "10"],
    ["iv", "--material", "4H-SiC", "--na", "1e19", "--nd", "1e14", "--temperature", "50", "--from", "-50",
     "--tau-n", "1", "--tau-p", "1"],
    ["cv", "--na", "1e17", "--nd", "1e15", "--newton-iterations", "1000", "--points", "1001"],
    # The accepted ends of the mesh's options: the finest mesh, and both sides a wafer thick.
    ["iv", "--na", "1e17", "--nd", "1e15", "--from", "-50", "--points", "1001", "--refine", "8"],
    ["iv", "--material", "GaAs", "--na", "1e14", "--nd", "1e14", "--temperature", "1000", "--from", "-50",
     "--refine", "8"],
    ["iv", "--na", "1e15", "--nd", "1e15", "--n-length", "10000", "--p-length", "10000", "--tau-n", "1",
     "--tau-p", "1", "--from", "-50", "--points", "1001", "--refine", "8"],
    ["iv", "--material", "4H-SiC", "--na", "1e17", "--nd", "1e17", "--temperature", "52", "--from", "-2"],
]

VALUES = ["0", "-1", "0.3", "-50", "10", "1e15", "1e17", "1e20", "1e-308", "4.9e-324", "1e400", "nan",
          "inf", " 1e16", "1e16 ", "x", "", "-0", "1001", "2", "300", "50", "1000", "1e-12", "1"]
OPTIONS = ["analysis", "material", "na", "nd", "temperature", "voltage", "area", "metal", "barrier",
           "permittivity", "from", "to", "points", "newton-iterations", "tau-n", "tau-p", "barrier-rule",
           "refine", "n-length", "p-length", "ionisation"]
CHOICES = {"analysis": ["pn", "metal-p", "metal-n"], "material": ["Si", "Ge", "GaAs", "4H-SiC"],
           "metal": ["Al", "Au", "Ni", "Pt", "W"], "barrier-rule": ["measured", "schottky-mott"],
           "ionisation": ["complete", "incomplete"]}


def random_list(rng):
    args = [rng.choice(["profile", "cv", "iv"])]
    # Mostly a junction that can be solved, so that the solver is reached, with a few options
    # drawn over it; now and then nothing but drawn options.
    drawn = rng.sample(OPTIONS, rng.randint(1, 5))
    if rng.random() < 0.8:
        analysis = rng.choice(CHOICES["analysis"])
        args += ["--analysis", analysis]
        args += {"pn": ["--na", "1e17", "--nd", "1e15"], "metal-p": ["--na", "1e16", "--metal", "Al"],
                 "metal-n": ["--nd", "1e16", "--metal", "Au"]}[analysis]
        drawn = [n for n in drawn if n not in ("analysis", "na", "nd", "metal", "barrier")]
    for name in drawn:
        args += ["--" + name, rng.choice(CHOICES.get(name, []) + VALUES)]
    return args


def run(program, args):
    start = time.monotonic()
    child = subprocess.Popen([program] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    return time.monotonic() - start, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/kerunamo-lab"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 34)
    floor = min(run(program, ["--help"])[0] for _ in range(5))
    lists = HOSTILE + [random_list(rng) for _ in range(count)]
    worst_time, worst_memory, over, endings = (0, None), (0, None), [], {}
    for args in lists:
        seconds, kib, code = run(program, args)
        endings[code] = endings.get(code, 0) + 1
        worst_time = max(worst_time, (seconds, args))
        worst_memory = max(worst_memory, (kib, args))
        if seconds > BOUND_SECONDS or kib > BOUND_KIB or code not in (0, 1, 2):
            over.append((seconds, kib, code, args))
    print(f"{len(lists)} argument lists ({len(HOSTILE)} hostile, {count} random); endings {endings}")
    print(f"floor (--help): {floor * 1000:.1f} ms")
    print(f"slowest: {worst_time[0]:.2f} s  {' '.join(worst_time[1])}")
    print(f"largest: {worst_memory[0] / 1024:.1f} MB  {' '.join(worst_memory[1])}")
    for seconds, kib, code, args in over:
        print(f"OVER: {seconds:.1f} s {kib / 1024:.0f} MB exit {code}: {' '.join(args)}")
    print("every run within 10 s and 1 GB, ending 0, 1 or 2" if not over else f"{len(over)} runs over the bounds")


if __name__ == "__main__":
    main()
