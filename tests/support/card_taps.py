#!/usr/bin/env python3
"""Writes a simulator script from its template, each "#@card L" or "#@card R"
line made a tap on the party round's card's left or right button, and each
"#@timer" one on its timed dare's clock, wherever the card stands then: it
rises in the half away from the picked seat, which a seeded run decides. Run
again after a change to the prompts or the round. With --save FILE, each run
starts from a copy of that kept save, as the script's "# save:" header does.

usage: card_taps.py [--save FILE] SIM TEMPLATE OUT [SIM OPTIONS...]
       (default options --seed 1 --no-render)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The card's buttons and clock, from its centre (party/party_round.*).
BUTTON_X, BUTTON_Y = 110, 120
TIMER_X, TIMER_Y = 190, -78


def card_y(sim, options, save, lines, where):
    with tempfile.TemporaryDirectory() as folder:
        extra = []
        if save:
            shutil.copy(save, os.path.join(folder, "korvella.save"))
            extra = ["--save-dir", folder]
        script = "\n".join(lines + ["dump card"]) + "\n"
        run = subprocess.run([sim] + options + extra + ["-"], input=script, capture_output=True,
                             text=True)
    ys = re.findall(r"@ group name=card id=- x=\S+ y=(\S+)", run.stdout)
    if not ys:
        sys.exit("no card at " + where)
    return float(ys[-1])


def main():
    args = sys.argv[1:]
    save = None
    if args[:1] == ["--save"]:
        save, args = args[1], args[2:]
    sim, template, out = args[:3]
    options = args[3:] or ["--seed", "1", "--no-render"]
    done = []
    for line in open(template).read().split("\n"):
        m = re.match(r"#@(card ([LR])|timer)$", line)
        if not m:
            done.append(line)
            continue
        y = card_y(sim, options, save, done, "line %d of %s" % (len(done) + 1, template))
        if m.group(1) == "timer":
            done.append("tap %d %d" % (320 + TIMER_X, round(y + TIMER_Y)))
        else:
            x = 320 - BUTTON_X if m.group(2) == "L" else 320 + BUTTON_X
            done.append("tap %d %d" % (x, round(y + BUTTON_Y)))
    open(out, "w").write("\n".join(done))


main()
