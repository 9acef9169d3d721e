#!/usr/bin/env python3
"""Plays a fixed set of journeys and compares the saved values and analytics events that they print with the
expected files beside this script, so that a change that no player should see shows that it changes none of them.

    tests/golden/compare.py PLAYTEST              fails, showing the differences, if any journey prints otherwise
    tests/golden/compare.py PLAYTEST --rewrite    writes what this build prints as the expected files

Each journey's `print saved` and `print events` lines become one readable text: the first save in full, one key a
line, and each later one as the keys that changed since; each list of events as the events logged since the list
before it (all of them again after a relaunch).
"""

import argparse
import concurrent.futures
import difflib
import json
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
JOURNEYS = HERE.parent / "journeys"

# Expected file, journey, seed.
CASES = [
    ("first_lesson", "first_lesson.play", 1),
    ("revive", "revive.play", 1),
    ("results_multiplier", "results_multiplier.play", 1),
    ("unlock_by_videos", "unlock_by_videos.play", 1),
    ("monkey_seed2", "monkey.play", 2),
    ("menu_trip_intro_reports", "menu_trip_intro_reports.play", 1),
    # One run of each kind of event, from its start to its end screen and on.
    ("bus_parking_first", "bus_parking_first.play", 1),
    ("cop_chase", "cop_chase.play", 1),
    ("fun_levels_from_a_marker", "fun_levels_from_a_marker.play", 1),
    ("christmas_hunt", "christmas_hunt.play", 1),
    ("school_trip_marker", "school_trip_marker.play", 1),
    ("premium_rides", "premium_rides.play", 1),
    ("academy_two_lives", "academy_two_lives.play", 1),
    ("safari_zoo_tour", "safari_zoo_tour.play", 1),
    ("safari_zoo_job", "safari_zoo_job.play", 1),
    ("safari_bus_parking", "safari_bus_parking.play", 1),
    ("bonus_race", "bonus_race.play", 1),
    ("free_drive_pass", "free_drive_pass.play", 1),
    ("safari_from_the_map", "safari_from_the_map.play", 1),
    ("combo_event", "combo_event.play", 1),
    ("seasonal_event_over", "seasonal_event_over.play", 1),
]

# Journeys played at once; the rest wait for one of them to end.
AT_ONCE = 6

# What differs from run to run by its nature, and nothing else: (pattern, what replaces it). Under playtest the
# calendar starts at a fixed first launch and follows the stepped clock, the device's ids are fixed and no path of
# the temporary profile reaches a save or an event, so runs print the same bytes and nothing is masked. A value
# seen to differ between two runs of the same build goes here, with its reason.
MASKS = []


def value(v):
    return json.dumps(v, ensure_ascii=False, sort_keys=True)


def render(printed):
    """The printed JSON lines of one run as the text that is kept."""
    out = []
    saved = None
    events = []
    for number, line in enumerate(printed.splitlines(), 1):
        data = json.loads(line)
        if isinstance(data, dict):
            if saved is None:
                out.append(f"# print {number}: saved, {len(data)} keys")
                out += [f"{key} = {value(data[key])}" for key in sorted(data)]
            else:
                out.append(f"# print {number}: saved, what changed since the save above")
                changed = [f"{key} = {value(data[key])}" for key in sorted(data)
                           if key not in saved or saved[key] != data[key]]
                changed += [f"{key} removed" for key in sorted(saved) if key not in data]
                out += changed or ["(nothing)"]
            saved = data
        elif isinstance(data, list) and all(isinstance(e, dict) and "name" in e for e in data):
            if data[:len(events)] == events and events:
                out.append(f"# print {number}: events logged since the list above")
                new = data[len(events):]
            else:
                out.append(f"# print {number}: events since the game was launched")
                new = data
            for event in new:
                parameters = " ".join(f"{name}={value(v)}" for name, v in event["parameters"])
                out.append(f"{event['name']} {parameters}".rstrip())
            if not new:
                out.append("(none)")
            events = data
        else:
            raise ValueError(f"print {number} is neither a save nor a list of events: {line[:80]}")
    text = "\n".join(out) + "\n"
    for pattern, replacement in MASKS:
        text = pattern.sub(replacement, text)
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("playtest")
    parser.add_argument("--rewrite", action="store_true", help="write what this build prints as the expected files")
    args = parser.parse_args()

    def play(case):
        name, script, seed = case
        return name, subprocess.run([args.playtest, "--seed", str(seed), str(JOURNEYS / script)],
                                    capture_output=True, text=True)

    failed = False
    with concurrent.futures.ThreadPoolExecutor(AT_ONCE) as pool:
        runs = list(pool.map(play, CASES))
    for name, run in runs:
        printed, log = run.stdout, run.stderr
        if run.returncode != 0:
            print(f"FAILED: the journey for {name} did not pass:\n{log}", file=sys.stderr)
            failed = True
            continue
        actual = render(printed)
        expected_file = HERE / f"{name}.txt"
        if args.rewrite:
            expected_file.write_text(actual)
            print(f"wrote {expected_file.relative_to(HERE.parent.parent)}")
            continue
        expected = expected_file.read_text() if expected_file.exists() else ""
        if actual != expected:
            failed = True
            print(f"FAILED: {name} differs from {expected_file.name}:", file=sys.stderr)
            sys.stderr.writelines(difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                                       f"expected/{name}.txt", f"this build/{name}.txt"))
    if failed and not args.rewrite:
        print("If the change is meant, rewrite the expected files with: tests/golden/compare.py build/playtest --rewrite",
              file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
