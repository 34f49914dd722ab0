#!/usr/bin/env python3
"""Installs the build into a temporary DESTDIR and checks it as a Debian desktop reads it: the
file list, the desktop entries, the metainfo, the icons, the man pages and the programs."""

import configparser
import gzip
import os
import re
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
            f"share/man/ru/man1/{program}.1.gz",
            f"share/doc/{program}/copyright", f"share/doc/{program}/changelog.gz", *icons}


# The captions each English man page gives beside their English meaning.
CAPTIONS = {
    "dravel": {"Векторный графический редактор": "Vector graphics editor", "Файл": "File", "Выход": "Exit"},
    "ovaline": {"Свойства": "Properties", "Количество эллипсов": "Number of ellipses",
                "Ввод количества фигур": "Entering the number of figures", "Число не введено!": "No number entered!",
                "Ошибка": "Error", "Выход": "Exit"},
}


def run(command, locale="C.UTF-8", **env):
    environment = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG"))}
    return subprocess.run(command, capture_output=True, text=True, env=dict(environment, LC_ALL=locale, **env))


def man(page, locale):
    """The page as man shows it in the locale, 80 columns wide, and man's warnings."""
    result = run(["man", "--warnings", "-l", str(page)], locale=locale, MANWIDTH="80")
    return result.returncode, result.stdout.replace("\u2010", "-"), result.stderr


def prose(text):
    """The text of a page as one line, with the words man hyphenated at line ends whole again."""
    return " ".join(re.sub(r"(\w)-\n\s*(\w)", r"\1\2", text).split())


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
                # A menu leaves the entry out where the program is not installed.
                self.assertEqual(entry["TryExec"], program)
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

    def man_pages(self, program):
        return {"en": self.usr / f"share/man/man1/{program}.1.gz", "ru": self.usr / f"share/man/ru/man1/{program}.1.gz"}

    def test_man_pages_render_without_warnings(self):
        for program in ARGS.programs:
            for language, page in self.man_pages(program).items():
                # A name or time stamp in the gzip header would make every build's package differ.
                header = page.read_bytes()[:10]
                self.assertEqual(header[4:8], b"\0\0\0\0", f"time stamp in the gzip header of {page}")
                self.assertFalse(header[3] & 0x08, f"file name in the gzip header of {page}")
                # Under C there are no Cyrillic glyphs: the page must still render every letter.
                for locale in ("C", "C.UTF-8"):
                    with self.subTest(program=program, page=language, locale=locale):
                        status, text, warnings = man(page, locale)
                        self.assertEqual((status, warnings), (0, ""))
                        for words in ("-iconic", "-maximized", "-display", "-platform", "-geometry", program):
                            self.assertIn(words, text)
                # groff alone, with no conversion of the input, reads the page as man does.
                with self.subTest(program=program, page=language, reader="groff"):
                    result = subprocess.run(["groff", "-ww", "-z", "-man"], input=gzip.decompress(page.read_bytes()),
                                            capture_output=True, env=dict(os.environ, LC_ALL="C"))
                    self.assertEqual((result.returncode, result.stderr.decode()), (0, ""))

    def test_english_pages_give_each_caption_its_meaning(self):
        for program in ARGS.programs:
            page = self.man_pages(program)["en"]
            text = prose(man(page, "C.UTF-8")[1])
            ascii_text = prose(man(page, "C")[1])
            for caption, meaning in CAPTIONS[program].items():
                with self.subTest(program=program, caption=caption):
                    self.assertIn(f"\u201c{caption}\u201d ({meaning})", text)
                    self.assertRegex(ascii_text, rf'"[A-Za-z !]+" \({meaning}\)', "no transliteration under C")
            self.assertIn("Russian only", text)
            self.assertIn("EXIT STATUS", text)

    def test_dravel_page_says_file_opens_nothing(self):
        if "dravel" in ARGS.programs:
            text = prose(man(self.man_pages("dravel")["en"], "C.UTF-8")[1])
            self.assertIn("\u201c\u0424\u0430\u0439\u043b\u201d (File) opens nothing", text)

    def test_russian_pages_are_russian(self):
        for program in ARGS.programs:
            with self.subTest(program=program):
                text = prose(man(self.man_pages(program)["ru"], "C.UTF-8")[1])
                for words in ("ОПИСАНИЕ", "ПАРАМЕТРЫ", "КОД ЗАВЕРШЕНИЯ", "только на русском языке", "«Выход»"):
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
                self.assertNotIn(".comment", run(["readelf", "--section-headers", binary]).stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
