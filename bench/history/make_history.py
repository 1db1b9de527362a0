#!/usr/bin/env python3
"""Writes a learning history of RUNS practice runs in schema version 2, the layout Lexorin wrote before the
record kept its figures in tables of their own; opening it for writing brings it up to date.

make_history.py RUNS FILE

The runs spread over the ten years up to now, back to back from 07:00 each day: 40 % typing (about 26 key
counts, a speed sample every 5 s), 35 % dictation (key counts and up to 4 missed words of a 3 000-word
vocabulary), 25 % follow-reading, in 4 series of 60 lessons; three in four finished. Seeded: the same
arguments give the same file."""
import os
import random
import sqlite3
import string
import sys
import time

SCHEMA = """
CREATE TABLE runs(id INTEGER PRIMARY KEY, screen TEXT NOT NULL, series TEXT NOT NULL,
 lesson INTEGER NOT NULL, started_ms INTEGER NOT NULL, ended_ms INTEGER NOT NULL,
 sentences INTEGER NOT NULL, finished INTEGER NOT NULL, final_speed INTEGER NOT NULL,
 best_speed INTEGER NOT NULL, correct_keys INTEGER NOT NULL, wrong_keys INTEGER NOT NULL,
 score INTEGER NOT NULL, replays INTEGER NOT NULL, read_count INTEGER NOT NULL,
 follow_count INTEGER NOT NULL);
CREATE TABLE speed_samples(run INTEGER NOT NULL REFERENCES runs(id), position INTEGER NOT NULL,
 speed INTEGER NOT NULL);
CREATE TABLE key_counts(run INTEGER NOT NULL REFERENCES runs(id), expected TEXT NOT NULL,
 typed TEXT NOT NULL, count INTEGER NOT NULL);
CREATE TABLE word_misses(run INTEGER NOT NULL REFERENCES runs(id), position INTEGER NOT NULL,
 word TEXT NOT NULL, sentence TEXT NOT NULL);
PRAGMA user_version = 2;
"""

KEYS = string.ascii_lowercase + " .,'"
SERIES = ["1001", "2001", "3001", "4002"]


def vocabulary(rng, size=3000):
    syllables = ["ba", "ko", "ri", "tum", "sel", "an", "for", "gre", "li", "mo", "nu", "pra", "st", "ve", "ought"]
    words = set()
    while len(words) < size:
        words.add("".join(rng.choice(syllables) for _ in range(rng.randint(1, 3))))
    return sorted(words)


def main():
    runs, path = int(sys.argv[1]), sys.argv[2]
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(path + suffix):
            os.remove(path + suffix)
    rng = random.Random(runs)
    words = vocabulary(rng)
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode = WAL")
    db.executescript(SCHEMA)
    db.execute("PRAGMA synchronous = OFF")
    days = 3652
    per_day = max(1, runs // days)
    now_ms = int(time.time()) // 86400 * 86400 * 1000
    first_day_ms = now_ms - days * 86400 * 1000
    run_rows, samples, keys, misses = [], [], [], []

    def flush():
        db.executemany("INSERT INTO runs VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", run_rows)
        db.executemany("INSERT INTO speed_samples VALUES(?,?,?)", samples)
        db.executemany("INSERT INTO key_counts VALUES(?,?,?,?)", keys)
        db.executemany("INSERT INTO word_misses VALUES(?,?,?,?)", misses)
        for rows in (run_rows, samples, keys, misses):
            rows.clear()

    started = first_day_ms
    for run in range(1, runs + 1):
        if (run - 1) % per_day == 0:
            started = first_day_ms + ((run - 1) // per_day) * 86400 * 1000 + 7 * 3600 * 1000
        minutes = rng.uniform(0.5, 4)
        ended = started + int(minutes * 60000)
        kind = rng.random()
        screen = "typing" if kind < 0.4 else "dictation" if kind < 0.75 else "follow-reading"
        finished = int(rng.random() < 0.75)
        series, lesson = rng.choice(SERIES), rng.randint(1, 60)
        best = final = correct = wrong = score = replays = read = follow = 0
        if screen == "typing":
            speeds = [rng.randint(80, 320) for _ in range(int(minutes * 12))]
            samples.extend((run, i, s) for i, s in enumerate(speeds))
            best, final = max(speeds), speeds[-1]
        if screen != "follow-reading":
            for key in rng.sample(KEYS, 24):
                n = rng.randint(1, 30)
                keys.append((run, key, key, n))
                correct += n
            for key in rng.sample(KEYS, 2):
                keys.append((run, key, rng.choice(KEYS), 1))
                wrong += 1
        if screen == "dictation":
            score = rng.randint(40, 100) if finished else 0
            replays = rng.randint(0, 5)
            for i in range(rng.randint(0, 4)):
                word = rng.choice(words)
                misses.append((run, i, word, f"The {word} is on the table."))
        if screen == "follow-reading":
            read, follow = rng.randint(5, 20), rng.randint(0, 20)
        run_rows.append((run, screen, series, lesson, started, ended, rng.randint(1, 20), finished, final, best,
                         correct, wrong, score, replays, read, follow))
        started = ended + 5000
        if len(run_rows) >= 20000:
            flush()
    flush()
    db.commit()
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()


main()
