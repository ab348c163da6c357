"""Fixtures of the module's tests: the built programs, the examples, generated photos.

The tests find them through CANOPY_OMBRALWIN, CANOPY_ZENORA, CANOPY_EXAMPLES and
CANOPY_MAKE_HEMIPHOTO; the test command sets all four and CANOPY_REQUIRE_PROGRAMS=1,
which turns a missing program into a failure instead of a skip.
"""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

NEEDED = ("CANOPY_OMBRALWIN", "CANOPY_ZENORA", "CANOPY_EXAMPLES", "CANOPY_MAKE_HEMIPHOTO")


@pytest.fixture
def programs() -> None:
    missing = [name for name in NEEDED
               if not os.environ.get(name) or not os.path.exists(os.environ[name])]
    if missing:
        if os.environ.get("CANOPY_REQUIRE_PROGRAMS"):
            pytest.fail("not set or missing: " + ", ".join(missing))
        pytest.skip("the programs are not available: " + ", ".join(missing))


@pytest.fixture
def examples(programs: None, tmp_path: Path):
    """Copies the named example files into a fresh folder and returns it."""
    def copy(*names: str) -> Path:
        for name in names:
            shutil.copy(Path(os.environ["CANOPY_EXAMPLES"]) / name, tmp_path / name)
        return tmp_path
    return copy


def make_photos(folder: Path, count: int) -> list[str]:
    """Writes generated photographs plot1.jpg ... into ``folder``."""
    photos = []
    for i in range(1, count + 1):
        photo = folder / f"plot{i}.jpg"
        subprocess.run([os.environ["CANOPY_MAKE_HEMIPHOTO"], "--output", str(photo), "--seed",
                        str(i), "--clumping", "0.7", "--lai", "2", "--format", "jpeg"],
                       check=True, capture_output=True)
        photos.append(str(photo))
    return photos


def program_text(program: str, args: list[str]) -> str:
    """The program's own text output, to compare the tables with."""
    done = subprocess.run([os.environ[f"CANOPY_{program.upper()}"], *args],
                          capture_output=True, text=True, check=False)
    return done.stdout
