"""The module against the built programs: rows, numbers, order, errors."""

from __future__ import annotations

import json
import math
import os
import re
import subprocess

import pytest

import canopy
from canopy import _tables
from canopy._programs import command_options
from conftest import make_photos, program_text


def records(table):
    """The rows as a list of dicts, whether the module returned pandas or not."""
    return table.to_dict("records") if hasattr(table, "to_dict") else table


def same_rows(a, b):
    """Equal rows, an empty field (NaN under pandas) equal to an empty field."""
    def plain(rows):
        return [{k: (None if isinstance(v, float) and math.isnan(v) else v) for k, v in r.items()}
                for r in rows]
    return plain(a) == plain(b)


def json_object(program, args):
    return json.loads(program_text(program, [*args, "--json"]))


def column(table, key):
    return [row[key] for row in records(table)]


CSV_TABLE = ('file,ring,flag,gap_fraction,lx\n'
             '"/d/a, ""b"".jpg",1,true,0.57372243437817231,\n'
             '"/d/a, ""b"".jpg",2,false,1e-300,1.25\n')


def test_a_csv_table_becomes_rows():
    assert _tables.csv_rows(CSV_TABLE) == [
        {"file": '/d/a, "b".jpg', "ring": 1, "flag": True, "gap_fraction": 0.57372243437817231,
         "lx": None},
        {"file": '/d/a, "b".jpg', "ring": 2, "flag": False, "gap_fraction": 1e-300, "lx": 1.25}]
    assert _tables.csv_rows("file,ring\n") == []


def test_pandas_reads_the_same_rows():
    pytest.importorskip("pandas")
    frame = _tables.read_frame(CSV_TABLE)
    assert list(frame["file"]) == ['/d/a, "b".jpg'] * 2
    assert list(frame["flag"]) == [True, False]
    assert list(frame["gap_fraction"]) == [0.57372243437817231, 1e-300]
    assert frame["lx"].isna().tolist() == [True, False]


@pytest.mark.parametrize("options, args", [
    ({"rings": 5}, ["--rings", "5"]),
    ({"ring_list": "1-9"}, ["--ring-list", "1-9"]),
    ({"centre": (1305, 1006)}, ["--centre", "1305,1006"]),
    ({"gamma": 1.2345678901234567}, ["--gamma", "1.2345678901234567"]),
    ({"north": True, "south": False, "results": None}, ["--north"]),
])
def test_keywords_become_options(options, args):
    assert command_options(options) == args


def test_without_pandas_the_rows_are_dicts(monkeypatch):
    import builtins
    real_import = builtins.__import__

    def no_pandas(name, *args, **kwargs):
        if name == "pandas":
            raise ImportError(name)
        return real_import(name, *args, **kwargs)
    monkeypatch.setattr(builtins, "__import__", no_pandas)
    assert _tables.as_table(["a,b\n1,\n"]) == [{"a": 1, "b": None}]


def test_zenora_process_rows_hold_the_results_list(examples):
    folder = examples("hemiphoto.jpg")
    photo = str(folder / "hemiphoto.jpg")
    rings = records(canopy.zenora_process(photo))
    assert [r["ring"] for r in rings] == list(range(1, 11))
    pandas = pytest.importorskip("pandas")
    assert isinstance(canopy.zenora_process(photo, rings=2), pandas.DataFrame)
    assert {r["image"] for r in rings} == {photo}
    assert (folder / "hemiphoto.txt").exists()
    # "1) Gap(4.5)=   0.574   PAIe: 1.108   G:0.364 T: 82 - 193"
    lines = [l for l in program_text("zenora", ["process", photo]).splitlines()
             if re.match(r"^\d+\) Gap", l)]
    for row, line in zip(rings, lines, strict=True):
        numbers = re.findall(r"[0-9.]+", line)
        assert row["zenith_deg"] == float(numbers[1])
        assert round(row["gap_fraction"], 3) == float(numbers[2])
        assert round(row["paie"], 3) == float(numbers[3])
        assert row["max_threshold"] == int(numbers[6])


def test_zenora_process_in_a_pool_equals_serial_in_file_order(examples):
    folder = examples()
    photos = list(reversed(make_photos(folder, 4)))
    serial = records(canopy.zenora_process(photos, rings=5))
    pooled = records(canopy.zenora_process(photos, rings=5, workers=4))
    assert same_rows(pooled, serial)
    assert list(dict.fromkeys(r["image"] for r in serial)) == photos
    assert len(serial) == 4 * 5


@pytest.mark.parametrize("name, options, status, message", [
    ("none.jpg", {}, 1, "zenora: {}/none.jpg: no such file"),
    ("empty.jpg", {}, 1, "zenora: {}/empty.jpg: is empty (0 bytes)"),
    ("hemiphoto.jpg", {"rings": 11}, 2,
     "zenora: --rings: Please enter an integer between 1 and 10."),
])
def test_a_failed_run_raises_the_programs_message(examples, name, options, status, message):
    folder = examples("hemiphoto.jpg")
    (folder / "empty.jpg").touch()
    with pytest.raises(canopy.ProgramError) as error:
        canopy.zenora_process(str(folder / name), **options)
    assert str(error.value) == message.format(folder)
    assert error.value.status == status


def test_one_bad_file_fails_a_pooled_run(examples):
    folder = examples("hemiphoto.jpg")
    with pytest.raises(canopy.ProgramError, match="none.jpg: no such file"):
        canopy.zenora_process([str(folder / "hemiphoto.jpg"), str(folder / "none.jpg")], workers=2)


def test_zenora_batch_rows_in_listing_order_average_to_the_summary(examples):
    folder = examples()
    make_photos(folder, 3)
    settings = dict(type="jpg", pixels180=1416, centre=(1305, 1006), thresholds=(82, 193),
                    **{"from": 10}, to=30, step=10)
    rings = records(canopy.zenora_batch(str(folder), workers=3, **settings))
    names = [str(folder / f"plot{i}.jpg") for i in (1, 2, 3)]
    assert list(dict.fromkeys(r["image"] for r in rings)) == names
    assert [r["ring"] for r in rings] == list(range(1, 11)) * 3
    assert same_rows(records(canopy.zenora_batch(str(folder), workers=1, **settings)), rings)
    ring7 = [r for r in rings if r["ring"] == 7]
    lx = sum(r["lx"] for r in ring7) / 3
    lxc = sum(r["lx_corrected"] for r in ring7) / 3
    text = program_text("zenora", ["batch", str(folder), *command_options(settings), "-q"])
    assert f"LAI(LX): {lx:6.3f} {lxc:7.3f} ( 3 of  3)" in text
    images = json_object("zenora", ["batch", str(folder), *command_options(settings), "-q"])["images"]
    assert [r["lx"] for r in ring7] == [i["lx"] for i in images]
    assert [r["image_paie"] for r in ring7] == [i["paie"] for i in images]


def test_zenora_process_csv_holds_the_json_numbers(examples):
    photo = str(examples("hemiphoto.jpg") / "hemiphoto.jpg")
    rings = records(canopy.zenora_process(photo))
    obj = json_object("zenora", ["process", photo])
    keys = ["ring", "zenith_deg", "has_pixels", "gap_fraction", "paie", "lx", "lx_corrected",
            "qualifying_sectors", "g", "g_partial", "gap_sum", "pixel_count", "min_threshold",
            "max_threshold"]
    assert [{k: r[k] for k in keys} for r in rings] == [{k: o[k] for k in keys} for o in obj["rings"]]
    assert {r["image_paie"] for r in rings} == {obj["paie"]}


def test_ombral_csv_holds_the_json_numbers(examples):
    folder = examples("canopy.omb", "hemiphoto.jpg")
    file = str(folder / "canopy.omb")
    run = records(canopy.ombral_process(file))[0]
    obj = json_object("ombralwin", ["process", file])
    for key in ("gap_fraction", "kmean", "w_from_data_mm", "zenith_angle_deg", "omega_e",
                "omega_e_used", "mean_width_used_mm", "paie", "pai", "lai", "report"):
        assert run[key] == obj[key], key
    rows = records(canopy.ombral_process_segments(file))
    obj = json_object("ombralwin", ["process-segments", file])
    keys = ["segment", "gap_fraction", "paie", "omega_e", "lai", "report"]
    assert [{k: r[k] for k in keys} for r in rows if r["row"] == "segment"] == \
        [{k: s[k] for k in keys} for s in obj["segments"]]
    combined = [r for r in rows if r["row"] == "combined"]
    assert len(combined) == 1
    for key in ("gap_fraction", "paie", "mean_paie", "mean_pai", "omega_cc", "omega_lx",
                "omega_clx", "omega_m"):
        assert combined[0][key] == obj[key], key
    assert combined[0]["lai"] == obj["lai_clx"]
    subprocess.run([os.environ["CANOPY_ZENORA"], "transects", str(folder / "hemiphoto.jpg"),
                    "--from", "50", "--to", "60", "--step", "5", "-q"], check=True,
                   capture_output=True)
    zen = str(folder / "OmbralWin.zen")
    angles = records(canopy.ombral_series(zen))
    obj = json_object("ombralwin", ["series", zen, "-q"])
    keys = ["angle", "gap_fraction", "ci_cc", "ci_lx", "ci_clx", "ci_ccw", "paie", "lai_cc",
            "lai_lx", "lai_clx", "lai_ccw", "g_clx", "w"]
    assert [{k: r[k] for k in keys} for r in angles] == [{k: a[k] for k in keys} for a in obj["angles"]]


def test_ombral_process_rows_hold_the_dialogs_labels(examples):
    folder = examples("canopy.omb", "example.omb")
    files = [str(folder / "canopy.omb"), str(folder / "example.omb")]
    runs = records(canopy.ombral_process(files, workers=2))
    assert [r["file"] for r in runs] == files
    assert [r["report"] for r in runs] == [str(folder / "canopy.lai"), str(folder / "example.lai")]
    # The README's labels: Gap fraction 0.409, Kmean 0.894, OmegaE 0.41, PAIe 1.39, LAI 3.40.
    first = runs[0]
    assert (round(first["gap_fraction"], 3), round(first["kmean"], 3)) == (0.409, 0.894)
    assert (round(first["omega_e"], 2), round(first["paie"], 2), round(first["lai"], 2)) == \
        (0.41, 1.39, 3.40)


def test_ombral_process_segments_one_row_per_segment(examples):
    folder = examples("canopy.omb")
    rows = records(canopy.ombral_process_segments(folder / "canopy.omb", segments="1-2"))
    assert [r["row"] for r in rows] == ["segment", "segment", "combined"]
    assert rows[2]["segments"] == "1 2"
    rows = rows[:2]
    assert [r["segment"] for r in rows] == [1, 2]
    assert [r["report"] for r in rows] == [str(folder / "canopy_1.lai"), str(folder / "canopy_2.lai")]


def test_ombral_series_rows_hold_the_table(examples):
    folder = examples("hemiphoto.jpg")
    subprocess.run([os.environ["CANOPY_ZENORA"], "transects", str(folder / "hemiphoto.jpg"),
                    "--from", "50", "--to", "60", "--step", "5", "-q"], check=True,
                   capture_output=True)
    angles = records(canopy.ombral_series(folder / "OmbralWin.zen"))
    assert [r["angle"] for r in angles] == [50, 55, 60]
    table = (folder / "OmbralWin.tab").read_text().splitlines()
    rows = [[float(c) for c in l.split("\t")] for l in table if re.match(r"^ +(50|55|60)\t", l)]
    for angle, cells in zip(angles, rows, strict=True):
        assert round(angle["gap_fraction"], 3) == cells[1]
        assert round(angle["paie"], 3) == cells[6]
        assert round(angle["lai_clx"], 2) == cells[9]


def test_ombral_series_missing_exchange_file(examples, tmp_path):
    with pytest.raises(canopy.ProgramError, match=r"^ombralwin: .*OmbralWin.zen"):
        canopy.ombral_series(str(tmp_path / "none" / "OmbralWin.zen"))
