#!/usr/bin/env python3
"""Gives the follow-reading runs of an up-to-date learning history (schema version 4 or later, as
make_history.py's file is once opened for writing) the repetitions the recogniser scored: ten a run, a
twentieth with nothing caught, up to three missed words each, one in ten heard with a near-miss; and the
record's figures of them, as appending the runs would have made them. The same file always gets the same
repetitions; a history that already has repetitions is left as it is.

add_spoken.py FILE"""
import random
import sqlite3
import sys

SENTENCES = [
    "He walked through the park.", "I can't swim very well.", "Good morning, Mr. Smith.",
    "Where is the station?", "She bought a new umbrella yesterday.", "Could you open the window, please?",
    "We usually have dinner at seven.", "The weather is getting colder.",
]


def main():
    db = sqlite3.connect(sys.argv[1])
    if db.execute("SELECT count(*) FROM spoken_repetitions").fetchone()[0]:
        return
    rng = random.Random(4)
    # A generator of its own, so that the repetitions stay those of files made before near-misses were kept.
    near_rng = random.Random(5)
    rules = ["θ→s", "ð→d", "v→w", "r→l", "l→r", "ɪ→iː", "t→∅"]
    runs = [row[0] for row in db.execute("SELECT id FROM runs WHERE screen = 'follow-reading' ORDER BY id")]
    repetition = 0
    repetitions, misses, near_misses = [], [], []
    for run in runs:
        for position in range(10):
            repetition += 1
            sentence = rng.choice(SENTENCES)
            words = sentence.split()
            caught = rng.random() >= 0.05
            missed = rng.sample(words, rng.randint(0, 3)) if caught else words
            score = round(100 * (len(words) - len(missed)) / len(words)) if caught else None
            repetitions.append((repetition, run, position, sentence, score))
            misses.extend((repetition, i, word) for i, word in enumerate(missed))
            heard = [word.strip(".,?!") for word in words if word not in missed]
            if heard and near_rng.random() < 0.1:
                near_misses.append((repetition, 0, near_rng.choice(heard), near_rng.choice(rules)))
    db.executemany("INSERT INTO spoken_repetitions VALUES(?,?,?,?,?)", repetitions)
    db.executemany("INSERT INTO spoken_misses VALUES(?,?,?)", misses)
    db.executemany("INSERT INTO spoken_near_misses VALUES(?,?,?,?)", near_misses)
    db.executescript("""
        INSERT INTO follow_scores
          SELECT series, lesson, started_ms, runs.id, avg(spoken_repetitions.score) FROM runs
          JOIN spoken_repetitions ON spoken_repetitions.run = runs.id
          GROUP BY runs.id HAVING count(spoken_repetitions.score) > 0;
        INSERT INTO follow_lessons
          SELECT series, lesson, count(*), min(started_ms), max(started_ms) FROM follow_scores
          GROUP BY series, lesson;
        INSERT INTO spoken_missed_words
          SELECT lower(word), word, sentence, count(*), max(started_ms) FROM spoken_misses
          JOIN spoken_repetitions ON spoken_repetitions.id = spoken_misses.repetition
          JOIN runs ON runs.id = spoken_repetitions.run
          GROUP BY lower(word);
        INSERT INTO follow_heard
          SELECT run, count(DISTINCT CASE WHEN score IS NOT NULL THEN sentence END), count(DISTINCT sentence)
          FROM spoken_repetitions GROUP BY run;
        INSERT INTO near_miss_kinds
          SELECT rule, count(*), word, max(started_ms) FROM spoken_near_misses
          JOIN spoken_repetitions ON spoken_repetitions.id = spoken_near_misses.repetition
          JOIN runs ON runs.id = spoken_repetitions.run
          GROUP BY rule;
    """)
    db.commit()
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()


main()
