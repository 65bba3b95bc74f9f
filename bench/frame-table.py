#!/usr/bin/env python3
"""The frame table: what a frame costs, measured from outside the program as a player meets it, printed as
one table with an optional second build beside this one (say, main before a change) and a bare window of
the same size as the yardstick.

    bench/frame-table.py [--build build] [--web build-web] [--before OLD_BUILD] [--before-web OLD_WEB] [--repeat N]

Rows (software GL here: Mesa llvmpipe for the program, SwiftShader in headless Chromium for the page):
  - frames per second in play, uncapped (a fixed 1/60-s frame time), offscreen, at 540x960, 1080x1920 and
    1080x2400 with LP_NUM_THREADS=2; the bare window (dunkstorm_bare_window: clear, one triangle,
    present) at the same size beside it;
  - CPU share of one core and frames per second at the window's cap (real-time play, the bot throwing)
    at 540x960, offscreen and on Xvfb;
  - resident memory in play at 1080x2400, beside the bare window's;
  - the page's frames per second in play at 360x800 CSS pixels at a device pixel ratio of 3;
  - the headless game's speed (a whole autoplay game, game seconds per wall second);
  - process start to the first presented frame.
The load average is printed before and after: other work on the machine moves every figure.
Not a test: figures to read against the goals column.
"""
import argparse
import contextlib
import json
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_DT = "0.0166667"
PLAY_STARTS = 7.0  # game seconds: the intro and the countdown are over
PLAY_SECONDS = 5.0  # of play timed for the uncapped rate
SIZES = [(540, 960), (1080, 1920), (1080, 2400)]


def base_env(threads=None, driver="offscreen"):
    env = dict(os.environ)
    env["SDL_VIDEODRIVER"] = driver
    env["SDL_AUDIODRIVER"] = "dummy"
    env.pop("LP_NUM_THREADS", None)
    if threads is not None:
        env["LP_NUM_THREADS"] = str(threads)
    return env


@contextlib.contextmanager
def data_dir():
    path = tempfile.mkdtemp(prefix="dunkstorm-table-")
    try:
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)


def run_timed(args, env):
    """Wall seconds of a whole run, its exit code and its standard output."""
    start = time.monotonic()
    done = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return time.monotonic() - start, done.returncode, done.stdout


def uncapped_fps(exe, size, threads=2, repeat=1):
    """Frames per second of play: two runs that differ by PLAY_SECONDS of play at a fixed frame time, each
    made `repeat` times in turn and the median wall of each length taken (one slow run on a busy machine
    then moves nothing)."""
    walls = {PLAY_STARTS: [], PLAY_STARTS + PLAY_SECONDS: []}
    for _ in range(repeat):
        for seconds in walls:
            with data_dir() as d:
                wall, rc, _ = run_timed([exe, "--scene", "Game", "--autoplay", "--frame-dt", FRAME_DT, "--seconds",
                                         str(seconds), "--window", f"{size[0]}x{size[1]}", "--log-level", "error",
                                         "--data-dir", d], base_env(threads))
                if rc != 0:
                    return None
                walls[seconds].append(wall)
    extra = statistics.median(walls[PLAY_STARTS + PLAY_SECONDS]) - statistics.median(walls[PLAY_STARTS])
    return PLAY_SECONDS * 60.0 / extra if extra > 0 else None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime, stime


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return None


def capped_play(exe, size, env, seconds=14.0, sample=(6.0, 13.0)):
    """Real-time play with the bot: CPU share of one core between the sample times (wall seconds after the
    start), resident memory at the second, and the run's mean frames per second from its summary."""
    with data_dir() as d:
        proc = subprocess.Popen([exe, "--scene", "Game", "--autoplay", "--seconds", str(seconds), "--window",
                                 f"{size[0]}x{size[1]}", "--log-level", "error", "--summary", "--data-dir", d],
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        start = time.monotonic()
        try:
            time.sleep(max(0.0, start + sample[0] - time.monotonic()))
            cpu0, t0 = cpu_seconds(proc.pid), time.monotonic()
            time.sleep(max(0.0, start + sample[1] - time.monotonic()))
            cpu1, t1 = cpu_seconds(proc.pid), time.monotonic()
            rss = resident_mb(proc.pid)
        except (FileNotFoundError, ProcessLookupError):
            proc.kill()
            proc.wait()
            return None
        out, _ = proc.communicate()
        if proc.returncode != 0:
            return None
        summary = json.loads(out.strip().splitlines()[-1])
        fps = summary["frames"] / summary["unscaledTime"] if summary.get("unscaledTime") else None
        return {"cpu": 100.0 * (cpu1 - cpu0) / (t1 - t0), "rss": rss, "fps": fps}


@contextlib.contextmanager
def xvfb():
    """A private Xvfb display (its name), or None where Xvfb is missing."""
    if shutil.which("Xvfb") is None:
        yield None
        return
    number = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}")
                  and not os.path.exists(f"/tmp/.X{n}-lock"))
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
            time.sleep(0.05)
        yield f":{number}"
    finally:
        server.send_signal(signal.SIGTERM)
        server.wait()


def bare_window(build, size, threads=2):
    exe = os.path.join(build, "dunkstorm_bare_window")
    if not os.path.exists(exe):
        return None
    done = subprocess.run([exe, str(size[0]), str(size[1]), "300"], env=base_env(threads),
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return json.loads(done.stdout) if done.returncode == 0 else None


def headless_speed(build):
    """Game seconds per wall second of a whole standard game played headless by the bot, start-up left out
    (the benchmark program's BM_AutoplayWholeGame)."""
    exe = os.path.join(build, "dunkstorm_bench")
    if not os.path.exists(exe):
        return None
    done = subprocess.run([exe, "--benchmark_filter=BM_AutoplayWholeGame/spree:0/", "--benchmark_format=json",
                           "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                          env=base_env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if done.returncode != 0 or not done.stdout.strip():
        return None
    for bench in json.loads(done.stdout)["benchmarks"]:
        if bench.get("aggregate_name") == "median":
            return bench["sim_s_per_wall_s"]
    return None


def first_frame(exe, runs=5):
    times = []
    for _ in range(runs):
        with data_dir() as d:
            start = time.monotonic()
            proc = subprocess.Popen([exe, "--seconds", "0.5", "--data-dir", d], env=base_env(),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            seen = None
            for line in proc.stderr:
                if seen is None and "First frame presented" in line:
                    seen = time.monotonic() - start
            proc.wait()
            if seen is None:
                return None
            times.append(seen)
    return statistics.median(times)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def page_fps(web, shot=None):
    """The page's frames per second in play at 360x800@3, or None without a built page and puppeteer."""
    if web is None or not os.path.exists(os.path.join(web, "index.html")):
        return None
    node_dir = os.path.join(web, "node")
    if not os.path.isdir(os.path.join(node_dir, "node_modules", "puppeteer-core")) or shutil.which("node") is None:
        return None
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tools", "page-fps.mjs"),
                os.path.join(node_dir, "page-fps.mjs"))
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1",
                               "--directory", web], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        args = ["node", os.path.join(node_dir, "page-fps.mjs"),
                f"http://127.0.0.1:{port}/index.html?scene=Game&autoplay&seed=7", "360x800@3"]
        if shot:
            args.append(shot)
        done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=300)
        return json.loads(done.stdout.strip().splitlines()[-1]) if done.returncode == 0 else None
    except (subprocess.TimeoutExpired, ValueError, IndexError):
        return None
    finally:
        server.terminate()
        server.wait()


class Progress(dict):
    """The figures of one column, each told on stderr as it comes (a long run cut short keeps them)."""

    def __init__(self, label):
        super().__init__()
        self.label = label

    def __setitem__(self, key, value):
        print(f"  {self.label} {key}: {value}", file=sys.stderr, flush=True)
        super().__setitem__(key, value)


def measure(build, web, label, shots, repeat=1):
    exe = os.path.join(build, "dunkstorm")
    print(f"measuring {label}: {exe}", file=sys.stderr)
    m = Progress(label)
    for size in SIZES:
        m[f"fps{size}"] = uncapped_fps(exe, size, repeat=repeat)
    m["cap_offscreen"] = capped_play(exe, (540, 960), base_env())
    with xvfb() as display:
        if display is not None:
            env = base_env(driver="x11")
            env["DISPLAY"] = display
            m["cap_xvfb"] = capped_play(exe, (540, 960), env)
    m["play_1080x2400"] = capped_play(exe, (1080, 2400), base_env())
    m["page"] = page_fps(web, os.path.join(shots, f"page-{label}.png") if shots else None)
    m["headless"] = headless_speed(build)
    m["first_frame"] = first_frame(exe)
    return m


def fmt(value, pattern):
    return pattern.format(value) if value is not None else "-"


def main():
    # Stopped from outside (a long run cut short), it still removes its data folders on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="this build's folder (dunkstorm, dunkstorm_bare_window)")
    parser.add_argument("--web", default="build-web", help="this build's page (index.html, node/)")
    parser.add_argument("--before", help="another build's folder, measured in the same run")
    parser.add_argument("--before-web", help="that build's page")
    parser.add_argument("--shots", help="folder for the page's screenshots")
    parser.add_argument("--repeat", type=int, default=3,
                        help="runs of each length for the uncapped rates, their median walls taken (default 3)")
    a = parser.parse_args()

    load0 = os.getloadavg()
    columns = []
    if a.before:
        columns.append(("before", measure(a.before, a.before_web, "before", a.shots, a.repeat)))
    columns.append(("now", measure(a.build, a.web, "now", a.shots, a.repeat)))
    bare = {size: bare_window(a.build, size) for size in SIZES}
    load1 = os.getloadavg()

    rows = []
    for size in SIZES:
        rows.append((f"fps in play, uncapped, {size[0]}x{size[1]}, LP_NUM_THREADS=2",
                     [fmt(m[f"fps{size}"], "{:.1f}") for _, m in columns],
                     fmt(bare[size] and bare[size]["fps"], "{:.0f}"),
                     {540: ">= 110", 1080: ">= 45" if size[1] == 2400 else ""}[size[0]]))

    def cap(key, what):
        return [fmt(m.get(key) and m[key][what], "{:.0f}") for _, m in columns]

    rows.append(("CPU at the cap, 540x960 offscreen, % of a core", cap("cap_offscreen", "cpu"), "", "<= 100"))
    rows.append(("fps at the cap, 540x960 offscreen", cap("cap_offscreen", "fps"), "", "60"))
    rows.append(("CPU at the cap, 540x960 Xvfb, % of a core", cap("cap_xvfb", "cpu"), "", "<= 100"))
    rows.append(("fps at the cap, 540x960 Xvfb", cap("cap_xvfb", "fps"), "", "60"))
    bare_rss = bare[(1080, 2400)] and bare[(1080, 2400)]["rss_mb"]
    rows.append(("RSS in play, 1080x2400, MB", cap("play_1080x2400", "rss"), fmt(bare_rss, "{:.0f}"),
                 fmt(bare_rss and bare_rss + 40, "<= {:.0f}")))
    rows.append(("page fps in play, 360x800@3, headless Chromium",
                 [fmt(m["page"] and m["page"]["fps"], "{:.1f}") for _, m in columns], "", ">= 55"))
    rows.append(("headless whole game, times real time", [fmt(m["headless"], "{:.0f}x") for _, m in columns], "",
                 ">= 1400x"))
    rows.append(("process start to first frame, s", [fmt(m["first_frame"], "{:.3f}") for _, m in columns], "",
                 "<= 0.2"))

    header = ["figure"] + [name for name, _ in columns] + ["bare window", "goal"]
    print(f"load average before: {load0[0]:.2f} {load0[1]:.2f} {load0[2]:.2f}; after: "
          f"{load1[0]:.2f} {load1[1]:.2f} {load1[2]:.2f}; {os.cpu_count()} cores")
    print("| " + " | ".join(header) + " |")
    print("| " + " | ".join("---" for _ in header) + " |")
    for name, values, yardstick, goal in rows:
        print("| " + " | ".join([name] + values + [yardstick, goal]) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
