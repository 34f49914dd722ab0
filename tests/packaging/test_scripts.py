#!/usr/bin/env python3
"""What ./run and scripts/deps do on a newcomer's machine: copies of them run with the package
manager and CMake replaced by stand-ins on PATH that record how they were called."""

import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest
from pathlib import Path

import packaging_args

ARGS = packaging_args.parse()
SOURCE = Path(ARGS.source_dir)
NO_DISPLAY = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")

# A stand-in that records its arguments; apt-get answers "the lock is held" while the countdown
# file holds a number above zero, and fails as told by its failure file.
STAND_IN = textwrap.dedent("""\
    #!/bin/sh
    [ "$(basename "$0")" = sudo ] && exec "$@"
    echo "$(basename "$0") $*" >> "$CALLS"
    case "$(basename "$0")" in
    dpkg-query) exit 1 ;;
    apt-get)
        left=$(cat "$LOCK_COUNTDOWN" 2>/dev/null || echo 0)
        if [ "$left" -gt 0 ]; then
            echo $((left - 1)) > "$LOCK_COUNTDOWN"
            echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
            exit 100
        fi
        [ -s "$APT_FAILURE" ] && { cat "$APT_FAILURE" >&2; exit 100; }
        exit 0 ;;
    esac
    """)


class StandIns:
    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()
        root = Path(self.folder.name)
        (root / "bin").mkdir()
        for name in ("apt-get", "dpkg-query", "cmake", "sudo"):
            path = root / "bin" / name
            path.write_text(STAND_IN)
            path.chmod(0o755)
        # NOTE: a copy, so that no program a real ./run built in the source is started.
        self.tree = root / "tree"
        shutil.copytree(SOURCE / "scripts", self.tree / "scripts")
        shutil.copy2(SOURCE / "run", self.tree / "run")
        self.calls, self.countdown, self.failure = root / "calls", root / "countdown", root / "failure"
        self.env = {k: v for k, v in os.environ.items() if k not in NO_DISPLAY}
        self.env.update(PATH=f"{root / 'bin'}:{os.environ['PATH']}", CALLS=str(self.calls),
                        LOCK_COUNTDOWN=str(self.countdown), APT_FAILURE=str(self.failure))

    def run(self, command, **env):
        return subprocess.run(command, cwd=self.tree, capture_output=True, text=True, timeout=60,
                              env=dict(self.env, **env))

    def called(self, program):
        lines = self.calls.read_text().splitlines() if self.calls.exists() else []
        return [line.split(" ", 1)[1] for line in lines if line.split(" ", 1)[0] == program]

    def close(self):
        self.folder.cleanup()


class Run(unittest.TestCase):
    def setUp(self):
        self.stand_ins = StandIns()
        self.addCleanup(self.stand_ins.close)

    def test_without_display_installs_and_builds_nothing(self):
        for arguments in ([], ["-iconic"], ["-display"], ["-maximized", "-platform"]):
            with self.subTest(arguments=arguments):
                result = self.stand_ins.run(["./run", "dravel", *arguments])
                self.assertEqual(result.returncode, 1)
                self.assertIn("no display", result.stderr)
                self.assertEqual(self.stand_ins.calls.exists(), False, "installed or built something")

    def test_with_display_builds_only_the_program(self):
        cases = [({"DISPLAY": ":9"}, []), ({"WAYLAND_DISPLAY": "wayland-0"}, []),
                 ({"QT_QPA_PLATFORM": "offscreen"}, []), ({}, ["-display", ":9"]),
                 ({}, ["--display", ":9"]), ({}, ["-iconic", "-platform", "xcb"]), ({}, ["--platform", "xcb"])]
        for env, arguments in cases:
            with self.subTest(env=env, arguments=arguments):
                self.stand_ins.calls.unlink(missing_ok=True)
                self.stand_ins.run(["./run", "ovaline", *arguments], **env)
                self.assertEqual(self.stand_ins.called("cmake"),
                                 ["--preset run", "--build --preset run --target ovaline"])
                installed = self.stand_ins.called("apt-get")[-1].split()
                self.assertNotIn("xvfb", installed, "./run installs what only the tests need")
                self.assertIn("qt6-base-dev", installed)


class Deps(unittest.TestCase):
    def setUp(self):
        self.stand_ins = StandIns()
        self.addCleanup(self.stand_ins.close)

    def test_waits_while_another_package_manager_holds_the_lock(self):
        self.stand_ins.countdown.write_text("2")
        result = self.stand_ins.run(["scripts/deps"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Waiting for another package manager", result.stderr)
        calls = self.stand_ins.called("apt-get")
        self.assertEqual([c.split()[2] for c in calls], ["update"] * 3 + ["install"])
        # apt-get itself waits for the dpkg lock, for what is left of the two minutes.
        timeouts = [int(c.split()[1].split("=")[1]) for c in calls]
        self.assertTrue(all(0 < t <= 120 for t in timeouts), timeouts)

    def test_a_failure_says_what_failed(self):
        self.stand_ins.failure.write_text("E: Unable to locate package cmake\n")
        result = self.stand_ins.run(["scripts/deps"])
        self.assertEqual(result.returncode, 100)
        self.assertIn("Unable to locate package", result.stderr)
        self.assertIn("apt-get update failed", result.stderr)

    def test_all_adds_what_the_tests_need(self):
        self.stand_ins.run(["scripts/deps", "--all"])
        installed = self.stand_ins.called("apt-get")[-1].split()
        for package in ("qt6-base-dev", "qt6-translations-l10n", "xvfb", "openbox", "lintian"):
            self.assertIn(package, installed)


if __name__ == "__main__":
    unittest.main(verbosity=2)
