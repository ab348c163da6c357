"""Finding the programs, turning Python arguments into options, running them."""

from __future__ import annotations

import os
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from typing import Any, Mapping, Sequence

PROGRAMS = ("ombralwin", "zenora")


class ProgramError(RuntimeError):
    """A program ended with a non-zero exit status.

    ``str(error)`` is the program's one-line message
    (``zenora: /data/b.jpg: is empty (0 bytes)``); ``status`` its exit status
    (1: it could not, 2: bad arguments) and ``stderr`` all it wrote there.
    """

    def __init__(self, message: str, status: int, stderr: str) -> None:
        super().__init__(message)
        self.status = status
        self.stderr = stderr


def program_path(program: str) -> str:
    """Return the executable of ``program`` ("ombralwin" or "zenora").

    Looked up in the environment variable ``CANOPY_OMBRALWIN`` / ``CANOPY_ZENORA``,
    then on the ``PATH``.
    """
    if program not in PROGRAMS:
        raise ValueError(f"canopy: unknown program {program!r}")
    path = os.environ.get(f"CANOPY_{program.upper()}") or shutil.which(program)
    if not path or not os.path.isfile(path):
        raise FileNotFoundError(
            f"canopy: cannot find the program {program} (set CANOPY_{program.upper()})")
    return os.path.abspath(path)


def command_options(options: Mapping[str, Any]) -> list[str]:
    """Turn keyword arguments into the program's options.

    ``rings=5`` gives ``--rings 5``, ``ring_list="1-9"`` gives ``--ring-list 1-9``,
    ``centre=(1305, 1006)`` gives ``--centre 1305,1006``, ``north=True`` gives
    ``--north``; ``False`` and ``None`` leave the option out.
    """
    args: list[str] = []
    for name, value in options.items():
        flag = "--" + name.replace("_", "-")
        if value is None or value is False:
            continue
        if value is True:
            args.append(flag)
        elif isinstance(value, (list, tuple)):
            args += [flag, ",".join(_text(v) for v in value)]
        else:
            args += [flag, _text(value)]
    return args


def _text(value: Any) -> str:
    # repr of a float is the shortest text that reads back to the same double.
    return repr(value) if isinstance(value, float) else str(value)


@dataclass
class Run:
    """What one run of a program left: exit status, standard output and error."""

    status: int
    stdout: str
    stderr: str


def run_programs(program: str, arg_lists: Sequence[Sequence[str]], workers: int = 1) -> list[Run]:
    """Run ``program`` once per argument list, at most ``workers`` at a time.

    The runs are returned in the order of ``arg_lists``.
    """
    if not isinstance(workers, int) or workers < 1:
        raise ValueError("canopy: workers must be a whole number of at least 1")
    exe = program_path(program)

    def run(args: Sequence[str]) -> Run:
        done = subprocess.run([exe, *args], capture_output=True, text=True,
                              encoding="utf-8", errors="replace", check=False)
        return Run(done.returncode, done.stdout, done.stderr)

    if workers == 1 or len(arg_lists) <= 1:
        return [run(args) for args in arg_lists]
    with ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(run, arg_lists))


def program_message(program: str, run: Run) -> str:
    """The program's one-line message: its last error line naming the program,
    else the last line of standard error, else the exit status."""
    lines = [line for line in run.stderr.splitlines() if line.strip()]
    own = [line for line in lines if line.startswith(program + ":")]
    if own:
        return own[-1]
    if lines:
        return lines[-1]
    return f"{program}: ended with exit status {run.status}"


def raise_on_failure(program: str, runs: Sequence[Run]) -> None:
    """Raise :class:`ProgramError` for the first run (in input order) that failed."""
    for run in runs:
        if run.status != 0:
            raise ProgramError(program_message(program, run), run.status, run.stderr)
