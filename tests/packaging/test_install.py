#!/usr/bin/env python3
"""Installs the build into a temporary DESTDIR and checks it as a Debian desktop reads it: the
file list, the desktop entries, the metainfo, the icons, the man pages and the programs."""

import configparser
import os
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import packaging_args

ARGS = packaging_args.parse()
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def app_id(program):
    return ARGS.app_id_prefix + program


def expected_files(program):
    id_ = app_id(program)
    icons = [f"share/icons/hicolor/{n}x{n}/apps/{id_}.png" for n in ICON_SIZES]
    return {f"bin/{program}", f"share/applications/{id_}.desktop", f"share/metainfo/{id_}.metainfo.xml",
            f"share/icons/hicolor/scalable/apps/{id_}.svg", f"share/man/man1/{program}.1.gz",
            f"share/doc/{program}/copyright", f"share/doc/{program}/changelog.gz", *icons}


def run(command):
    return subprocess.run(command, capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def png_size(path):
    header = path.read_bytes()[:24]
    assert header[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.TemporaryDirectory()
        result = subprocess.run(["cmake", "--install", ARGS.build_dir, "--prefix", "/usr"], capture_output=True,
                                text=True, env=dict(os.environ, DESTDIR=cls.destdir.name))
        if result.returncode != 0:
            raise RuntimeError(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        cls.usr = Path(cls.destdir.name) / "usr"

    @classmethod
    def tearDownClass(cls):
        cls.destdir.cleanup()

    def test_file_list(self):
        installed = {str(p.relative_to(self.usr)) for p in self.usr.rglob("*") if not p.is_dir()}
        expected = set().union(*(expected_files(p) for p in ARGS.programs))
        self.assertEqual(sorted(installed - expected), [], "installed but not expected")
        self.assertEqual(sorted(expected - installed), [], "expected but not installed")

    def test_icons_have_their_sizes(self):
        for program in ARGS.programs:
            for n in ICON_SIZES:
                with self.subTest(program=program, size=n):
                    path = self.usr / f"share/icons/hicolor/{n}x{n}/apps/{app_id(program)}.png"
                    self.assertEqual(png_size(path), (n, n))

    def test_desktop_entries_validate(self):
        for path in (self.usr / "share/applications").iterdir():
            with self.subTest(entry=path.name):
                result = run(["desktop-file-validate", str(path)])
                self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    def test_desktop_entries_start_their_program(self):
        for program in ARGS.programs:
            with self.subTest(program=program):
                entry = desktop_entry(self.usr / f"share/applications/{app_id(program)}.desktop")
                self.assertEqual(entry["Exec"], program)
                self.assertEqual(entry["Icon"], app_id(program))
                # The window's WM_CLASS class is the program's title.
                self.assertEqual(entry["StartupWMClass"], program.capitalize())
                for key in ("Name", "Name[ru]", "Comment", "Comment[ru]", "Categories", "Keywords"):
                    self.assertTrue(entry.get(key), f"no {key}")

    def test_metainfo_validates(self):
        for path in (self.usr / "share/metainfo").iterdir():
            with self.subTest(metainfo=path.name):
                result = run(["appstreamcli", "validate", "--no-net", "--no-color", str(path)])
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_metainfo_names_the_entry_and_program(self):
        for program in ARGS.programs:
            with self.subTest(program=program):
                root = ElementTree.parse(self.usr / f"share/metainfo/{app_id(program)}.metainfo.xml").getroot()
                self.assertEqual(root.findtext("id"), app_id(program))
                self.assertEqual(root.findtext("launchable"), app_id(program) + ".desktop")
                self.assertEqual(root.findtext("provides/binary"), program)
                self.assertEqual(root.findtext("project_license"), "MIT")

    def test_man_pages(self):
        for program in ARGS.programs:
            with self.subTest(program=program):
                page = self.usr / f"share/man/man1/{program}.1.gz"
                # A name or time stamp in the gzip header would make every build's package differ.
                header = page.read_bytes()[:10]
                self.assertEqual(header[4:8], b"\0\0\0\0", "time stamp in the gzip header")
                self.assertFalse(header[3] & 0x08, "file name in the gzip header")
                result = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", str(page)])
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                text = run(["man", "-l", str(page)]).stdout.replace("\u2010", "-")
                for words in ("-iconic", "-maximized", "EXIT STATUS", program):
                    self.assertIn(words, text)

    def test_programs_hardened_without_run_path(self):
        for program in ARGS.programs:
            with self.subTest(program=program):
                binary = str(self.usr / "bin" / program)
                dynamic = run(["readelf", "--dynamic", binary]).stdout
                self.assertNotIn("RUNPATH", dynamic)
                self.assertNotIn("RPATH", dynamic)
                self.assertRegex(dynamic, r"FLAGS_1\)\s+Flags:.*\bNOW\b.*\bPIE\b")
                self.assertIn("GNU_RELRO", run(["readelf", "--program-headers", binary]).stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
