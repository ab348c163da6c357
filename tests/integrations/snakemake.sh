#!/usr/bin/env bash
# Runs workflows/Snakefile with --cores 4 on generated photos and checks every
# photo's results file and classified PNG byte for byte, and the merged table's
# numbers exactly, against zenora run on each photo alone.
set -euo pipefail
source "$(dirname "$0")/env.sh" "$1"
command -v snakemake >/dev/null || skip "snakemake is not installed (scripts/install-deps installs it)"
work=$(mktemp -d)
trap 'rm -rf "$work" "$XDG_CONFIG_HOME"' EXIT
mkdir "$work/photos" "$work/serial"
names=(plot1 plot2 plot3 plot4 plot5 plot6)
for i in "${!names[@]}"; do
  "$CANOPY_MAKE_HEMIPHOTO" --output "$work/photos/${names[$i]}.jpg" --seed $((i + 11)) \
    --clumping 0.$((5 + i % 4)) --lai $((1 + i % 3)) --format jpeg >/dev/null
done
# A file of another type in the folder is not a photo of the run.
echo "notes" > "$work/photos/notes.txt"

cd "$work"
snakemake -s "$repo/workflows/Snakefile" --cores 4 --quiet \
  --config photos="$work/photos" out="$work/out" zenora="$CANOPY_ZENORA" options="--rings 9" \
  > snakemake.log 2>&1 || { cat snakemake.log; echo "snakemake failed"; exit 1; }

for name in "${names[@]}"; do
  mkdir "serial/$name"
  cp "photos/$name.jpg" "serial/$name/"
  "$CANOPY_ZENORA" process "serial/$name/$name.jpg" --rings 9 --classified "serial/$name/$name.png" \
    --json > "serial/$name/$name.json" 2>/dev/null
  cmp "out/$name/$name.txt" "serial/$name/$name.txt"
  cmp "out/$name/$name.png" "serial/$name/$name.png"
done

/usr/bin/python3 - "$work" "${names[@]}" <<'PY'
import csv, json, sys
from pathlib import Path
work, names = Path(sys.argv[1]), sys.argv[2:]
with open(work / "out" / "paie.csv", newline="", encoding="utf-8") as f:
    rows = list(csv.DictReader(f))
assert [r["photo"] for r in rows] == names, [r["photo"] for r in rows]
for row, name in zip(rows, names):
    alone = json.loads((work / "serial" / name / f"{name}.json").read_text())
    for key in ("paie", "paie_partial", "gamma"):
        assert float(row[key]) == alone[key], (name, key, row[key], alone[key])
    for key in ("image_width", "image_height", "centre_x", "centre_y", "pixels180", "ring_count"):
        assert int(row[key]) == alone[key], (name, key)
    assert row["summary"] == alone["summary"] and row["ring_list"] == alone["ring_list"]
    assert row["image"] == str(work / "out" / name / f"{name}.jpg")
svg = (work / "out" / "paie.svg").read_text()
assert svg.count("<rect") == len(names) and all(f">{n}</text>" in svg for n in names)
print(f"snakemake --cores 4: {len(names)} photos, results files, classified PNGs and the merged table as run alone")
PY
