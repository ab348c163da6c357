"""The commands of both programs as Python functions.

Options are keyword arguments named as on the command line with ``_`` for ``-``:
``rings=5``, ``centre=(1305, 1006)``, ``north=True`` (``False`` or ``None`` leaves
the option out). Each command's ``--help`` lists its options.
"""

from __future__ import annotations

import os
from typing import Any, Iterable, Union

from ._programs import command_options
from ._tables import results_table

Paths = Union[str, "os.PathLike[str]", Iterable[Union[str, "os.PathLike[str]"]]]


def _paths(files: Paths) -> list[str]:
    if isinstance(files, (str, os.PathLike)):
        return [os.fspath(files)]
    return [os.fspath(f) for f in files]


def ombral_process(files: Paths, workers: int = 1, **options: Any) -> Any:
    """Run ``ombralwin process`` on each transect file, as the Process button does.

    The reports (.lai, .fmr, .pfl) are written beside each transect. Returns one
    row per file (the ``--csv`` table, docs/tables.md): ``file``, the settings
    used, ``report``, ``segments``, ``gap_fraction``,
    ``kmean``, ``w_from_data_mm``, ``zenith_angle_deg``, ``omega_e``, ``paie``,
    ``pai``, ``lai`` and the other results of the run (None/NaN where the program
    cannot compute a value). Raises ProgramError when a run fails.
    """
    args = command_options(options)
    return results_table("ombralwin", "process", [[f, *args] for f in _paths(files)],
                         workers=workers)


def ombral_process_segments(files: Paths, workers: int = 1, **options: Any) -> Any:
    """Run ``ombralwin process-segments``: one row per segment and file (``row``
    "segment": ``file``, ``segment``, ``report``, ``gap_fraction``, ``paie``,
    ``omega_e``, ``lai``), then the whole selection's (``row`` "combined", with
    ``mean_paie``, ``mean_pai``, ``omega_cc``, ``omega_lx``, ``omega_clx``, ``omega_m``)."""
    args = command_options(options)
    return results_table("ombralwin", "process-segments", [[f, *args] for f in _paths(files)],
                         workers=workers)


def ombral_series(zen_file: Union[str, "os.PathLike[str]"], **options: Any) -> Any:
    """Run ``ombralwin series`` on an exchange file (OmbralWin.zen).

    Returns one row per angle analysed: ``file``, ``angle``, ``alpha``, ``gamma_e``,
    ``gap_fraction``, ``ci_cc``, ``ci_lx``, ``ci_clx``, ``ci_ccw``, ``paie``,
    ``lai_cc``, ``lai_lx``, ``lai_clx``, ``lai_ccw``, ``g_clx``, ``w`` (mm).
    """
    args = command_options(options)
    return results_table("ombralwin", "series", [[os.fspath(zen_file), *args, "--quiet"]])


def zenora_process(files: Paths, workers: int = 1, **options: Any) -> Any:
    """Run ``zenora process`` on each photograph, as "Browse Input" does.

    Returns one row per photograph and zenith ring: ``image``, ``results_file``,
    ``ring``, ``has_pixels``, ``zenith_deg``, ``gap_fraction``, ``paie``, ``lx``,
    ``lx_corrected``, ``qualifying_sectors``, ``g``, ``g_partial``, ``gap_sum``,
    ``pixel_count``, ``min_threshold``, ``max_threshold``, the geometry and the
    image's ``image_paie`` and ``image_paie_partial``. Raises ProgramError
    when a run fails.
    """
    args = command_options(options)
    return results_table("zenora", "process", [[f, *args] for f in _paths(files)],
                         workers=workers)


def zenora_batch(folder: Union[str, "os.PathLike[str]"], workers: int = 1, **options: Any) -> Any:
    """Run ``zenora batch`` on a folder with one geometry and pair of thresholds.

    ``workers`` is the batch's ``--jobs``. Returns one row per image and ring in
    listing order, the columns of zenora_process (``pixel_count`` and ``gap_sum``
    empty); an image without results has one row holding its name alone.
    """
    args = command_options(options)
    return results_table("zenora", "batch",
                         [[os.fspath(folder), *args, "--jobs", str(workers), "--quiet"]])
