#!/usr/bin/env python3
"""Every manual page against the program's --help: the page of each command lists exactly the
options --help lists, with the same words and in the same order (and the same arguments), the
program's page lists every command, no page is missing or left over, and man renders each page
without a warning.

Usage: manual_pages.py BUILD_DIR   (exit 77, skipped, when man is not installed)
"""
import os
import re
import shutil
import subprocess
import sys

HELP_COLUMN = 28  # where the second column of a --help row starts


def run(args, env=None):
    return subprocess.run(args, capture_output=True, text=True, env=env)


def help_rows(text, section):
    """The rows of one section of --help: [(left, right)], the right column's lines joined."""
    rows, inside = [], False
    for line in text.splitlines():
        if line == section + ":":
            inside = True
            continue
        if not inside:
            continue
        if not line.strip() or not line.startswith(" "):
            break
        if line.startswith(" " * HELP_COLUMN):
            left, right = rows[-1]
            rows[-1] = (left, (right + " " + line.strip()).strip())
        else:
            left, right = line[2:HELP_COLUMN], line[HELP_COLUMN:]
            if len(line) > 2 and len(line[2:].split("  ")[0]) + 3 > HELP_COLUMN:
                left, right = line.strip(), ""
            rows.append((left.strip(), right.strip()))
    return rows


def rendered(page):
    env = dict(os.environ, LC_ALL="C", MANWIDTH="100", MAN_KEEP_FORMATTING="")
    env.pop("MANPAGER", None)
    env.pop("PAGER", None)
    result = run(["man", "--warnings", "-l", page], env)
    text = re.sub(r".\x08", "", result.stdout)  # overstrikes, should a pager leave them
    return text, result.stderr.strip()


def page_section(text, title):
    """One section of a rendered page, as one line of words."""
    lines, inside = [], False
    for line in text.splitlines():
        if line and not line.startswith(" "):
            inside = line.strip() == title
            continue
        if inside:
            lines.append(line)
    return " ".join(" ".join(lines).split())


def words(rows):
    return " ".join(" ".join(left + " " + right for left, right in rows).split())


def compare(what, help_text, page_text, problems):
    if help_text == page_text:
        return
    common = 0
    while common < min(len(help_text), len(page_text)) and help_text[common] == page_text[common]:
        common += 1
    start = max(0, common - 40)
    problems.append(f"{what}: --help and the page differ at\n  --help: ...{help_text[start:common + 60]}\n"
                    f"  page:   ...{page_text[start:common + 60]}")


def check_command(program, command, page, problems):
    shown = run([program, command, "--help"]).stdout
    text, warnings = rendered(page)
    if warnings:
        problems.append(f"{page}: man warns: {warnings}")
    compare(f"{page} OPTIONS", words(help_rows(shown, "Options")), page_section(text, "OPTIONS"), problems)
    compare(f"{page} ARGUMENTS", words(help_rows(shown, "Arguments")), page_section(text, "ARGUMENTS"), problems)
    usage = shown.splitlines()[0].removeprefix("Usage: ")
    if " ".join(usage.split()) != page_section(text, "SYNOPSIS"):
        problems.append(f"{page}: SYNOPSIS is not the usage line {usage!r}")


def self_test(program, command, page, scratch):
    """The comparison itself: a page that lost one option, or one option's words, is caught."""
    with open(page) as f:
        source = f.read()
    items = source.split(".TP\n")
    lost_option = ".TP\n".join(items[:2] + items[3:])
    reworded = source.replace("show this help and exit", "show this help", 1)
    for name, text in (("lost-option", lost_option), ("reworded", reworded)):
        path = os.path.join(scratch, name + ".1")
        with open(path, "w") as f:
            f.write(text)
        problems = []
        check_command(program, command, path, problems)
        if not problems:
            return f"the comparison misses a page with {name}"
    return None


def main():
    build = sys.argv[1]
    if shutil.which("man") is None or shutil.which("groff") is None:
        print("man or groff is not installed (scripts/install-deps installs them): skipped")
        return 77
    pages_dir = os.path.join(build, "manuals", "man1")
    programs = {"zenora": os.path.join(build, "zenora", "zenora"),
                "ombralwin": os.path.join(build, "ombralwin", "ombralwin")}
    problems, expected = [], set()
    for name, program in programs.items():
        shown = run([program, "--help"]).stdout
        commands = [left for left, _ in help_rows(shown, "Commands")]
        if not commands:
            problems.append(f"{name} --help lists no command")
        expected.add(name + ".1")
        text, warnings = rendered(os.path.join(pages_dir, name + ".1"))
        if warnings:
            problems.append(f"{name}.1: man warns: {warnings}")
        compare(f"{name}.1 OPTIONS", words(help_rows(run([program, "process" if name == "zenora" else "info",
                                                           "--help"]).stdout, "Options")[-2:]),
                page_section(text, "OPTIONS"), problems)
        listed = page_section(text, "COMMANDS")
        for command in commands:
            if f"{command} " not in listed + " " or f"{name}-{command}(1)" not in listed:
                problems.append(f"{name}.1 does not list the command {command} with its page")
            page = os.path.join(pages_dir, f"{name}-{command}.1")
            expected.add(f"{name}-{command}.1")
            if not os.path.exists(page):
                problems.append(f"no page {page}")
                continue
            check_command(program, command, page, problems)
            page_text = rendered(page)[0]
            for section in ("NAME", "DESCRIPTION", "EXIT STATUS", "FILES", "SEE ALSO"):
                if not page_section(page_text, section):
                    problems.append(f"{page}: no {section} section")
    found = {f for f in os.listdir(pages_dir) if f.endswith(".1")}
    for extra in sorted(found - expected):
        problems.append(f"page {extra} belongs to no command")
    scratch = os.path.join(build, "manuals", "self-test")
    os.makedirs(scratch, exist_ok=True)
    # By name, as `man zenora-batch` finds it in a manual tree where the pages are installed.
    tree = os.path.join(scratch, "tree")
    os.makedirs(tree, exist_ok=True)
    link = os.path.join(tree, "man1")
    if not os.path.islink(link):
        os.symlink(os.path.abspath(pages_dir), link)
    env = dict(os.environ, LC_ALL="C", MANWIDTH="100")
    by_name = run(["man", "-M", tree, "zenora-batch"], env).stdout
    if not by_name or by_name != rendered(os.path.join(pages_dir, "zenora-batch.1"))[0]:
        problems.append("man -M TREE zenora-batch does not show the page zenora-batch.1")
    failure = self_test(programs["zenora"], "batch", os.path.join(pages_dir, "zenora-batch.1"), scratch)
    if failure:
        problems.append(failure)
    for p in problems:
        print(p)
    print(f"{len(expected)} pages compared with --help, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
