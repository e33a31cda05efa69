#!/usr/bin/env python3
"""Writes a simulator script from its template, each "#@card L" or "#@card R"
line made a tap on the party round's card's left or right button, wherever
the card stands then: it rises in the half away from the picked seat, which a
seeded run decides. Run again after a change to the prompts or the round.

usage: card_taps.py SIM TEMPLATE OUT [SIM OPTIONS...]   (default --seed 1 --no-render)
"""
import re
import subprocess
import sys

# The card's buttons, from its centre (party/party_round.hpp).
BUTTON_X, BUTTON_Y = 110, 120


def main():
    sim, template, out = sys.argv[1:4]
    options = sys.argv[4:] or ["--seed", "1", "--no-render"]
    done = []
    for line in open(template).read().split("\n"):
        m = re.match(r"#@card ([LR])$", line)
        if not m:
            done.append(line)
            continue
        script = "\n".join(done + ["dump card"]) + "\n"
        run = subprocess.run([sim] + options + ["-"], input=script, capture_output=True, text=True)
        ys = re.findall(r"@ group name=card id=- x=\S+ y=(\S+)", run.stdout)
        if not ys:
            sys.exit("no card at line %d of %s" % (len(done) + 1, template))
        x = 320 - BUTTON_X if m.group(1) == "L" else 320 + BUTTON_X
        done.append("tap %d %d" % (x, round(float(ys[-1]) + BUTTON_Y)))
    open(out, "w").write("\n".join(done))


main()
