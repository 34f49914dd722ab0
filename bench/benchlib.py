"""What the benchmark scripts beside this file share: building, a private X server, running a
Google Benchmark program with its cases interleaved, and the load the machine was under."""

import json
import os
import statistics
import subprocess
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def build_default(*targets):
    """Builds the targets with the default preset, in build/, and gives back build/."""
    if not (ROOT / "build" / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "--preset", "default"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "default", "--target", *targets], cwd=ROOT,
                   check=True, stdout=subprocess.DEVNULL)
    return ROOT / "build"


def start_x(screen, *options):
    """Starts Xvfb with a screen such as 3840x2400x24 and gives back the server and its display."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                               "-nolisten", "tcp", *options], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, f":{number}"


def load():
    """The load averages over 1, 5 and 15 minutes, as uptime gives them."""
    return "load " + ", ".join(f"{value:.2f}" for value in os.getloadavg())


def run_benchmark(binary, env, extra, repetitions=15):
    """Runs a benchmark program with its cases repeated in random order and gives back its report
    and each case's shortest time, in milliseconds: on a loaded machine the shortest is the one
    least disturbed."""
    command = [str(binary), "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
               "--benchmark_min_time=0.1", "--benchmark_enable_random_interleaving=true", *extra]
    with tempfile.TemporaryDirectory() as runtime:
        env = dict(env)
        env.setdefault("XDG_RUNTIME_DIR", runtime)
        run = subprocess.run(command, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"{binary.name} failed with exit code {run.returncode}:\n{run.stderr}")
    report = json.loads(run.stdout)
    times = {}
    for entry in report["benchmarks"]:
        if entry.get("error_occurred"):
            raise RuntimeError(f"{entry['name']}: {entry.get('error_message', 'failed')}")
        if entry.get("run_type") == "aggregate":
            continue
        name = case_name(entry)
        milliseconds = entry["real_time"] * UNITS[entry["time_unit"]]
        times[name] = min(times.get(name, milliseconds), milliseconds)
    return report, times


def case_name(entry):
    """The case's name and arguments, without what the benchmark fixes of how it runs (such as
    /iterations:118)."""
    name = entry.get("run_name", entry["name"])
    return "/".join(part for part in name.split("/") if not part.startswith(("iterations:", "min_time:")))


def medians(report):
    """Each case's median time over its repetitions, in milliseconds: how far the shortest lies
    from the usual run shows how much the machine disturbed the figures."""
    runs = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") != "aggregate" and not entry.get("error_occurred"):
            name = case_name(entry)
            runs.setdefault(name, []).append(entry["real_time"] * UNITS[entry["time_unit"]])
    return {name: statistics.median(times) for name, times in runs.items()}


def describe(report, platform):
    context = report.get("context", {})
    return (f"{platform}, {context.get('num_cpus', '?')} CPUs, {context.get('date', '')}, {load()}; "
            "shortest of the repetitions, real time")


def parse_args(argv, doc, flags=()):
    """Splits --binary PATH and the script's own flags from the flags for the benchmark."""
    binary = None
    own = set()
    extra = []
    args = iter(argv)
    for arg in args:
        if arg == "--binary":
            binary = Path(next(args, ""))
        elif arg.startswith("--binary="):
            binary = Path(arg.split("=", 1)[1])
        elif arg in flags:
            own.add(arg)
        elif arg in ("-h", "--help"):
            print(doc.strip())
            raise SystemExit(0)
        else:
            extra.append(arg)
    return binary, own, extra
