"""The party round's prompts: the plain text files of assets/prompts/, one
per pack and kind, copied as they are into the build's prompts/ folder."""

import os
import shutil

PACKS = ["family", "friends", "party", "couples", "wild"]
KINDS = ["truth", "dare"]


def copy_prompts(out, src_dir):
    d = os.path.join(out, "prompts")
    os.makedirs(d, exist_ok=True)
    files = []
    for pack in PACKS:
        for kind in KINDS:
            name = f"{pack}_{kind}.txt"
            path = os.path.join(src_dir, "prompts", name)
            if not os.path.isfile(path):
                raise FileNotFoundError(f"prompts missing: {path}")
            shutil.copyfile(path, os.path.join(d, name))
            files.append("prompts/" + name)
    return files
