#!/usr/bin/env python3
"""Builds the .deb of each program with CPack from the build and checks it: its control fields,
and lintian's judgement."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

import packaging_args

ARGS = packaging_args.parse()


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


class Packages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.output = tempfile.TemporaryDirectory()
        run(["cpack", "-G", "DEB", "--config", str(Path(ARGS.build_dir) / "CPackConfig.cmake"), "-B",
             cls.output.name])
        cls.debs = {path.name.split("_")[0]: path for path in Path(cls.output.name).glob("*.deb")}

    @classmethod
    def tearDownClass(cls):
        cls.output.cleanup()

    def field(self, program, name):
        return run(["dpkg-deb", "--field", str(self.debs[program]), name]).strip()

    def test_one_package_per_program(self):
        self.assertEqual(sorted(self.debs), sorted(ARGS.programs))

    def test_control_fields(self):
        for program in ARGS.programs:
            with self.subTest(program=program):
                depends = [d.split()[0] for d in self.field(program, "Depends").split(", ")]
                # The X platform plugin and Qt's translations are loaded at run time: no library
                # link brings them in.
                for package in ("qt6-qpa-plugins", "qt6-translations-l10n", "libqt6widgets6", "libc6"):
                    self.assertIn(package, depends)
                self.assertEqual(self.field(program, "Section"), "graphics")
                self.assertTrue(self.field(program, "Maintainer"))
                self.assertGreater(len(self.field(program, "Description").splitlines()), 1, "no long description")

    def test_data_compressed_with_xz(self):
        for program in ARGS.programs:
            with self.subTest(program=program):
                members = run(["ar", "t", str(self.debs[program])]).split()
                self.assertIn("data.tar.xz", members)

    def test_lintian(self):
        for program in ARGS.programs:
            with self.subTest(program=program):
                result = subprocess.run(["lintian", "--display-info", "--pedantic", str(self.debs[program])],
                                        capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
                tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:", "I:", "P:")]
                self.assertEqual(tags, [], result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
