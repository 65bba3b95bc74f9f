#!/usr/bin/env python3
"""Where the CPU goes at the window's cap: real-time play with the bot at 540x960 (offscreen, and on Xvfb
where it is installed), several runs, each thread's share of one core and its context switches a second
(from /proc), and the spread of the frame times the game played (from its record of real frame times).

    bench/cap-threads.py [--build build] [--runs 3] [--window 540x960] [--driver offscreen|x11|both]
                         [--env NAME=VALUE ...]

Threads of one name (llvmpipe-0, llvmpipe-1, ...) are kept apart; a thread's share over the sampled
stretch of play is its CPU seconds there over the stretch's wall seconds. Medians of the runs are printed
last. Other work on the machine moves every figure: pin it (taskset) and read the load average. Not a test.
"""
import argparse
import collections
import importlib.util
import json
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("frame_table", os.path.join(HERE, "frame-table.py"))
frame_table = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(frame_table)

SECONDS = 14.0
SAMPLE = (6.0, 13.0)  # wall seconds after the start: the intro and the countdown are over


def threads(pid):
    """Each thread's name, CPU seconds and context switches so far, by thread id."""
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                stat = f.read()
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                switches = sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        except OSError:
            continue  # the thread ended meanwhile
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat.rsplit(")", 1)[1].split()
        out[tid] = (name, (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK"), switches)
    return out


def percentile(values, share):
    ordered = sorted(values)
    return ordered[round(share * (len(ordered) - 1))]


def one_run(exe, window, env):
    with frame_table.data_dir() as d:
        record = os.path.join(d, "frames.jsonl")
        proc = subprocess.Popen([exe, "--scene", "Game", "--autoplay", "--seconds", str(SECONDS), "--window", window,
                                 "--log-level", "error", "--data-dir", d, "--record", record],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        start = time.monotonic()
        try:
            time.sleep(max(0.0, start + SAMPLE[0] - time.monotonic()))
            before, t0 = threads(proc.pid), time.monotonic()
            time.sleep(max(0.0, start + SAMPLE[1] - time.monotonic()))
            after, t1 = threads(proc.pid), time.monotonic()
        except (FileNotFoundError, ProcessLookupError):
            proc.kill()
            proc.wait()
            return None
        if proc.wait() != 0:
            return None
        frames = []
        with open(record) as f:
            for line in f:
                event = json.loads(line)
                if "dt" in event and SAMPLE[0] <= event["t"] <= SAMPLE[1]:
                    frames.append(1000.0 * event["dt"])
    wall = t1 - t0
    cpu, switches = collections.Counter(), collections.Counter()
    for tid, (name, seconds, count) in after.items():
        _, seconds0, count0 = before.get(tid, (name, 0.0, 0))
        cpu[name] += 100.0 * (seconds - seconds0) / wall
        switches[name] += (count - count0) / wall
    return {"cpu": sum(cpu.values()), "threads": cpu, "switches": switches, "fps": len(frames) / (SAMPLE[1] - SAMPLE[0]),
            "frame_ms": {"p1": percentile(frames, 0.01), "median": statistics.median(frames),
                         "p99": percentile(frames, 0.99), "sd": statistics.pstdev(frames)}}


def report(label, runs):
    runs = [r for r in runs if r]
    if not runs:
        print(f"{label}: no run finished")
        return
    for r in runs:
        print(f"  {label} run: CPU {r['cpu']:.0f} %, {r['fps']:.1f} fps, frames {r['frame_ms']['p1']:.1f} / "
              f"{r['frame_ms']['median']:.1f} / {r['frame_ms']['p99']:.1f} ms (1st / 50th / 99th percentile), "
              f"sd {r['frame_ms']['sd']:.2f} ms")
    med = statistics.median
    print(f"{label}, median of {len(runs)}: CPU {med(r['cpu'] for r in runs):.0f} % of a core, "
          f"{med(r['fps'] for r in runs):.1f} fps, frame times sd {med(r['frame_ms']['sd'] for r in runs):.2f} ms, "
          f"1st-99th percentile {med(r['frame_ms']['p1'] for r in runs):.1f}-{med(r['frame_ms']['p99'] for r in runs):.1f} ms")
    names = sorted({n for r in runs for n in r["threads"]}, key=lambda n: -med(r["threads"].get(n, 0.0) for r in runs))
    for name in names:
        print(f"  {name:16s} {med(r['threads'].get(name, 0.0) for r in runs):5.1f} % of a core, "
              f"{med(r['switches'].get(name, 0.0) for r in runs):5.0f} switches/s")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--window", default="540x960")
    parser.add_argument("--driver", choices=["offscreen", "x11", "both"], default="both")
    parser.add_argument("--env", action="append", default=[], help="NAME=VALUE for the game's environment")
    a = parser.parse_args()
    exe = os.path.join(a.build, "dunkstorm")
    extra = dict(item.split("=", 1) for item in a.env)
    print(f"load average before: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    if a.driver in ("offscreen", "both"):
        env = frame_table.base_env()
        env.update(extra)
        report("offscreen", [one_run(exe, a.window, env) for _ in range(a.runs)])
    if a.driver in ("x11", "both"):
        with frame_table.xvfb() as display:
            if display is None:
                print("Xvfb: not installed")
            else:
                env = frame_table.base_env(driver="x11")
                env["DISPLAY"] = display
                env.update(extra)
                report("Xvfb", [one_run(exe, a.window, env) for _ in range(a.runs)])
    print(f"load average after: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
