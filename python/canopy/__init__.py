"""Run the transect analyser ``ombralwin`` and the photo analyser ``zenora``.

Each function runs the program's command line on files or a folder and returns a
table with one row per observation: a pandas DataFrame when pandas is installed,
otherwise a list of dicts. A run that ends with a non-zero exit status raises
:class:`ProgramError` with the program's one-line message.
"""

from ._programs import ProgramError, program_path
from .commands import (
    ombral_process,
    ombral_process_segments,
    ombral_series,
    zenora_batch,
    zenora_process,
)

__all__ = [
    "ProgramError",
    "program_path",
    "ombral_process",
    "ombral_process_segments",
    "ombral_series",
    "zenora_process",
    "zenora_batch",
]
