#!/usr/bin/env python3
"""Makes a held-out recording to align with its text: sentences of the demo course said by voices other than
the guide (Flite's rms, slt and awb, espeak-ng), each at a tempo from 0.8 to 1.2, with hiss throughout,
music before the first sentence and between some, and a Chinese sentence between some English ones.

held_out_alignment.py SENTENCES OUT_DIR [DRAW]
DRAW (default 1) picks the random choices: the same number gives the same files.
Writes OUT_DIR/recording.wav, OUT_DIR/script.txt (the English sentences, one a line) and OUT_DIR/truth.tsv
(each sentence's speech start and end in ms)."""
import array, math, os, random, re, subprocess, sys, tempfile, wave

count, out = int(sys.argv[1]), sys.argv[2]
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
rate = 16000
here = os.path.dirname(os.path.abspath(__file__))
text = os.path.join(here, "..", "..", "data", "demo", "newcon01.txt")
sentences = [re.split(r"[^\x00-\x7f]", line)[0].strip() for line in open(text, encoding="utf-8")
             if line.strip() and not line.startswith("#")]
sentences = [s for s in sentences if len(s.split()) >= 2][:count]
chinese = ["今天我们学习一篇新的课文。", "请听下面的对话，然后回答问题。", "注意这个句子的语调。"]
work = tempfile.mkdtemp()


def read_wav(path):
    with wave.open(path) as said:
        data = array.array("h", said.readframes(said.getnframes()))
        if said.getframerate() != rate:  # espeak-ng speaks at 22.05 kHz
            step = said.getframerate() / rate
            data = array.array("h", (data[int(i * step)] for i in range(int(len(data) / step))))
        return data


def trimmed(data):
    peak = max(abs(s) for s in data)
    loud = [i for i, s in enumerate(data) if abs(s) * 50 >= peak]
    return data[loud[0]:loud[-1] + 1]


def say(sentence, voice, tempo):
    path = os.path.join(work, "said.wav")
    if voice == "espeak-ng":
        subprocess.run(["espeak-ng", "-v", "en-us", "-s", str(int(165 * tempo)), "-w", path, sentence], check=True)
    else:
        subprocess.run(["flite", "-voice", voice, "--setf", f"duration_stretch={1 / tempo:.3f}", "-t", sentence,
                        "-o", path], check=True)
    return trimmed(read_wav(path))


def music(seconds):
    notes = [220.0, 261.6, 329.6, 392.0, 440.0]
    data = array.array("h")
    for beat in range(int(seconds * 4)):
        chord = rng.sample(notes, 3)
        for n in range(rate // 4):
            t = n / rate
            fade = min(1.0, n / 400, (rate // 4 - n) / 400)
            data.append(int(2500 * fade * sum(math.sin(2 * math.pi * f * t) for f in chord)))
    return data


samples = array.array("h")
samples.extend(music(rng.uniform(3, 6)))
truth = []
for index, sentence in enumerate(sentences):
    samples.extend([0] * int(rate * rng.uniform(0.3, 1.2)))
    if index and rng.random() < 0.15:
        samples.extend(music(rng.uniform(2, 6)))
        samples.extend([0] * int(rate * rng.uniform(0.3, 0.8)))
    if index and rng.random() < 0.1:
        path = os.path.join(work, "zh.wav")
        subprocess.run(["espeak-ng", "-v", "cmn", "-w", path, rng.choice(chinese)], check=True)
        samples.extend(trimmed(read_wav(path)))
        samples.extend([0] * int(rate * rng.uniform(0.4, 1.0)))
    voice = rng.choice(["rms", "slt", "awb", "espeak-ng"])
    speech = say(sentence, voice, rng.uniform(0.8, 1.2))
    start = len(samples)
    samples.extend(speech)
    truth.append((start * 1000 // rate, len(samples) * 1000 // rate, voice))
samples.extend([0] * rate)
noise = 150
samples = array.array("h", (max(-32768, min(32767, s + int(rng.gauss(0, noise)))) for s in samples))
os.makedirs(out, exist_ok=True)
with wave.open(os.path.join(out, "recording.wav"), "wb") as wav:
    wav.setnchannels(1); wav.setsampwidth(2); wav.setframerate(rate)
    wav.writeframes(samples.tobytes())
with open(os.path.join(out, "script.txt"), "w", encoding="utf-8") as script:
    script.write("\n".join(sentences) + "\n")
with open(os.path.join(out, "truth.tsv"), "w", encoding="utf-8") as table:
    table.writelines(f"{start}\t{end}\t{voice}\n" for start, end, voice in truth)
