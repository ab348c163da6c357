"""The one reader of the programs' results.

Each command runs with ``--json`` and its object is flattened into rows. Reading
the programs' CSV instead only changes this file.
"""

from __future__ import annotations

import json
from typing import Any, Iterable, Optional, Sequence

from ._programs import raise_on_failure, run_programs

# The bookkeeping keys every object has; they are not results.
COMMON_KEYS = ("program", "version", "command", "messages", "files_written", "exit_code")

Row = dict[str, Any]


def results_table(program: str, command: str, arg_lists: Sequence[Sequence[str]],
                  rows: Optional[str] = None, keep: Iterable[str] = (),
                  workers: int = 1) -> Any:
    """Run ``program command`` per argument list and return the rows of all runs.

    ``rows`` names the array holding one object per observation (None: the object
    itself is the one row); ``keep`` the keys of the whole object repeated on each
    row. Returns a pandas DataFrame when pandas is installed, else a list of dicts.
    """
    runs = run_programs(program, [[command, *args, "--json"] for args in arg_lists], workers)
    raise_on_failure(program, runs)
    table: list[Row] = []
    for run in runs:
        table += object_rows(json.loads(run.stdout), rows, tuple(keep))
    return as_table(table)


def object_rows(obj: dict[str, Any], rows: Optional[str], keep: tuple[str, ...]) -> list[Row]:
    """The rows of one result object."""
    if rows is None:
        return [flat_row({k: v for k, v in obj.items() if k not in COMMON_KEYS})]
    shared = flat_row({k: obj[k] for k in keep})
    return [{**shared, **flat_row(item)} for item in obj.get(rows) or []]


def flat_row(values: dict[str, Any]) -> Row:
    """One row from a flat object: null is None, a list of numbers is "1,2,3",
    a nested object is left out."""
    row: Row = {}
    for key, value in values.items():
        if isinstance(value, dict):
            continue
        if isinstance(value, list):
            if all(not isinstance(v, (dict, list)) for v in value):
                row[key] = ",".join(str(v) for v in value)
            continue
        row[key] = value
    return row


def as_table(table: list[Row]) -> Any:
    try:
        import pandas
    except ImportError:
        return table
    return pandas.DataFrame.from_records(table)
