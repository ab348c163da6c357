"""The one reader of the programs' results.

Each command runs with ``--csv -``: its table (a header row and one row per
observation, docs/tables.md) comes on standard output. With pandas installed the
tables are read with ``pandas.read_csv`` and joined in the order of the runs;
otherwise with the ``csv`` module into a list of dicts.
"""

from __future__ import annotations

import csv
import io
from typing import Any, Sequence

from ._programs import raise_on_failure, run_programs

Row = dict[str, Any]


def results_table(program: str, command: str, arg_lists: Sequence[Sequence[str]],
                  workers: int = 1) -> Any:
    """Run ``program command`` per argument list and return the rows of all runs.

    Returns a pandas DataFrame when pandas is installed, else a list of dicts.
    """
    runs = run_programs(program, [[command, *args, "--csv", "-"] for args in arg_lists], workers)
    raise_on_failure(program, runs)
    return as_table([run.stdout for run in runs])


def csv_rows(text: str) -> list[Row]:
    """The rows of one --csv table as dicts: an empty field is None, "true" and
    "false" are booleans, whole numbers ints and other numbers floats (the
    program writes the shortest text that reads back to its double)."""
    return [{key: field_value(value) for key, value in row.items()}
            for row in csv.DictReader(io.StringIO(text, newline=""))]


def field_value(text: str) -> Any:
    if text == "":
        return None
    if text in ("true", "false"):
        return text == "true"
    for kind in (int, float):
        try:
            return kind(text)
        except ValueError:
            pass
    return text


def read_frame(text: str) -> Any:
    """One --csv table as a pandas DataFrame, every digit of the numbers kept."""
    import pandas
    return pandas.read_csv(io.StringIO(text), float_precision="round_trip", keep_default_na=False,
                           na_values=[""], true_values=["true"], false_values=["false"])


def as_table(texts: Sequence[str]) -> Any:
    try:
        import pandas
    except ImportError:
        table: list[Row] = []
        for text in texts:
            table += csv_rows(text)
        return table
    frames = [read_frame(text) for text in texts]
    return pandas.concat(frames, ignore_index=True) if frames else pandas.DataFrame()
