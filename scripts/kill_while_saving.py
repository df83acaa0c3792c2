#!/usr/bin/env python3
"""Kills the game while it saves, again and again, and checks every record after each kill.

    scripts/kill_while_saving.py [PROGRAM [KILLS]]

The game is started on a copy of the content in which it unlocks every level, changes the hero's
equipment and opens a level, so that it replaces ten records in its first frames. After a kill
each must be, byte for byte, the old record or one that an undisturbed run leaves.
"""

import collections
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FRAME_SECONDS = 1 / 60
FRAMES_OF_SAVING = 10

SCENE = """include: /Scenes/plain
set:
  game:
    components:
      - KXScenerioManager:
          scenarioList: [initializationModifier: {{weaponId: {weapon}}}]
"""


class Game:
    def __init__(self, program, folder):
        self.program = program
        self.content = shutil.copytree(ROOT / "content", folder / "content")
        self.data = folder / "data"
        (self.content / "Scenes/main.yaml").rename(self.content / "Scenes/plain.yaml")

    def equip(self, weapon):
        (self.content / "Scenes/main.yaml").write_text(SCENE.format(weapon=weapon))

    def unlock_all_levels(self):
        with open(self.content / "Shared/GameValues.yaml", "a") as values:
            values.write("testModeUnlockAllLevelsForRuntime: true\n")

    def start(self, level, frames):
        return subprocess.Popen(
            [self.program, "--headless", "--content", self.content, "--data-dir", self.data,
             "--level", level, "--close-after", str(frames * FRAME_SECONDS)],
            stderr=subprocess.DEVNULL)

    def play(self, level, frames):
        if self.start(level, frames).wait() != 0:
            sys.exit(f"{self.program} failed in level {level}")
        return self.records()

    def records(self):
        """Hidden files are no records: the game does not read them."""
        return {file: file.read_bytes() for file in self.data.rglob("[!.]*") if file.is_file()}

    def restore(self, records):
        shutil.rmtree(self.data)
        for file, content in records.items():
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_bytes(content)


def kill_while_saving(game, old, changing):
    """Kills a random moment after a random one of the records has been touched."""
    game.restore(old)
    watched = random.choice(changing)
    look = lambda: watched.exists() and watched.stat().st_mtime_ns
    before = look()
    process = game.start("0.0.0", frames=100_000)
    while look() == before and process.poll() is None:
        pass
    time.sleep(random.uniform(0, 0.001))
    process.kill()
    process.wait()


def main(program=ROOT / "build/release/quillon", kills=200):
    with tempfile.TemporaryDirectory() as folder:
        game = Game(program, Path(folder))
        game.equip(1)
        for level in ["0.0.0", "0.0.1", "0.0.2", "0.1.0"]:
            old = game.play(level, FRAMES_OF_SAVING)

        game.equip(2)
        game.unlock_all_levels()
        sound = collections.defaultdict(set)
        for frames in range(1, FRAMES_OF_SAVING + 1):
            game.restore(old)
            new = game.play("0.0.0", frames)
            for file, content in new.items():
                sound[file].add(content)
        changing = [file for file in new if new[file] != old.get(file)]

        tally = collections.Counter()
        for _ in range(int(kills)):
            kill_while_saving(game, old, changing)
            left = game.records()
            tally["in mid-write"] += any(game.data.rglob(".*"))
            tally["between the old save and the new"] += left not in (old, new)
            for file in {*old, *left}:
                if left.get(file) not in {old.get(file), *sound[file]}:
                    print(f"damaged: {os.path.relpath(file, game.data)} is {left.get(file)}")
                    tally["damaged records"] += 1

    damaged = tally.pop("damaged records", 0)
    print(f"{kills} kills while {len(changing)} records were saved: {damaged} damaged records")
    for moment, count in tally.items():
        print(f"  {count} {moment}")
    return 1 if damaged else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
