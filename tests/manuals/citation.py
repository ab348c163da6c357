#!/usr/bin/env python3
"""CITATION.cff against the structure of the Citation File Format 1.2.0: its required keys, the
types of the keys it uses, no key the format does not define, authors as persons or entities;
and its version against what the built programs' --version prints.

Usage: citation.py CITATION.cff BUILD_DIR   (exit 77, skipped, without PyYAML)
"""
import os
import re
import subprocess
import sys

try:
    import yaml
except ImportError:
    print("PyYAML is not installed (scripts/install-deps installs python3-yaml): skipped")
    sys.exit(77)

# The top-level keys of the format, 1.2.0.
KEYS = {"abstract", "authors", "cff-version", "commit", "contact", "date-released", "doi", "identifiers",
        "keywords", "license", "license-url", "message", "preferred-citation", "references", "repository",
        "repository-artifact", "repository-code", "title", "type", "url", "version"}
REQUIRED = {"authors", "cff-version", "message", "title"}
PERSON_KEYS = {"family-names", "given-names", "name-particle", "name-suffix", "affiliation", "address", "alias",
               "city", "country", "email", "fax", "orcid", "post-code", "region", "tel", "website"}
ENTITY_KEYS = {"name", "address", "alias", "city", "country", "date-end", "date-start", "email", "fax",
               "location", "orcid", "post-code", "region", "tel", "website"}


def problems_of(cff):
    problems = []
    if not isinstance(cff, dict):
        return ["not a mapping of keys"]
    for key in sorted(REQUIRED - cff.keys()):
        problems.append(f"required key {key} missing")
    for key in sorted(cff.keys() - KEYS):
        problems.append(f"key {key} is not in the format")
    if cff.get("cff-version") != "1.2.0":
        problems.append("cff-version is not \"1.2.0\" (a string)")
    for key in ("message", "title", "abstract", "commit", "license-url", "url", "repository-code"):
        if key in cff and (not isinstance(cff[key], str) or not cff[key].strip()):
            problems.append(f"{key} is not a non-empty string")
    if "version" in cff and not isinstance(cff["version"], (str, int, float)):
        problems.append("version is not a string or number")
    if cff.get("type", "software") not in ("software", "dataset"):
        problems.append("type is neither software nor dataset")
    if "date-released" in cff and not re.fullmatch(r"\d{4}-\d{2}-\d{2}", str(cff["date-released"])):
        problems.append("date-released is not YYYY-MM-DD")
    if "keywords" in cff and (not isinstance(cff["keywords"], list) or
                              not all(isinstance(k, str) and k for k in cff["keywords"])):
        problems.append("keywords is not a list of strings")
    authors = cff.get("authors")
    if not isinstance(authors, list) or not authors:
        problems.append("authors is not a non-empty list")
        authors = []
    for i, author in enumerate(authors):
        if not isinstance(author, dict):
            problems.append(f"author {i + 1} is not a mapping")
        elif "name" in author:
            if author.keys() - ENTITY_KEYS:
                problems.append(f"author {i + 1}, an entity, has keys {sorted(author.keys() - ENTITY_KEYS)}")
        elif author.keys() - PERSON_KEYS or not author.keys() & {"family-names", "given-names"}:
            problems.append(f"author {i + 1} is neither a person nor an entity")
    return problems


def version_numbers(build):
    numbers = {}
    for program in ("ombralwin", "zenora"):
        shown = subprocess.run([os.path.join(build, program, program), "--version"], capture_output=True,
                               text=True).stdout.split()
        numbers[program] = shown[1] if len(shown) > 1 else "?"
    return numbers


def main():
    path, build = sys.argv[1], sys.argv[2]
    with open(path) as f:
        cff = yaml.safe_load(f)
    problems = problems_of(cff)
    # The check itself: files that break the format are caught.
    broken = [{k: v for k, v in cff.items() if k != "title"}, dict(cff, **{"cff-version": 1.2}),
              dict(cff, authors=[{"given-names": "A", "orcid2": "x"}]), dict(cff, licence="MIT")]
    for i, bad in enumerate(broken):
        if not problems_of(bad):
            problems.append(f"the check misses broken file {i + 1}")
    wanted = ", ".join(f"{p} {n}" for p, n in version_numbers(build).items())
    if str(cff.get("version")) != wanted:
        problems.append(f"version is {cff.get('version')!r}, the programs print {wanted!r}")
    for p in problems:
        print(p)
    print(f"{path}: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
