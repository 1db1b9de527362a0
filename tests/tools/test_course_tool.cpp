/*
 * Runs the course tool's build, info, export and series commands, plus its usage and locale
 * handling, each in a temporary folder. initTestCase makes two MP3 tones by writing WAV files with
 * toneWav and encoding them with the lame program. When lame is absent, the MP3 paths stay empty
 * and requireRecordings skips the tests that need them. manifestIn copies those recordings into a
 * test folder and writes goodManifest, whose last row points at the long recording by absolute
 * path. Most refusal tests compare the folder's entries before and after the run.
 */
#include "content/lesson_file_writer.h"
#include "platform/single_instance.h"
#include "support/course_tool.h"
#include "support/dead_process.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// A mono 16-bit sine tone as a WAV file.
QByteArray toneWav(int milliseconds) {
    // 22050 samples per second of mono 16-bit PCM, so each frame is 2 bytes.
    const int rate = 22050;
    // 500 ms gives 11025 frames, which is 22050 bytes of sample data.
    const int frames = rate * milliseconds / 1000;
    QByteArray wav;
    QDataStream stream(&wav, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE", the 24-byte format chunk and the
    // 8-byte data header (36 in all), plus the samples.
    stream << quint32(36 + frames * 2);
    stream.writeRawData("WAVEfmt ", 8);
    // Format chunk: size 16, PCM format 1, one channel, sample rate, byte rate rate × 2, block
    // align 2, and 16 bits per sample.
    stream << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
           << quint16(16);
    stream.writeRawData("data", 4);
    stream << quint32(frames * 2);
    for (int frame = 0; frame < frames; ++frame)
        stream << qint16(8000 * std::sin(2 * M_PI * 440 * frame / rate));
    return wav;
}

// QVERIFY in a void helper only returns from this helper when open fails; the calling test goes
// on.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Passing both ends to std::equal makes lists of different lengths unequal. Every field, including
// the sound bytes, must match.
bool sameRows(const QList<LessonRow>& a, const QList<LessonRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LessonRow& x, const LessonRow& y) {
        return x.lesson == y.lesson && x.sentence == y.sentence && x.normal == y.normal && x.male == y.male &&
               x.sound == y.sound;
    });
}

// The "#" header line is skipped. half.mp3 and sounds/long.mp3 are relative names, while %1
// becomes the long recording's absolute path. The expected result is 2 lessons and 3 sentences.
const QString goodManifest = QStringLiteral("# lesson\tsentence\taudio\tnormal\tmale\n"
                                            "1\tHe said, \"It's 5 o'clock.\"\thalf.mp3\t1\t1\n"
                                            "1\tWhere is the station?\tsounds/long.mp3\t0\t1\n"
                                            "\n"
                                            "2\tGood night.\t%1\t1\t0\n");

} // namespace

class TestCourseTool : public QObject {
    Q_OBJECT
    PrivateRuntime runtime;
    // Holds the WAV and MP3 tones for the whole run. refusesFaultyManifests also copies half.wav
    // from here.
    QTemporaryDir recordings;
    // Both paths stay empty unless initTestCase encoded both tones.
    QString halfMp3; // 0.5 s
    QString longMp3; // 0.75 s

    // Sets up the files goodManifest names inside the given folder and returns the manifest's
    // path.
    QString manifestIn(const QTemporaryDir& folder) const {
        QDir(folder.path()).mkdir("sounds");
        QFile::copy(halfMp3, folder.filePath("half.mp3"));
        QFile::copy(longMp3, folder.filePath("sounds/long.mp3"));
        const QString manifest = folder.filePath("manifest.tsv");
        writeFile(manifest, goodManifest.arg(longMp3).toUtf8());
        return manifest;
    }

    // Called at the start of each test that copies or reads halfMp3 or longMp3.
    void requireRecordings() {
        if (halfMp3.isEmpty())
            QSKIP("lame is not on PATH, so no MP3 recordings can be made (scripts/install-deps.sh installs "
                  "it)");
    }

private Q_SLOTS:
    void initTestCase() {
        const QString lame = QStandardPaths::findExecutable("lame");
        // Without lame, the tone paths stay empty, and requireRecordings turns that into a skip.
        if (lame.isEmpty())
            return;
        // 64 kbit/s leaves room for the encoder's tag, which gives the exact length back to the decoder.
        for (auto [milliseconds, name] : {std::pair{500, "half"}, std::pair{750, "long"}}) {
            const QString wav = recordings.filePath(QStringLiteral("%1.wav").arg(name));
            const QString mp3 = recordings.filePath(QStringLiteral("%1.mp3").arg(name));
            writeFile(wav, toneWav(milliseconds));
            // "-m m" encodes mono; a nonzero exit fails initTestCase before the paths are set.
            QCOMPARE(QProcess::execute(lame, {"--quiet", "-m", "m", "-b", "64", wav, mp3}), 0);
        }
        halfMp3 = recordings.filePath("half.mp3");
        longMp3 = recordings.filePath("long.mp3");
    }

    // Help exits 0 and prints to standard output. Usage errors exit 2 and print to the errors
    // stream.
    void answersUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");
        // clang-format off
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "lexorin-course build [--force] MANIFEST.tsv OUT.lsn";
        QTest::newRow("-h after a command") << QStringList{"info", "-h"} << 0 << "lexorin-course export FILE.lsn DIR";
        QTest::newRow("nothing") << QStringList{} << 2 << "no command given";
        QTest::newRow("unknown command") << QStringList{"pack", "a"} << 2 << "unknown command 'pack'";
        QTest::newRow("too few names") << QStringList{"build", "m.tsv"} << 2 << "usage: lexorin-course build [--force] MANIFEST.tsv OUT.lsn";
        QTest::newRow("too many names") << QStringList{"info", "a.lsn", "b.lsn"} << 2 << "usage: lexorin-course info FILE.lsn";
        QTest::newRow("--force outside build") << QStringList{"export", "--force", "a.lsn", "d"} << 2 << "unknown option '--force' for 'export'";
        QTest::newRow("unknown option") << QStringList{"build", "--quick", "m.tsv", "o.lsn"} << 2 << "unknown option '--quick'";
        // clang-format on
    }
    void answersUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        QTemporaryDir folder;
        const ToolRun run = runtime.run(arguments, folder.path());
        QCOMPARE(run.exitCode, exitCode);
        // Picks the stream that matches the expected exit code.
        QVERIFY2((exitCode == 0 ? run.output : run.errors).contains(told),
                 qPrintable(run.output + run.errors));
        // Neither help nor a usage error may create anything in the working folder.
        QCOMPARE(entriesOf(folder.path()), QStringList{});
    }

    // Chinese help and messages when the messages' locale is Chinese, English otherwise; LC_ALL comes
    // before LANG.
    void speaksTheLocaleLanguage_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("error");
        const QString englishHelp = "Makes, inspects and unpacks Lexorin lesson files.";
        const QString chineseHelp = "制作、查看和拆开 Lexorin 的课文文件。";
        QTest::newRow("C") << "C.UTF-8"
                           << "" << englishHelp << "unknown command 'pack'";
        QTest::newRow("LANG zh_CN") << ""
                                    << "zh_CN.UTF-8" << chineseHelp << "未知命令“pack”";
        QTest::newRow("LC_ALL zh_TW over LANG en_US") << "zh_TW.UTF-8"
                                                      << "en_US.UTF-8" << chineseHelp << "未知命令“pack”";
        QTest::newRow("LC_ALL C over LANG zh_CN") << "C"
                                                  << "zh_CN.UTF-8" << englishHelp << "unknown command 'pack'";
    }
    void speaksTheLocaleLanguage() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lang);
        QFETCH(QString, help);
        QFETCH(QString, error);
        QProcessEnvironment environment = runtime.environment;
        // Clears every inherited locale variable, so only the row's LC_ALL and LANG decide the
        // language.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.remove(name);
        if (!lcAll.isEmpty())
            environment.insert("LC_ALL", lcAll);
        if (!lang.isEmpty())
            environment.insert("LANG", lang);
        QTemporaryDir folder;
        // Calls runCourseTool directly so that the edited environment is used instead of the
        // runtime's own.
        const ToolRun helpRun = runCourseTool({"--help"}, folder.path(), environment);
        QCOMPARE(helpRun.exitCode, 0);
        QVERIFY2(helpRun.output.contains(help), qPrintable(helpRun.output));
        const ToolRun wrongRun = runCourseTool({"pack", "a"}, folder.path(), environment);
        QCOMPARE(wrongRun.exitCode, 2);
        QVERIFY2(wrongRun.errors.contains(error), qPrintable(wrongRun.errors));
    }

    void buildInfoExportRoundTrip() {
        requireRecordings();
        QTemporaryDir folder;
        const QString manifest = manifestIn(folder);
        const ToolRun build = runtime.run({"build", "manifest.tsv", "course.lsn"}, folder.path());
        QVERIFY2(build.exitCode == 0, qPrintable(build.errors));
        // The build's whole standard output is this one summary line.
        QCOMPARE(build.output, QString("course.lsn: 2 lessons, 3 sentences\n"));

        const QByteArray half = readFile(halfMp3);
        const QByteArray longer = readFile(longMp3);
        const QList<LessonRow> built = readLessonRows(folder.filePath("course.lsn"));
        // The rows in manifest order, with their normal and male flags. The lesson 2 row reuses
        // the long recording through its absolute path.
        const QList<LessonRow> expected{{1, "He said, \"It's 5 o'clock.\"", true, true, half},
                                        {1, "Where is the station?", false, true, longer},
                                        {2, "Good night.", true, false, longer}};
        QVERIFY(sameRows(built, expected));

        const ToolRun info = runtime.run({"info", "course.lsn"}, folder.path());
        QVERIFY2(info.exitCode == 0, qPrintable(info.output + info.errors));
        // Recording time is 0.5 + 0.75 + 0.75 = 2.000 s, and lesson 1 alone is 0.5 + 0.75 = 1.250
        // s.
        for (const char* line : {"lessons: 2\n", "sentences: 3\n", "recording time: 0:02.000\n",
                                 "  lesson 1: 2 sentences, 0:01.250\n", "  lesson 2: 1 sentences, 0:00.750\n",
                                 "order: ok", "catalogue: no series uses the name course.lsn\n"})
            QVERIFY2(info.output.contains(line), qPrintable(info.output));

        const ToolRun exported = runtime.run({"export", "course.lsn", "out/unpacked"}, folder.path());
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.errors));
        // Export creates the nested folder and numbers the recordings 0001 onward in record order,
        // beside a manifest.
        QCOMPARE(entriesOf(folder.filePath("out/unpacked")),
                 (QStringList{"0001.mp3", "0002.mp3", "0003.mp3", "manifest.tsv"}));
        QCOMPARE(readFile(folder.filePath("out/unpacked/0001.mp3")), half);

        const ToolRun rebuilt =
            runtime.run({"build", "out/unpacked/manifest.tsv", "again.lsn"}, folder.path());
        QVERIFY2(rebuilt.exitCode == 0, qPrintable(rebuilt.errors));
        // Rebuilding from the exported manifest must give rows equal to the first build, sound
        // bytes included.
        QVERIFY(sameRows(readLessonRows(folder.filePath("again.lsn")), built));
    }

    void listsTheSeriesAndWhatTheFolderHolds() {
        requireRecordings();
        QTemporaryDir folder;
        manifestIn(folder);
        QCOMPARE(runtime.run({"build", "manifest.tsv", "newcon02.lsn"}, folder.path()).exitCode, 0);
        // A file under another series' name that is not a lesson file, to test how the listing
        // reports an unreadable file.
        writeFile(folder.filePath("bbc001.lsn"), "not a lesson file");

        const ToolRun run = runtime.run({"series", "--folder", folder.path()}, folder.path());
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
        // Two lines come before the series rows; the loop at the end checks every line after them.
        QCOMPARE(lines.size(), 2 + 84);
        // Finds the line that starts with the code and a blank, collapsing column padding with
        // simplified. Gives an empty string when there is no such line.
        const auto rowOf = [&lines](const QString& code) {
            const auto found = std::find_if(lines.begin(), lines.end(), [&code](const QString& line) {
                return line.startsWith(code + u' ');
            });
            return found == lines.end() ? QString() : found->simplified();
        };
        // The built file's counts differ from those listed for its series, so the row reports it
        // as an own course.
        QCOMPARE(rowOf("4002"),
                 QStringLiteral(u"4002 newcon02.lsn 48 / 487 present: 2 lessons, 3 sentences (own course) "
                                u"新概念英语第二册第二辑"));
        // "-" marks a series whose file is not in the folder.
        QCOMPARE(rowOf("4001"), QStringLiteral(u"4001 newcon01.lsn 6 / 66 - 新概念英语第二册第一辑"));
        QVERIFY2(rowOf("2001").contains("present, not readable as a lesson file"), qPrintable(rowOf("2001")));
        QCOMPARE(rowOf("1002"), QStringLiteral(u"1002 voa002.lsn 15 / 391 - VOA英语第二辑"));
        QCOMPARE(rowOf("44497"), QStringLiteral(u"44497 cet497.lsn 6 / 115 - 1997年大学英语四级听力"));
        // Every series has its name at the end of its line.
        for (const QString& line : lines.mid(2))
            QVERIFY2(line.section(u' ', -1).contains(QRegularExpression(u"\\p{Han}"_qs)), qPrintable(line));
    }

    // Each row holds a manifest and the message the errors stream must contain.
    void refusesFaultyManifests_data() {
        QTest::addColumn<QString>("manifest");
        QTest::addColumn<QString>("problem");
        const QString ok = QStringLiteral("1\tA.\thalf.mp3\t1\t1\n");
        // clang-format off
        QTest::newRow("lesson going back") << ok + "2\tB.\thalf.mp3\t1\t1\n1\tC.\thalf.mp3\t1\t1\n" << "manifest.tsv:3: lesson 1 comes after lesson 2";
        QTest::newRow("lesson skipped") << ok + "3\tB.\thalf.mp3\t1\t1\n" << "manifest.tsv:2: lesson 3 follows lesson 1; lesson 2 is missing";
        QTest::newRow("not starting at 1") << "# first\n\n2\tA.\thalf.mp3\t1\t1\n" << "manifest.tsv:3: the first lesson is 2";
        QTest::newRow("missing audio") << ok + "1\tB.\tgone.mp3\t1\t1\n" << "manifest.tsv:2: audio file not found or not readable: ";
        // The WAV and the text file are refused for their content, not their names. Both exist,
        // but neither is MP3.
        QTest::newRow("WAV audio") << ok + "1\tB.\thalf.wav\t1\t1\n" << "manifest.tsv:2: not an MP3 file: ";
        QTest::newRow("text named .mp3") << ok + "1\tB.\tnotes.mp3\t1\t1\n" << "manifest.tsv:2: not an MP3 file: ";
        QTest::newRow("four fields") << ok + "1\tB.\thalf.mp3\t1\n" << "manifest.tsv:2: expected 5 tab-separated fields";
        QTest::newRow("spaces for tabs") << "1 A. half.mp3 1 1\n" << "manifest.tsv:1: expected 5 tab-separated fields";
        QTest::newRow("flag not 1 or 0") << ok + "1\tB.\thalf.mp3\t1\tyes\n" << "manifest.tsv:2: male must be 1 or 0, not \"yes\"";
        QTest::newRow("lesson not a number") << "one\tA.\thalf.mp3\t1\t1\n" << "manifest.tsv:1: the lesson must be a whole number";
        QTest::newRow("empty sentence") << ok + "1\t\thalf.mp3\t1\t1\n" << "manifest.tsv:2: the sentence is empty";
        QTest::newRow("no sentences") << "# nothing yet\n" << "manifest.tsv: no sentences";
        QTest::newRow("control character")   << ok + "1\tA\x01" "B.\thalf.mp3\t1\t1\n"
                                             << "manifest.tsv:2: the sentence holds the control character U+0001";
        QTest::newRow("vertical tab")        << ok + "1\tA\vB.\thalf.mp3\t1\t1\n"
                                             << "manifest.tsv:2: the sentence holds the control character U+000B";
        QTest::newRow("line separator")      << ok + "1\tA\u2028B.\thalf.mp3\t1\t1\n"
                                             << "manifest.tsv:2: the sentence holds the control character U+2028";
        QTest::newRow("NUL")                 << ok + QString("1\tA") + QChar(0) + "B.\thalf.mp3\t1\t1\n"
                                             << "manifest.tsv:2: the sentence holds the control character U+0000";
        QTest::newRow("carriage return")     << ok + "1\tA\rB.\thalf.mp3\t1\t1\n"
                                             << "manifest.tsv:2: the sentence holds the control character U+000D";
        // 2001 characters is one over the 2000 the message gives as the most a learner can
        // practise.
        QTest::newRow("sentence too long")   << ok + "1\t" + QString(2001, u'a') + "\thalf.mp3\t1\t1\n"
                                             << "manifest.tsv:2: the sentence is 2001 characters long; a learner "
                                                "can practise at most 2000";
        // clang-format on
    }
    void refusesFaultyManifests() {
        QFETCH(QString, manifest);
        QFETCH(QString, problem);
        requireRecordings();
        QTemporaryDir folder;
        QFile::copy(halfMp3, folder.filePath("half.mp3"));
        // The WAV row needs a real file, so the refusal comes from its content, not from a missing
        // file.
        QFile::copy(recordings.filePath("half.wav"), folder.filePath("half.wav"));
        writeFile(folder.filePath("notes.mp3"), "Recordings go here.\n");
        writeFile(folder.filePath("manifest.tsv"), manifest.toUtf8());
        const QStringList before = entriesOf(folder.path());
        const ToolRun run = runtime.run({"build", "manifest.tsv", "course.lsn"}, folder.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(problem), qPrintable(run.errors));
        // A refused build leaves no output file and no work folder.
        QCOMPARE(entriesOf(folder.path()), before);
    }

    // Typographic quotes and dashes are typed with the keyboard's own; other characters are built but told.
    void warnsOfCharactersNoKeyboardTypes() {
        requireRecordings();
        QTemporaryDir folder;
        QFile::copy(halfMp3, folder.filePath("half.mp3"));
        writeFile(folder.filePath("manifest.tsv"), "1\t“Café”, she said – twice…\thalf.mp3\t1\t1\n"
                                                   "1\tIt’s 5 o’clock.\thalf.mp3\t1\t1\n");
        const ToolRun run = runtime.run({"build", "manifest.tsv", "course.lsn"}, folder.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // Curly quotes, the en dash and the ellipsis pass; é alone is reported. The build still
        // succeeds.
        QCOMPARE(run.errors,
                 QString("manifest.tsv:1: warning: no keyboard types é, so the sentence cannot be "
                         "typed in full\n"));
        // The sentence is stored with its typographic characters as written.
        QCOMPARE(readLessonRows(folder.filePath("course.lsn")).first().sentence,
                 QString("“Café”, she said – twice…"));
    }

    // A terminal would carry out escape sequences that a manifest holds; they are printed escaped.
    void printsControlCharactersEscaped() {
        QTemporaryDir folder;
        // The escape sequences and the right-to-left override sit at the start of the manifest's
        // only line. No recordings are needed, because the build is expected to stop before
        // reading audio.
        writeFile(folder.filePath("manifest.tsv"), "\x1b[2J\x1b]0;owned\x07\u202e1\tA.\thalf.mp3\t1\t1\n");
        const ToolRun run = runtime.run({"build", "manifest.tsv", "course.lsn"}, folder.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("not \"\\x1B[2J\\x1B]0;owned\\x07\\u202E1\""), qPrintable(run.errors));
        QVERIFY(!run.errors.contains(u'\x1b') && !run.errors.contains(u'\x07') &&
                !run.errors.contains(u'\u202e'));
    }

    // A build killed halfway leaves its work folder beside OUT, never a half-written OUT; the next build
    // removes the folders of builds that no longer run and leaves a running build's alone.
    void nextBuildRemovesWhatAKilledBuildLeft() {
        requireRecordings();
        QTemporaryDir folder;
        manifestIn(folder);
        // One work folder is named after a process that has ended, the other after this test's own
        // live process.
        const QString killed = "course.lsn.building-" + QString::number(deadProcessId());
        const QString running = "course.lsn.building-" + QString::number(QCoreApplication::applicationPid());
        QVERIFY(QDir(folder.path()).mkdir(killed));
        // A partial lesson file inside the dead build's folder must not stop its removal.
        writeFile(folder.filePath(killed + "/course.lsn"), "half a lesson file");
        QVERIFY(QDir(folder.path()).mkdir(running));
        const ToolRun run = runtime.run({"build", "manifest.tsv", "course.lsn"}, folder.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY(!QFile::exists(folder.filePath(killed)));
        QVERIFY(QFile::exists(folder.filePath(running)));
        // The build succeeds and writes course.lsn with all three rows, while the live build's
        // folder stays.
        QCOMPARE(readLessonRows(folder.filePath("course.lsn")).size(), 3);
    }

    void refusesWhileTheProgramRuns() {
        requireRecordings();
        QTemporaryDir folder;
        manifestIn(folder);
        // A file under a series name with known content, to prove that --force does not touch it
        // while the lock is held.
        writeFile(folder.filePath("newcon01.lsn"), "the series Lexorin gives its name back to");
        const QStringList before = entriesOf(folder.path());
        SingleInstance program(runtime.folder.path());
        QVERIFY(program.acquire());
        const ToolRun run = runtime.run({"build", "--force", "manifest.tsv", "newcon01.lsn"}, folder.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("Lexorin is running; close it first"), qPrintable(run.errors));
        // Neither the file nor anything else in the folder may change.
        QCOMPARE(entriesOf(folder.path()), before);
        QCOMPARE(readFile(folder.filePath("newcon01.lsn")),
                 QByteArray("the series Lexorin gives its name back to"));
    }

    void replacesOnlyWhenForced() {
        requireRecordings();
        QTemporaryDir folder;
        manifestIn(folder);
        writeFile(folder.filePath("bad.tsv"), "1\tA.\tgone.mp3\t1\t1\n");
        writeFile(folder.filePath("course.lsn"), "an earlier course");
        const QStringList before = entriesOf(folder.path());

        // Without --force, an existing output name is refused.
        const ToolRun refused = runtime.run({"build", "manifest.tsv", "course.lsn"}, folder.path());
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.errors.contains("course.lsn: already exists; use --force to replace it"),
                 qPrintable(refused.errors));
        // With --force but a manifest that fails, the earlier file must stay byte for byte.
        const ToolRun failed = runtime.run({"build", "--force", "bad.tsv", "course.lsn"}, folder.path());
        QCOMPARE(failed.exitCode, 1);
        QCOMPARE(readFile(folder.filePath("course.lsn")), QByteArray("an earlier course"));
        QCOMPARE(entriesOf(folder.path()), before);

        // --force is accepted after the file names as well as before them.
        const ToolRun forced = runtime.run({"build", "manifest.tsv", "course.lsn", "--force"}, folder.path());
        QVERIFY2(forced.exitCode == 0, qPrintable(forced.errors));
        QCOMPARE(readLessonRows(folder.filePath("course.lsn")).size(), 3);
        // before already listed course.lsn, so an equal listing also shows that no work folder was
        // left behind.
        QCOMPARE(entriesOf(folder.path()), before);
    }

    // Each row lists one lesson number per record. playable chooses real MP3 bytes or plain text
    // for every recording.
    void infoChecksRulesAndCatalogue_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QList<int>>("lessons");
        QTest::addColumn<bool>("playable");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");
        // clang-format off
        QTest::newRow("catalogue match") << "90001.lsn" << QList<int>(15, 1) << true << 0 << "catalogue: series 90001 expects 1 lessons, 15 sentences: match";
        // One record short, so the file counts as an own course; that is still exit 0.
        QTest::newRow("own course") << "90001.lsn" << QList<int>(14, 1) << true << 0 << "catalogue: series 90001 expects 1 lessons, 15 sentences: own course; Lexorin uses the file's own counts";
        QTest::newRow("own default series") << "newcon01.lsn" << QList<int>{1, 1, 2} << true << 0 << "catalogue: series 4001 expects 6 lessons, 66 sentences: own course";
        // Lessons 1, 1, 3, 3 break the order at the third record, where lesson 2 is skipped.
        QTest::newRow("lesson skipped") << "mine.lsn" << QList<int>{1, 1, 3, 3} << true << 1 << "order: BROKEN at record 3: lesson 3 follows lesson 1";
        QTest::newRow("lesson split") << "mine.lsn" << QList<int>{1, 2, 1} << true << 1 << "order: BROKEN at record 3: lesson 1 comes after lesson 2";
        // The bytes "silence" are not MP3, so every record is reported.
        QTest::newRow("broken recording") << "mine.lsn" << QList<int>{1, 1} << false << 1 << "recordings: BROKEN, not playable MP3 at records 1, 2";
        // clang-format on
    }
    void infoChecksRulesAndCatalogue() {
        QFETCH(QString, fileName);
        QFETCH(QList<int>, lessons);
        QFETCH(bool, playable);
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        requireRecordings();
        QTemporaryDir folder;
        QList<LessonRow> rows;
        for (int lesson : lessons)
            rows.append(
                {lesson, "A sentence.", true, true, playable ? readFile(halfMp3) : QByteArray("silence")});
        // Writing directly with writeLessonFile skips build's checks, so info gets files that
        // build would refuse.
        QVERIFY(writeLessonFile(folder.filePath(fileName), QStringLiteral(LEXORIN_LESSON_PASSWORD), rows));
        const ToolRun run = runtime.run({"info", fileName}, folder.path());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.output.contains(told), qPrintable(run.output));
        // "order: ok" must appear exactly when the expected message is not an order fault.
        QCOMPARE(run.output.contains("order: ok"), !told.startsWith("order"));
        if (exitCode != 0)
            QVERIFY2(run.errors.contains(fileName + ": breaks a rule the program relies on"),
                     qPrintable(run.errors));
    }

    // What export writes builds again, so it refuses the records that build would refuse.
    void exportRefusesWhatBuildWouldRefuse_data() {
        QTest::addColumn<QList<int>>("lessons");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("told");
        // clang-format off
        QTest::newRow("lesson missing")    << QList<int>{1, 3} << "A."
                                           << "record 2: lesson 3 follows lesson 1; lesson 2 is missing";
        QTest::newRow("lesson going back") << QList<int>{1, 2, 1} << "A."
                                           << "record 3: lesson 1 comes after lesson 2";
        QTest::newRow("control character") << QList<int>{1} << "A\x01" "B."
                                           << "record 1: the sentence holds the control character U+0001";
        QTest::newRow("sentence too long") << QList<int>{1} << QString(2001, u'a')
                                           << "record 1: the sentence is 2001 characters long";
        // clang-format on
    }
    void exportRefusesWhatBuildWouldRefuse() {
        QFETCH(QList<int>, lessons);
        QFETCH(QString, sentence);
        QFETCH(QString, told);
        requireRecordings();
        QTemporaryDir folder;
        QList<LessonRow> rows;
        for (int lesson : lessons)
            rows.append({lesson, sentence, true, true, readFile(halfMp3)});
        // Written directly so the file can hold records that build would refuse.
        QVERIFY(
            writeLessonFile(folder.filePath("course.lsn"), QStringLiteral(LEXORIN_LESSON_PASSWORD), rows));
        const ToolRun run = runtime.run({"export", "course.lsn", "out"}, folder.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("course.lsn: " + told), qPrintable(run.errors));
        // A refused export must not create the output folder.
        QVERIFY(!QFile::exists(folder.filePath("out")));
    }

    void refusesFilesItCannotRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        // clang-format off
        QTest::newRow("info on a missing file") << QStringList{"info", "gone.lsn"} << "lexorin-course: gone.lsn: no such file, or it cannot be read";
        QTest::newRow("info on a text file") << QStringList{"info", "notes.txt"} << "lexorin-course: notes.txt: damaged, or not a lesson file";
        QTest::newRow("missing manifest") << QStringList{"build", "gone.tsv", "out.lsn"} << "lexorin-course: gone.tsv: cannot read";
        // The target folder already holds "old", which the refused export must leave as it is.
        QTest::newRow("export into a used folder") << QStringList{"export", "course.lsn", "used"} << "lexorin-course: used: the folder is not empty";
        // clang-format on
    }
    void refusesFilesItCannotRead() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        QTemporaryDir folder;
        writeFile(folder.filePath("notes.txt"), "lesson\tsentence\n");
        // A valid lesson file whose sound is four plain bytes, used by the export case.
        QVERIFY(writeLessonFile(folder.filePath("course.lsn"), QStringLiteral(LEXORIN_LESSON_PASSWORD),
                                {{1, "A.", true, true, "data"}}));
        QDir(folder.path()).mkpath("used/old");
        const QStringList before = entriesOf(folder.path());
        const ToolRun run = runtime.run(arguments, folder.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(told), qPrintable(run.errors));
        QCOMPARE(entriesOf(folder.path()), before);
        // The used folder must still hold only its old entry.
        QCOMPARE(entriesOf(folder.filePath("used")), QStringList{"old"});
    }
};

// Creates a main that runs each private slot in order without a GUI application.
QTEST_GUILESS_MAIN(TestCourseTool)
#include "test_course_tool.moc"
