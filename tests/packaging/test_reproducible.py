#!/usr/bin/env python3
"""Builds the packages a second time, from a fresh clone of the last commit in another folder reached
through a symbolic link, and checks that they are the same to the byte as those of the build under
test, and that every file in them is dated by that commit."""

import io
import subprocess
import tarfile
import tempfile
import unittest
from pathlib import Path

import packaging_args

ARGS = packaging_args.parse()


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, command))} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def cache_value(build_dir, name):
    for line in (Path(build_dir) / "CMakeCache.txt").read_text().splitlines():
        if line.startswith(name + ":"):
            return line.split("=", 1)[1]
    return ""


def packages(build_dir, output):
    run(["cpack", "-G", "DEB", "--config", str(Path(build_dir) / "CPackConfig.cmake"), "-B", str(output)])
    return {path.name: path for path in Path(output).glob("*.deb")}


def contents(deb):
    """What dpkg-deb lists of the package: names, modes, sizes and dates, and the control fields."""
    return run(["dpkg-deb", "--contents", str(deb)]) + run(["dpkg-deb", "--info", str(deb)])


def files_that_differ(deb, other):
    """The files whose bytes differ between two packages that dpkg-deb lists alike."""
    with tempfile.TemporaryDirectory() as folder:
        trees = [Path(folder) / "one", Path(folder) / "other"]
        for package, tree in zip((deb, other), trees):
            run(["dpkg-deb", "--raw-extract", str(package), str(tree)])
        return [str(path.relative_to(trees[0])) for path in sorted(trees[0].rglob("*"))
                if path.is_file() and path.read_bytes() != (trees[1] / path.relative_to(trees[0])).read_bytes()]


class Reproducible(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        source = ARGS.source_dir
        if subprocess.run(["git", "-C", source, "rev-parse"], capture_output=True).returncode != 0:
            raise unittest.SkipTest("the source is no git checkout, so it has no last commit to build again")
        changed = run(["git", "-C", source, "status", "--porcelain", "--untracked-files=no"])
        if changed:
            raise unittest.SkipTest(f"the work tree differs from its last commit:\n{changed}")
        cls.folder = tempfile.TemporaryDirectory()
        root = Path(cls.folder.name)
        # NOTE: in the source, as the presets place it: generated code names the headers by their
        # path from the build folder.
        # The second build names its folders through a link, as a user's link to a project does:
        # a path the compiler takes resolved (its working folder) then differs from the one given.
        (root / "real").mkdir()
        (root / "link").symlink_to(root / "real", target_is_directory=True)
        clone = root / "link" / "source"
        build = clone / "build"
        run(["git", "clone", "--quiet", "--no-hardlinks", source, str(clone)])
        run(["cmake", "-S", str(clone), "-B", str(build), "-G", "Ninja",
             "-DCMAKE_BUILD_TYPE=" + cache_value(ARGS.build_dir, "CMAKE_BUILD_TYPE"),
             "-DCMAKE_CXX_FLAGS=" + cache_value(ARGS.build_dir, "CMAKE_CXX_FLAGS")])
        # Only what the packages hold: the programs and their icons, pages and changelogs.
        targets = [t for p in ARGS.programs for t in (p, p + "_desktop_files")]
        run(["cmake", "--build", str(build), "-j4", "--target", *targets])
        cls.commit_time = int(run(["git", "-C", source, "log", "-1", "--format=%ct"]))
        cls.tested = packages(ARGS.build_dir, root / "tested")
        cls.rebuilt = packages(build, root / "rebuilt")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_two_builds_give_the_same_packages(self):
        self.assertEqual(sorted(self.rebuilt), sorted(self.tested))
        for name, deb in self.tested.items():
            with self.subTest(package=name):
                rebuilt = self.rebuilt[name]
                if deb.read_bytes() != rebuilt.read_bytes():
                    self.maxDiff = None
                    self.assertEqual(contents(deb), contents(rebuilt), "the packages differ")
                    self.fail(f"the packages differ in the bytes of {files_that_differ(deb, rebuilt)}")

    def test_files_are_dated_by_the_commit(self):
        for name, deb in self.tested.items():
            data = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(deb)], capture_output=True, check=True).stdout
            with tarfile.open(fileobj=io.BytesIO(data)) as archive:
                members = archive.getmembers()
            with self.subTest(package=name):
                self.assertEqual({m.name for m in members if m.mtime != self.commit_time}, set())
                names = [m.name for m in members]
                self.assertEqual(names, sorted(names), "files not in a fixed order")


if __name__ == "__main__":
    unittest.main(verbosity=2)
