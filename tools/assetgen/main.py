"""Generates every asset of the game into one output folder, in parallel, and
checks the result against assets/manifest.txt. Also writes the manifest's
table (manifest.py), with each file's length and SHA-256, into the folder as
.manifest.

usage: main.py OUTDIR [--jobs N] [--only NAME ...] [--no-check]"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
import time
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
SRC = os.path.join(REPO, "assets")
sys.path.insert(0, HERE)

import common  # noqa: E402
import manifest  # noqa: E402


def tasks():
    """(name, callable(out) -> [relative paths]) for every generator job.

    Heavier jobs come first so the pool finishes evenly."""
    import aux
    import beach
    import bottle
    import charsets
    import face
    import fonts
    import menu
    import minigames
    import party
    import prompts
    import sounds
    import themes

    jobs = []
    jobs += beach.TASKS
    jobs += menu.TASKS
    jobs += bottle.TASKS
    jobs += face.TASKS
    jobs += minigames.TASKS
    jobs += party.TASKS
    jobs += aux.TASKS
    jobs += themes.TASKS
    jobs += sounds.TASKS
    jobs.append(("font1", charsets.font1))
    jobs.append(("font2", lambda out: charsets.font2(out, SRC)))
    jobs.append(("fonts", lambda out: fonts.copy_fonts(out, SRC)))
    jobs.append(("prompts", lambda out: prompts.copy_prompts(out, SRC)))
    jobs.append(("partybox", lambda out: prompts.copy_partybox(out, SRC)))
    return jobs


_JOBS = None


def _run(job):
    i, out, scale = job
    global _JOBS
    if _JOBS is None:
        _JOBS = tasks()
    name, fn = _JOBS[i]
    t0 = time.time()
    label = name if scale == 1 else f"{name}@{scale}x"
    common.set_scale(scale, manifest.SHARP)
    try:
        files = fn(out)
        if scale != 1:
            files = [common.sharp_name(f) for f in files if f in common.SHARP_FILES]
    except Exception as e:  # report which job failed, with its trace
        import traceback

        return i, label, None, f"{e}\n{traceback.format_exc()}", 0.0
    finally:
        common.set_scale(1)
    return i, label, files, None, time.time() - t0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--no-check", action="store_true")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)

    bad = common.check_fonts()
    if bad:
        for b in bad:
            print(f"assets: font problem: {b}", file=sys.stderr)
        print("assets: run tools/setup.sh to install the font packages", file=sys.stderr)
        return 1

    jobs = tasks()
    idx = [i for i, (n, _) in enumerate(jobs) if not args.only or n in args.only]
    t0 = time.time()
    written, failed = [], []
    sharp = set(manifest.SHARP)
    with Pool(max(1, args.jobs)) as pool:
        # Then the jobs that made a picture of the sharp set run again,
        # drawing two pixels a unit; they write only the sharp set's pictures.
        runs = [(i, out, 1) for i in idx]
        while runs:
            again = []
            for i, name, files, err, dt in pool.imap_unordered(_run, runs):
                if err:
                    failed.append(name)
                    print(f"assets: job {name} failed: {err}", file=sys.stderr)
                    continue
                written += files
                if args.verbose:
                    print(f"assets: {name:14s} {dt:5.2f}s {len(files)} files")
                if runs[0][2] == 1 and sharp.intersection(files):
                    again.append((i, out, 2))
            runs = sorted(again)
    print(f"assets: {len(written)} files in {time.time() - t0:.1f}s with {args.jobs} jobs")
    # The list of the folder's files, with each one's length and digest, for
    # readers that are not Python: the game reads only files that match it,
    # and the tests read it there, whatever build wrote the folder.
    manifest.write_table(out)
    if failed:
        return 1
    if args.only or args.no_check:
        return 0
    import check

    problems = check.check_tree(out, manifest.MANIFEST, set(written))
    for p in problems:
        print(f"assets: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
