"""The written content of the party games, copied as it is into the build:
the party round's prompts (assets/prompts/, one file per pack and kind, into
prompts/) and the party box's cards and words (assets/partybox/, into
partybox/)."""

import os
import shutil

PACKS = ["family", "friends", "party", "couples", "wild"]
KINDS = ["truth", "dare"]

# Never have I ever for every age and for adults, would you rather, most
# likely to, and the forehead game's words by theme.
PARTYBOX = ["never_all", "never_adult", "rather", "likely"] + [
    "forehead_" + theme for theme in ["animals", "food", "jobs", "stories", "actions", "objects"]
]


def _copy(out, src_dir, folder, names):
    d = os.path.join(out, folder)
    os.makedirs(d, exist_ok=True)
    files = []
    for name in names:
        path = os.path.join(src_dir, folder, name)
        if not os.path.isfile(path):
            raise FileNotFoundError(f"{folder} missing: {path}")
        shutil.copyfile(path, os.path.join(d, name))
        files.append(folder + "/" + name)
    return files


def copy_prompts(out, src_dir):
    return _copy(out, src_dir, "prompts", [f"{p}_{k}.txt" for p in PACKS for k in KINDS])


def copy_partybox(out, src_dir):
    return _copy(out, src_dir, "partybox", [name + ".txt" for name in PARTYBOX])
