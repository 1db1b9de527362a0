/*
 * Drives the course-import window opened from the series selection screen. Recordings with their
 * LRC timing files, or a text, are dropped or added and listed in lesson order. Importing first
 * prepares a preview of sentences that can be edited, heard, joined or dropped, then writes them
 * into the lesson folder as the library file of the chosen series slot. Most tests put the real
 * LibraryCourseMaker behind fake services; HeldCourseMaker wraps it to pause at the second
 * sentence so cancelling can be tested mid-import. Checks read back lesson rows, course counts and
 * folder entries to prove that only the chosen file appears and no .building- leftovers remain.
 */
#include "content/lesson_file_counts.h"
#include "content/wav_file.h"
#include "course_password.h"
#include "library/course_import_window.h"
#include "library/selection_options.h"
#include "library/series_catalogue.h"
#include "library/series_selection_screen.h"
#include "library_course_maker.h"
#include "speech_voice.h"
#include "support/course_tool.h"
#include "support/dead_process.h"
#include "support/test_services.h"
#include "support/tone_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Sample rate of every generated recording: 0.1 s is 2205 samples at this rate.
const int rate = 22050;

// Three sentences in silence, and their lyrics as Chinese material comes: GB18030 with translations.
const QList<Stretch> threeSentences{{800, 0}, {900, 440}, {600, 0}, {900, 330},
                                    {600, 0}, {900, 550}, {800, 0}};
QByteArray threeSentencesLrc() {
    return QStringEncoder("GB18030")(u"[ti:第一课]\r\n[00:00.80]Good morning, Tom! 早上好，汤姆！\r\n"
                                     u"[00:02.30]How are you?\r\n[00:02.30]你好吗？\r\n"
                                     u"[00:03.80]I'm fine, thanks.\r\n[00:04.70]\r\n"_qs);
}

// The course library itself stands behind the window, as the module does in the program, unless another
// maker is given.
struct ImportServices {
    // Members are built in declaration order: library before maker so maker can bind to it, and
    // maker before services, which holds it. A maker passed in is bound instead and must outlive
    // this object.
    explicit ImportServices(CourseMaker* other = nullptr) : maker(other ? *other : library) {}

    TestServices base;
    LibraryCourseMaker library;
    CourseMaker& maker;
    // The test defaults with the chosen course maker put in; the folder path is passed in both of
    // the first two places.
    Services services{base.folder.path(),   base.folder.path(),
                      base.folder.settings, base.timers,
                      base.players,         base.dialogs,
                      base.webPages,        base.pointer,
                      base.clock,           maker,
                      base.keptVoices,      base.services.historyFile};
};

// Recordings with their lyrics in a folder of their own, away from the lesson folder.
struct Material {
    QTemporaryDir folder;

    // Writes name.wav and a .lrc of the same name beside it, since the window pairs them by name.
    // Returns the recording's path, or an empty string if either write fails.
    QString add(const QString& name, const QList<Stretch>& stretches, const QByteArray& lyrics) {
        const QString audio = folder.filePath(name + ".wav");
        if (!writeFile(audio, recordingWav(stretches, rate)) ||
            !writeFile(folder.filePath(name + ".lrc"), lyrics))
            return {};
        return audio;
    }
};

void drop(QWidget* window, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // The drag-enter must be accepted for the drop to count, so both events are sent straight to
    // the window at a point inside it.
    QDragEnterEvent enter(QPoint(400, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(400, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &dropped);
}

CourseImportWindow* openImport(SeriesSelectionScreen& screen) {
    QTest::mouseClick(screen.findChild<QPushButton*>("importButton"), Qt::LeftButton);
    auto* window = screen.findChild<CourseImportWindow*>("importWindow");
    // If the slot box holds fewer than 84 entries, waits up to ten seconds for slotsShown; a
    // window already filled skips the wait.
    if (window && window->findChild<QComboBox*>("slotBox")->count() < 84) {
        QSignalSpy shown(window, &CourseImportWindow::slotsShown);
        shown.wait(10000);
    }
    return window;
}

void chooseSlot(CourseImportWindow* window, const QString& seriesCode) {
    auto* slotBox = window->findChild<QComboBox*>("slotBox");
    // Slots are found by the series code held as item data; an unknown code gives index -1 and
    // clears the choice.
    slotBox->setCurrentIndex(slotBox->findData(seriesCode));
}

// Tones are no speech: listening hears none of the sentences in them, which these imports of the cutting
// accept beforehand.
void acceptTones(CourseImportWindow* window) {
    window->findChild<QCheckBox*>("acceptMismatchBox")->setChecked(true);
}

// Starts the import and waits until the sentences are shown to be checked, or the import has ended.
bool prepareAndWait(CourseImportWindow* window) {
    // Both spies exist before the click, so a signal emitted during it is still caught. The wait
    // ends on whichever signal comes first, or after a minute.
    QSignalSpy previewed(window, &CourseImportWindow::previewShown);
    QSignalSpy ended(window, &CourseImportWindow::importEnded);
    QTest::mouseClick(window->findChild<QPushButton*>("startButton"), Qt::LeftButton);
    return QTest::qWaitFor([&] { return !previewed.isEmpty() || !ended.isEmpty(); }, 60000);
}

// Writes the course as the preview shows it, and waits until its outcome is shown.
bool writeAndWait(CourseImportWindow* window) {
    QSignalSpy ended(window, &CourseImportWindow::importEnded);
    QTest::mouseClick(window->findChild<QPushButton*>("writeButton"), Qt::LeftButton);
    return ended.wait(60000);
}

// Starts the import, writes what the preview shows unchanged, and waits until its outcome is shown.
bool importAndWait(CourseImportWindow* window) {
    if (!prepareAndWait(window))
        return false;
    // An import that ended without a preview, declined or failed, counts as done without writing.
    return !window->isPreviewing() || writeAndWait(window);
}

QTableWidget* sentenceTable(const CourseImportWindow* window) {
    return window->findChild<QTableWidget*>("sentenceTable");
}

// Reads one column of the preview table from top to bottom. The columns used are 0 lesson, 1 text,
// 2 start, 3 length and 4 listening verdict.
QStringList tableColumn(const CourseImportWindow* window, int column) {
    QStringList texts;
    const QTableWidget* table = sentenceTable(window);
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

QString resultOf(const CourseImportWindow* window) {
    return window->findChild<QPlainTextEdit*>("resultText")->toPlainText();
}

QStringList listed(const CourseImportWindow* window) {
    QStringList items;
    const auto* list = window->findChild<QListWidget*>("materialList");
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

QString statusOf(const CourseImportWindow* window) {
    return window->findChild<QLabel*>("statusLabel")->text();
}

// Index n - 1 gives lesson n's numeral, so the file names carry Chinese numerals and ordering them
// needs the numbers read from the names.
const QStringList chineseNumerals{u"一"_qs, u"二"_qs, u"三"_qs, u"四"_qs, u"五"_qs,   u"六"_qs,
                                  u"七"_qs, u"八"_qs, u"九"_qs, u"十"_qs, u"十一"_qs, u"十二"_qs};

// One sentence each, "Lesson N.", in 第一课.wav … 第十二课.wav; returned in the scrambled order a file
// dialog may give them.
QStringList twelveLessons(Material& material) {
    QStringList audio;
    for (int lesson = 1; lesson <= 12; ++lesson)
        audio << material.add(u"第%1课"_qs.arg(chineseNumerals[lesson - 1]), {{500, 0}, {900, 440}, {500, 0}},
                              QStringLiteral("[00:00.50]Lesson %1.\n[00:01.40]\n").arg(lesson).toUtf8());
    QStringList scrambled;
    // Position 0 holds lesson 8, 1 lesson 2, 2 lesson 9, 5 lesson 3 and 11 lesson 1; tests pick
    // files by these positions.
    for (const int lesson : {8, 2, 9, 6, 7, 3, 12, 10, 11, 4, 5, 1})
        scrambled << audio[lesson - 1];
    return scrambled;
}

QString libraryFile(const QString& seriesCode) {
    // The catalogue entry is dereferenced without a check, so only codes the catalogue knows may
    // be passed.
    return SeriesCatalogue::findSeries(seriesCode)->libraryFile;
}

QRadioButton* optionFor(const SeriesSelectionScreen& screen, const QString& seriesCode) {
    // Selection screen options are named Option1_ followed by the series' option index.
    return screen.findChild<QRadioButton*>(
        QStringLiteral("Option1_%1").arg(SelectionOptions::forSeries(seriesCode)->index));
}

// Held after the second sentence until released, so that a test can press 取消导入 while the import is
// surely under way.
class HeldCourseMaker : public CourseMaker {
public:
    // Each long call wraps the window's progress in Held and forwards to the real maker, so the
    // work is genuine but pauses at sentence 2.
    PreparedCourse prepareRecordings(const ImportRequest& request, CourseProgress& progress) override {
        Held held(progress, *this);
        return library.prepareRecordings(request, held);
    }
    CourseOutcome writeRecordings(const ImportRequest& request, const PreparedCourse& prepared,
                                  CourseProgress& progress) override {
        Held held(progress, *this);
        return library.writeRecordings(request, prepared, held);
    }
    // Clip and album lookups take no progress, so they are forwarded without a hold.
    QByteArray sentenceClip(const PreparedSentence& sentence) override {
        return library.sentenceClip(sentence);
    }
    CourseOutcome speakText(const SpeakRequest& request, CourseProgress& progress) override {
        Held held(progress, *this);
        return library.speakText(request, held);
    }
    QString albumName(const QString& recordingPath) override { return library.albumName(recordingPath); }

    // Released by the working thread when sentence 2 is done; the test acquires it to know the
    // import is under way.
    QSemaphore reachedSecond;
    // The working thread blocks on this until the test releases it.
    QSemaphore release;

private:
    struct Held : CourseProgress {
        Held(CourseProgress& window, HeldCourseMaker& maker) : window(window), maker(maker) {}
        // The window sees the count first, then the calling thread blocks. Every call with done ==
        // 2 pauses, when writing as well as preparing, so a test that lets an import go on to
        // writing must release twice.
        void sentenceDone(int done, int total) override {
            window.sentenceDone(done, total);
            if (done == 2) {
                maker.reachedSecond.release();
                maker.release.acquire();
            }
        }
        // Cancellation is still read from the window, so a stop pressed during the hold takes
        // effect once released.
        bool cancelled() const override { return window.cancelled(); }
        CourseProgress& window;
        HeldCourseMaker& maker;
    };
    // The real maker that every call is passed on to.
    LibraryCourseMaker library;
};

} // namespace

class TestCourseImportWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importsRecordingsIntoTheFirstFreeSeriesAndSelectsIt() {
        ImportServices test;
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        QVERIFY(!audio.isEmpty());
        SeriesSelectionScreen screen(test.services);
        screen.show();
        CourseImportWindow* window = openImport(screen);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        drop(window, {audio});
        // Dropping the recording lists it as lesson 1, with its .lrc found beside it by name.
        QCOMPARE(window->findChild<QListWidget*>("materialList")->item(0)->text(),
                 QString("第 1 课  录音：Lesson 1.wav    时间文件：Lesson 1.lrc"));
        // The empty lesson folder's first series in the screen's order.
        auto* slotBox = window->findChild<QComboBox*>("slotBox");
        // In an empty lesson folder the first free slot in the screen's order is 90001. Its option
        // is disabled because no file is there yet.
        QCOMPARE(slotBox->currentData().toString(), QString("90001"));
        QCOMPARE(slotBox->currentText(), QString("英语九百句第一辑 — 空位"));
        QVERIFY(!optionFor(screen, "90001")->isEnabled());

        QList<int> progress;
        connect(window->findChild<QProgressBar*>("progressBar"), &QProgressBar::valueChanged, this,
                [&progress](int value) { progress << value; });
        acceptTones(window);
        QVERIFY(importAndWait(window));

        // Each sentence listened to, then each written.
        QCOMPARE(progress, (QList<int>{1, 2, 3, 0, 1, 2, 3}));
        QCOMPARE(window->findChild<QProgressBar*>("progressBar")->maximum(), 3);
        // Unnamed by the learner, the course is named after its recordings' folder.
        const QString folderName = QDir(material.folder.path()).dirName();
        QVERIFY2(
            resultOf(window).startsWith(
                QStringLiteral("导入完成：“%1”放在“英语九百句第一辑”的位置，共 1 课，3 句").arg(folderName)),
            qPrintable(resultOf(window)));
        // Course counts are read with the course password; the name stored is the material
        // folder's.
        QCOMPARE(readLessonFileCounts(test.base.folder.filePath(libraryFile("90001")), coursePassword())
                     ->courseName,
                 folderName);
        QList<QString> sentences;
        for (const LessonRow& row : readLessonRows(test.base.folder.filePath(libraryFile("90001")))) {
            sentences << row.sentence;
            // The voice options are for spoken text: a recording is marked as the course tool marks it.
            QVERIFY(row.normal && row.male);
        }
        QCOMPARE(sentences, (QList<QString>{"Good morning, Tom!", "How are you?", "I'm fine, thanks."}));
        // Only the library file for 90001 is left in the folder, nothing temporary beside it.
        QCOMPARE(test.base.folder.files(), QStringList{libraryFile("90001")});
        // Once the file is written, the slot's option is enabled and selected on the screen.
        QVERIFY(optionFor(screen, "90001")->isEnabled());
        QVERIFY(optionFor(screen, "90001")->isChecked());
    }

    // Chosen together, numbered recordings are listed, and made into lessons, in their numbers' order.
    void numberedRecordingsBecomeLessonsInTheirOrder() {
        ImportServices test;
        Material material;
        const QStringList scrambled = twelveLessons(material);
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        // Ordering by the numbers in names is on by default.
        QVERIFY(window->findChild<QCheckBox*>("lessonsFromNamesBox")->isChecked());
        // addFiles takes the files as a file dialog would give them, with no dialog shown.
        window->addFiles(scrambled);
        const QStringList items = listed(window);
        QCOMPARE(items.size(), 12);
        for (int lesson = 1; lesson <= 12; ++lesson)
            QCOMPARE(items[lesson - 1],
                     u"第 %1 课  录音：第%2课.wav    时间文件：第%2课.lrc"_qs.arg(lesson).arg(
                         chineseNumerals[lesson - 1]));
        acceptTones(window);
        QVERIFY(importAndWait(window));
        QVERIFY2(resultOf(window).contains("放在“英语九百句第一辑”的位置，共 12 课，12 句"),
                 qPrintable(resultOf(window)));
        const QList<LessonRow> rows = readLessonRows(test.base.folder.filePath(libraryFile("90001")));
        QCOMPARE(rows.size(), 12);
        for (int lesson = 1; lesson <= 12; ++lesson) {
            QCOMPARE(rows[lesson - 1].lesson, lesson);
            QCOMPARE(rows[lesson - 1].sentence, QStringLiteral("Lesson %1.").arg(lesson));
        }
        // The list stays for another try, until the learner clears it.
        QCOMPARE(listed(window), items);
        // The clear button is enabled only while the list has items.
        auto* clear = window->findChild<QPushButton*>("clearButton");
        QVERIFY(clear->isEnabled());
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(listed(window), QStringList{});
        QVERIFY(!clear->isEnabled());
    }

    // Unnumbered, or with the numbers' order turned off, files keep the order they were given in; turned on,
    // the list is sorted at once.
    void theNumbersOrderCanBeTurnedOffAndOn() {
        ImportServices test;
        Material material;
        const QStringList scrambled = twelveLessons(material).mid(0, 3); // 第八课, 第二课, 第九课
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        auto* byNumbers = window->findChild<QCheckBox*>("lessonsFromNamesBox");
        // Turned off before adding, so the files keep the given order 8, 2, 9 and are numbered 1
        // to 3 by position.
        byNumbers->setChecked(false);
        window->addFiles(scrambled);
        QCOMPARE(listed(window).join('|'), u"第 1 课  录音：第八课.wav    时间文件：第八课.lrc|第 2 课  "
                                           u"录音：第二课.wav    时间文件：第二课.lrc|"
                                           "第 3 课  录音：第九课.wav    时间文件：第九课.lrc"_qs);
        // Turning it back on re-sorts the list already shown into 2, 8, 9.
        byNumbers->setChecked(true);
        QVERIFY(listed(window)[0].contains(u"第二课.wav"_qs));
        QVERIFY(listed(window)[1].contains(u"第八课.wav"_qs));
        QVERIFY(listed(window)[2].contains(u"第九课.wav"_qs));
    }

    // The learner moves the chosen recording with the buttons or Ctrl+↑/↓ in the list; the moved one stays
    // chosen, and the lessons are made in the order shown.
    void aRecordingIsMovedByButtonOrKeyboard_data() {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("buttons") << false;
        QTest::newRow("Ctrl+arrows") << true;
    }
    void aRecordingIsMovedByButtonOrKeyboard() {
        QFETCH(bool, keyboard);
        ImportServices test;
        Material material;
        const QStringList files = twelveLessons(material);
        SeriesSelectionScreen screen(test.services);
        screen.show();
        CourseImportWindow* window = openImport(screen);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->addFiles({files[11], files[1], files[5]}); // 第一课, 第二课, 第三课
        auto* list = window->findChild<QListWidget*>("materialList");
        auto* up = window->findChild<QPushButton*>("moveUpButton");
        auto* down = window->findChild<QPushButton*>("moveDownButton");
        list->setFocus();
        list->setCurrentRow(0);
        // At the top, up is disabled; the buttons follow the current row.
        QVERIFY(!up->isEnabled());
        QVERIFY(down->isEnabled());
        // The keys go to the focused list and the buttons are clicked otherwise; either way the
        // current item must move and stay current.
        const auto move = [&](int step) {
            if (keyboard)
                QTest::keyClick(list, step < 0 ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
            else
                QTest::mouseClick(step < 0 ? up : down, Qt::LeftButton);
        };
        // From 一, 二, 三 at row 0: two moves down give 二, 三, 一 at row 2, a third does nothing, and
        // one up gives 二, 一, 三 at row 1.
        move(1);
        move(1);
        QCOMPARE(list->currentRow(), 2);
        QVERIFY(!down->isEnabled());
        move(1); // at the end already: nothing moves
        move(-1);
        QCOMPARE(list->currentRow(), 1);
        const QStringList items = listed(window);
        QVERIFY2(items[0].contains(u"第二课.wav"_qs) && items[1].contains(u"第一课.wav"_qs) &&
                     items[2].contains(u"第三课.wav"_qs),
                 qPrintable(items.join('|')));
        acceptTones(window);
        QVERIFY(importAndWait(window));
        QStringList sentences;
        for (const LessonRow& row : readLessonRows(test.base.folder.filePath(libraryFile("90001"))))
            sentences << QStringLiteral("%1:%2").arg(row.lesson).arg(row.sentence);
        // Lessons are numbered by list position, so lesson 1 holds Lesson 2.
        QCOMPARE(sentences, (QStringList{"1:Lesson 2.", "2:Lesson 1.", "3:Lesson 3."}));
    }

    // Each file left out is named with the one reason that applies to it, and nothing listed is replaced.
    void aFileLeftOutIsNamedWithItsReason_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("reason");
        // Each name is written with the content any beside a listed Lesson 1.wav and its timing
        // file.
        QTest::newRow("no known kind") << "笔记.docx"
                                       << "不是录音、时间文件或文本";
        QTest::newRow("already listed") << "Lesson 1.wav"
                                        << "已在列表中";
        QTest::newRow("timing file without its recording")
            << "Lesson 2.lrc"
            << "列表里没有同名的录音；先添加录音，或选中录音再点“时间文件…”";
        QTest::newRow("a text beside recordings")
            << "story.txt"
            << "列表里已有录音，课程只能用录音或一个文本做成；要朗读这个文本，先点“清空列表”";
    }
    void aFileLeftOutIsNamedWithItsReason() {
        QFETCH(QString, given);
        QFETCH(QString, reason);
        ImportServices test;
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        // Only the file's name and kind decide the reason; its content plays no part.
        QVERIFY(writeFile(material.folder.filePath(given), "any"));
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        window->addFiles({audio});
        window->addFiles({material.folder.filePath(given)});
        // The status names the file and its reason, while the listed recording stays as it was.
        QCOMPARE(statusOf(window), QStringLiteral("没有加入：%1（%2）").arg(given, reason));
        QCOMPARE(listed(window), QStringList{"第 1 课  录音：Lesson 1.wav    时间文件：Lesson 1.lrc"});
    }

    // A text listed is not replaced by recordings or another text handed over after it.
    void aListedTextIsNotReplaced_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("reason");
        // A recording would replace the listed text and so would another text; both are refused
        // with their own reason.
        QTest::newRow("a recording") << "Lesson 1.wav"
                                     << "列表里已有要朗读的文本；要用录音，先点“清空列表”";
        QTest::newRow("another text") << "other.txt"
                                      << "列表里已有一个要朗读的文本；要换一个，先点“清空列表”";
    }
    void aListedTextIsNotReplaced() {
        QFETCH(QString, given);
        QFETCH(QString, reason);
        ImportServices test;
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        QVERIFY(writeFile(material.folder.filePath("story.txt"), "Good morning."));
        QVERIFY(writeFile(material.folder.filePath("other.txt"), "Good evening."));
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        window->addFiles({material.folder.filePath("story.txt")});
        window->addFiles({material.folder.filePath(given)});
        QCOMPARE(statusOf(window), QStringLiteral("没有加入：%1（%2）").arg(given, reason));
        // A listed text shows as one line with its file name, not as numbered lessons.
        QCOMPARE(listed(window), QStringList{"朗读文本：story.txt"});
    }

    // The learner's own name goes into the course file, which readers knowing only the lesson table still
    // read, and the slot list names the course by it.
    void aCourseTakesTheNameTheLearnerGivesIt() {
        ImportServices test;
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        window->addFiles({audio});
        auto* name = window->findChild<QLineEdit*>("courseNameField");
        // Before any typing, the name field holds the material folder's name.
        QCOMPARE(name->text(), QDir(material.folder.path()).dirName());
        name->selectAll();
        // Typed as a learner does: letters from the keys, Chinese committed by the input method.
        QTest::keyClicks(name, "My  ");
        QInputMethodEvent chinese;
        chinese.setCommitString(u"新概念 "_qs);
        QCoreApplication::sendEvent(name, &chinese);
        // A name of one's own stays while the list changes.
        window->addFiles({material.folder.filePath("nothing.pdf")});
        QCOMPARE(name->text(), u"My  新概念 "_qs);
        acceptTones(window);
        // Made before the import, so the slots shown again after writing are caught.
        QSignalSpy shown(window, &CourseImportWindow::slotsShown);
        QVERIFY(importAndWait(window));
        QVERIFY2(
            resultOf(window).startsWith(u"导入完成：“My 新概念”放在“英语九百句第一辑”的位置，共 1 课"_qs),
            qPrintable(resultOf(window)));
        const QString file = test.base.folder.filePath(libraryFile("90001"));
        QCOMPARE(readLessonFileCounts(file, coursePassword())->courseName, u"My 新概念"_qs);
        QCOMPARE(readLessonRows(file).size(), 3);
        QVERIFY(shown.wait(10000));
        auto* slotBox = window->findChild<QComboBox*>("slotBox");
        // The slot list now names the course with its lesson and sentence counts.
        QCOMPARE(slotBox->itemText(slotBox->findData("90001")),
                 u"英语九百句第一辑 — 自己的课程“My 新概念”（1 课，3 句）"_qs);
        // The selection screen names the course in its place, chosen there once made.
        QVERIFY(optionFor(screen, "90001")->isChecked());
        // The label is set later, hence QTRY. Choosing another option clears it.
        QTRY_COMPARE(screen.findChild<QLabel*>("courseNameLabel")->text(),
                     u"这里是自己的课程：“My 新概念”"_qs);
        QCOMPARE(optionFor(screen, "90001")->toolTip(), u"英语九百句第一辑：自己的课程“My 新概念”"_qs);
        optionFor(screen, "90002")->setChecked(true);
        QCOMPARE(screen.findChild<QLabel*>("courseNameLabel")->text(), QString());
    }

    // Until the learner types a name, the course is named after the album its first recording's tags name,
    // read away from the window; without one, after the recordings' folder.
    void aCourseIsNamedAfterTheAlbumOfItsFirstRecording() {
        // lame makes the tagged MP3s; without it the test is skipped rather than failed.
        if (lamePath().isEmpty())
            QSKIP("lame, which writes the tagged recordings, is not installed");
        ImportServices test;
        Material material;
        const QByteArray wav = recordingWav(threeSentences, rate);
        const QString tagged = material.folder.filePath(u"第一课.mp3"_qs);
        const QString untagged = material.folder.filePath(u"第二课.mp3"_qs);
        // --tl sets the album tag to a name with a doubled and a trailing space, which the window
        // shows simplified.
        QVERIFY(writeFile(tagged, encodeMp3(wav, {"--tl", u"新概念英语  第二册 "_qs, "--id3v2-only"})));
        QVERIFY(writeFile(untagged, encodeMp3(wav)));
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        auto* name = window->findChild<QLineEdit*>("courseNameField");
        const QString folderName = QDir(material.folder.path()).dirName();
        // On its own, the untagged 第二课 leaves the name at the folder's.
        window->addFiles({untagged});
        QCOMPARE(name->text(), folderName);
        // The tagged recording takes the first place by its number.
        window->addFiles({tagged});
        // The album is read in the background, hence QTRY. isModified stays false because the
        // program, not the learner, set the text.
        QTRY_COMPARE(name->text(), u"新概念英语 第二册"_qs);
        QVERIFY(!name->isModified());
        auto* list = window->findChild<QListWidget*>("materialList");
        list->setCurrentRow(0);
        // Removing the tagged first recording makes the untagged one first again and brings back
        // the folder name at once.
        window->findChild<QPushButton*>("removeButton")->click();
        QCOMPARE(name->text(), folderName);
        // The untagged one's reading, begun by the removal, ends only in the window's own turn: the tagged
        // one, first again meanwhile, is read after it.
        window->addFiles({tagged});
        // Just after adding, the name still shows the folder; the album reading ends later.
        QCOMPARE(name->text(), folderName);
        QTRY_COMPARE(name->text(), u"新概念英语 第二册"_qs);
    }

    void aWarningNamesItsFileAndLine() {
        ImportServices test;
        Material material;
        QStringEncoder gb18030("GB18030");
        // The second lyric line holds a pound sign, which the result must report by file name and
        // line number 2.
        const QString audio = material.add(
            "unit", threeSentences,
            gb18030(u"[00:00.80]Good morning!\r\n[00:02.30]It costs £5.\r\n[00:03.80]How are you?\r\n"_qs));
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        window->addFiles({audio});
        acceptTones(window);
        QVERIFY(importAndWait(window));
        QVERIFY2(resultOf(window).contains("unit.lrc 第 2 行：键盘打不出 £，这一句无法完整打出"),
                 qPrintable(resultOf(window)));
    }

    void cancellingLeavesNothing() {
        HeldCourseMaker held;
        // The held maker is declared first, so it outlives the services that use it.
        ImportServices test(&held);
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        window->addFiles({audio});
        QSignalSpy ended(window, &CourseImportWindow::importEnded);
        // Clicked directly rather than through prepareAndWait, because the worker will be held
        // before any preview.
        QTest::mouseClick(window->findChild<QPushButton*>("startButton"), Qt::LeftButton);
        // Waits up to a minute until the worker has done sentence 2 and is blocked.
        QVERIFY(held.reachedSecond.tryAcquire(1, 60000));
        auto* stop = window->findChild<QPushButton*>("stopButton");
        QVERIFY(stop->isEnabled());
        // Stop is pressed while the worker is still held; the release that follows lets it see the
        // cancellation.
        QTest::mouseClick(stop, Qt::LeftButton);
        held.release.release();
        QVERIFY(ended.wait(60000));
        QCOMPARE(resultOf(window), QString("已取消导入，课文文件夹里没有任何改变。"));
        // No count of the stopped course is left on the bar.
        auto* bar = window->findChild<QProgressBar*>("progressBar");
        QCOMPARE(bar->value(), 0);
        QVERIFY(!bar->isTextVisible());
        QCOMPARE(test.base.folder.files(), QStringList{});
        // No build folder or file named .building- is left either.
        QCOMPARE(entriesOf(test.base.folder.path()).filter(".building-"), QStringList{});
        QVERIFY(!optionFor(screen, "90001")->isEnabled());
    }

    void replacingAFileAsksFirst_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no: the file stays") << false;
        QTest::newRow("yes: the new course takes its place") << true;
    }
    void replacingAFileAsksFirst() {
        QFETCH(bool, answer);
        ImportServices test;
        // The fake dialogs answer every question with this value and log each one shown.
        test.base.dialogs.answer = answer;
        // A slot holding an unreadable file is still offered, but marked as such in the slot list.
        test.base.folder.putFile(libraryFile("90002"), "an old course");
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        window->addFiles({audio});
        chooseSlot(window, "90002");
        acceptTones(window);
        QCOMPARE(window->findChild<QComboBox*>("slotBox")->currentText(),
                 QString("英语九百句第二辑 — 有一个打不开的文件"));
        QSignalSpy previewed(window, &CourseImportWindow::previewShown);
        QTest::mouseClick(window->findChild<QPushButton*>("startButton"), Qt::LeftButton);
        // The question is asked on the start click, and only a yes starts the import.
        QCOMPARE(window->isImporting(), answer);
        QCOMPARE(test.base.dialogs.shown.size(), 1);
        // Logged dialogs read kind|title|text, so this checks a question titled 导入课程 naming the
        // slot and its file.
        QVERIFY(test.base.dialogs.shown[0].startsWith(
            "question|导入课程|“英语九百句第二辑”的位置已经有课文文件 90002.lsn"));
        if (!answer) {
            QCOMPARE(test.base.folder.content(libraryFile("90002")), QByteArray("an old course"));
            return;
        }
        QVERIFY(previewed.wait(60000));
        // Checking the sentences does not touch the file yet.
        QCOMPARE(test.base.folder.content(libraryFile("90002")), QByteArray("an old course"));
        QVERIFY(writeAndWait(window));
        QCOMPARE(readLessonRows(test.base.folder.filePath(libraryFile("90002"))).size(), 3);
        QCOMPARE(test.base.folder.files(), QStringList{libraryFile("90002")});
    }

    // Listening confirms none of the sentences: the window asks, and writes the course only on a yes.
    void aCourseListeningRefusesIsWrittenOnlyWhenTheLearnerSaysSo_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no: nothing written") << false;
        QTest::newRow("yes: written as timed") << true;
    }
    void aCourseListeningRefusesIsWrittenOnlyWhenTheLearnerSaysSo() {
        QFETCH(bool, answer);
        ImportServices test;
        test.base.dialogs.answer = answer;
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        window->addFiles({audio});
        // Without acceptTones the tones fail listening, so the window asks before writing;
        // importAndWait returns on either answer.
        QVERIFY(importAndWait(window));
        QCOMPARE(test.base.dialogs.shown.size(), 1);
        QVERIFY2(
            test.base.dialogs.shown[0].startsWith("question|导入课程|逐句听过录音，时间文件与录音对不上："),
            qPrintable(test.base.dialogs.shown[0]));
        // In Chinese, the files by their names, and no command-line option as advice.
        QVERIFY2(test.base.dialogs.shown[0].contains(
                     "警告：Lesson 1.lrc 与 Lesson 1.wav 不符：3 句中有 3 句在各自的片段里没听到"),
                 qPrintable(test.base.dialogs.shown[0]));
        // The question names files only, never the material folder's path or the command-line
        // option.
        QVERIFY(!test.base.dialogs.shown[0].contains(material.folder.path()));
        QVERIFY(!test.base.dialogs.shown[0].contains("--accept-mismatch"));
        if (!answer) {
            QVERIFY2(resultOf(window).startsWith("没有导入"), qPrintable(resultOf(window)));
            // A no leaves the bar empty and the folder unchanged.
            QCOMPARE(window->findChild<QProgressBar*>("progressBar")->value(), 0);
            QVERIFY(!window->findChild<QProgressBar*>("progressBar")->isTextVisible());
            QCOMPARE(test.base.folder.files(), QStringList{});
            return;
        }
        // A yes writes the course as timed and reports the listening tally.
        QVERIFY2(resultOf(window).contains("逐句听过录音：3 句中确认 0 句，存疑 0 句，没听到 3 句。"),
                 qPrintable(resultOf(window)));
        QCOMPARE(readLessonRows(test.base.folder.filePath(libraryFile("90001"))).size(), 3);
    }

    // What stops a course is told in Chinese, with the file's name and the one reason that applies.
    void aFailureIsToldInChineseWithTheFilesName_data() {
        QTest::addColumn<QString>("recording");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not an MP3") << "bad.mp3" << QByteArray("no sound in here")
                                    << "bad.mp3：不是可读取的 MP3 录音";
        // An empty stretch list gives a WAV with no sound in it.
        QTest::newRow("no sound") << "empty.wav" << recordingWav({}, rate) << "empty.wav：录音里没有声音";
    }
    void aFailureIsToldInChineseWithTheFilesName() {
        QFETCH(QString, recording);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        ImportServices test;
        Material material;
        const QString audio = material.folder.filePath(recording);
        QVERIFY(writeFile(audio, content));
        // The lyrics sit beside the recording under its base name, so the failure comes from the
        // recording alone.
        QVERIFY(writeFile(QFileInfo(audio).path() + "/" + QFileInfo(audio).completeBaseName() + ".lrc",
                          threeSentencesLrc()));
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        window->addFiles({audio});
        QVERIFY(importAndWait(window));
        // The reason is the first line after 原因：, compared whole, so no second reason may precede
        // it.
        QCOMPARE(resultOf(window).section("原因：\n", 1).section(QChar(u'\n'), 0, 0), reason);
        QVERIFY2(resultOf(window).startsWith("没有导入，课文文件夹里没有任何改变。"),
                 qPrintable(resultOf(window)));
        QCOMPARE(test.base.folder.files(), QStringList{});
    }

    void aRecordingWithoutTimingIsNamed() {
        ImportServices test;
        Material material;
        const QString audio = material.folder.filePath("alone.wav");
        QVERIFY(writeFile(audio, recordingWav(threeSentences, rate)));
        SeriesSelectionScreen screen(test.services);
        CourseImportWindow* window = openImport(screen);
        // The PDF is refused and named in the status, while the WAV is listed without timing.
        window->addFiles({audio, material.folder.filePath("notes.pdf")});
        QCOMPARE(window->findChild<QListWidget*>("materialList")->item(0)->text(),
                 QString("第 1 课  录音：alone.wav    时间文件：（没有找到，请选择）"));
        QVERIFY(window->findChild<QLabel*>("statusLabel")->text().contains("notes.pdf"));
        // Starting is refused at once, with guidance naming the recording; nothing is imported or
        // written.
        QTest::mouseClick(window->findChild<QPushButton*>("startButton"), Qt::LeftButton);
        QCOMPARE(window->findChild<QLabel*>("statusLabel")->text(),
                 QString("“alone.wav”没有时间文件：选中它，再点“时间文件…”或“添加文本…”。"));
        QVERIFY(!window->isImporting());
        QCOMPARE(test.base.folder.files(), QStringList{});
    }

    void openingRemovesWhatKilledImportsLeft() {
        ImportServices test;
        // Build folders carry the builder's process id: deadProcessId gives one that is not
        // running, and the other is this test's own.
        const QString killed = QStringLiteral("90003.lsn.building-%1").arg(deadProcessId());
        const QString running =
            QStringLiteral("90004.lsn.building-%1").arg(QCoreApplication::applicationPid());
        for (const QString& folder : {killed, running}) {
            QVERIFY(QDir(test.base.folder.path()).mkdir(folder));
            // Each build folder holds a file named after its lesson file, for example 90003.lsn,
            // so a folder must be removed with its content.
            test.base.folder.putFile(folder + "/" + folder.section('.', 0, 1));
        }
        SeriesSelectionScreen screen(test.services);
        QVERIFY(openImport(screen));
        // Opening the import window removes the dead process's folder and keeps the running one's.
        QCOMPARE(entriesOf(test.base.folder.path()).filter(".building-"), QStringList{running});
    }

    // Twelve numbered lessons checked in the preview: one sentence's text edited, one's start moved, one
    // dropped; the course written holds exactly that.
    void thePreviewsEditsAreWhatIsWritten() {
        ImportServices test;
        Material material;
        SeriesSelectionScreen screen(test.services);
        screen.show();
        CourseImportWindow* window = openImport(screen);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Taken after the window opened, so this is the newest player, whose log records each clip
        // opened for hearing in the preview.
        const MediaPlayerLog& player = test.base.players.log(test.base.players.playerCount() - 1);
        window->addFiles(twelveLessons(material));
        acceptTones(window);
        QVERIFY(prepareAndWait(window));
        QVERIFY(window->isPreviewing());
        QTableWidget* table = sentenceTable(window);
        QVERIFY(table->isVisible());
        QCOMPARE(table->rowCount(), 12);
        QCOMPARE(tableColumn(window, 0)[11], QString("12"));
        QCOMPARE(tableColumn(window, 1)[11], QString("Lesson 12."));
        QCOMPARE(tableColumn(window, 2)[0], u"0.35 秒"_qs); // its lead before the tone
        QCOMPARE(tableColumn(window, 3)[0], u"1.30 秒"_qs); // lead, tone, tail
        // Tones say no sentence.
        QCOMPARE(tableColumn(window, 4), QStringList(12, u"没找到"_qs));
        // The not-found verdict is shown in dark red.
        QCOMPARE(table->item(0, 4)->foreground().color(), QColor(170, 0, 0));
        QCOMPARE(window->findChild<QLabel*>("summaryLabel")->text(),
                 u"共 12 句：已确认 0 句，存疑 0 句，没找到 12 句"_qs);

        // Lesson 1's text edited in place: F2, typed, Enter.
        QVERIFY(table->hasFocus());
        QCOMPARE(table->currentRow(), 0);
        // F2 opens the cell editor, which becomes the focus widget; Enter commits the text and
        // focus returns to the table.
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Lesson one, edited.");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(table->hasFocus());
        QCOMPARE(tableColumn(window, 1)[0], QString("Lesson one, edited."));

        // Lesson 2 heard, then its start moved 0.1 s later with the keyboard, and heard again shorter.
        table->setCurrentCell(1, 1);
        // Space plays the current sentence's clip; Ctrl+Right then moves its start 0.1 s later and
        // plays it again.
        QTest::keyClick(table, Qt::Key_Space);
        QTRY_COMPARE(player.openedContents.size(), 1);
        QTest::keyClick(table, Qt::Key_Right, Qt::ControlModifier);
        QTRY_COMPARE(player.openedContents.size(), 2);
        // 4410 is twice 2205, the number of samples in 0.1 s at 22050 a second.
        QCOMPARE(player.openedContents[0].size() - player.openedContents[1].size(), 4410); // 0.1 s at 22050
        // Start 0.35 + 0.1 = 0.45 s and length 1.30 - 0.1 = 1.20 s.
        QCOMPARE(tableColumn(window, 2)[1], u"0.45 秒"_qs);
        QCOMPARE(tableColumn(window, 3)[1], u"1.20 秒"_qs);

        // Lesson 4 dropped with its button.
        table->setCurrentCell(3, 1);
        // dropButton removes the current sentence, so Lesson 5 moves up into row 3.
        QTest::mouseClick(window->findChild<QPushButton*>("dropButton"), Qt::LeftButton);
        QCOMPARE(table->rowCount(), 11);
        QCOMPARE(tableColumn(window, 1)[3], QString("Lesson 5."));
        // Nothing is written before the learner says so.
        QCOMPARE(test.base.folder.files(), QStringList{});

        QVERIFY(writeAndWait(window));
        QVERIFY(!window->isPreviewing());
        QVERIFY2(resultOf(window).contains("共 11 课，11 句"), qPrintable(resultOf(window)));
        const QList<LessonRow> rows = readLessonRows(test.base.folder.filePath(libraryFile("90001")));
        QStringList written;
        for (const LessonRow& row : rows)
            written << QStringLiteral("%1:%2").arg(row.lesson).arg(row.sentence);
        // Lessons are renumbered 1 to 11 over the rows kept, with the edited text in lesson 1.
        QCOMPARE(written, (QStringList{"1:Lesson one, edited.", "2:Lesson 2.", "3:Lesson 3.", "4:Lesson 5.",
                                       "5:Lesson 6.", "6:Lesson 7.", "7:Lesson 8.", "8:Lesson 9.",
                                       "9:Lesson 10.", "10:Lesson 11.", "11:Lesson 12."}));
        // Lessons 2 and 3 were cut alike; the moved start took 0.1 s off lesson 2.
        const qint64 moved = playedRecording(rows[1].sound).lengthMs();
        const qint64 kept = playedRecording(rows[2].sound).lengthMs();
        // Lesson 3 kept its full clip and lesson 2's is 0.1 s shorter; the check allows 30 ms
        // either way.
        QVERIFY2(std::abs(kept - moved - 100) <= 30,
                 qPrintable(QStringLiteral("%1 %2").arg(kept).arg(moved)));
        QCOMPARE(test.base.folder.files(), QStringList{libraryFile("90001")});
    }

    // Two sentences joined in the preview are one sentence of the course, its clip spanning both.
    void joinedSentencesAreWrittenAsOne() {
        ImportServices test;
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        SeriesSelectionScreen screen(test.services);
        screen.show();
        CourseImportWindow* window = openImport(screen);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->addFiles({audio});
        acceptTones(window);
        QVERIFY(prepareAndWait(window));
        QTableWidget* table = sentenceTable(window);
        auto* join = window->findChild<QPushButton*>("joinButton");
        table->setCurrentCell(2, 1);
        QVERIFY(!join->isEnabled()); // the last has no next one
        table->setCurrentCell(0, 1);
        QVERIFY(join->isEnabled());
        // Ctrl+J joins the current sentence with the next, their texts joined by a space.
        QTest::keyClick(table, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(tableColumn(window, 1),
                 (QStringList{"Good morning, Tom! How are you?", "I'm fine, thanks."}));
        // From the first's start (0.65 s, with its lead) to the second's end (3.45 s, with its tail).
        QCOMPARE(tableColumn(window, 2)[0], u"0.65 秒"_qs);
        // 3.45 - 0.65 = 2.80 s. The lyrics put the first tone at 0.80 and the second's end at
        // 3.20, so the lead is 0.15 s and the tail 0.25 s.
        QCOMPARE(tableColumn(window, 3)[0], u"2.80 秒"_qs);
        QVERIFY(writeAndWait(window));
        const QList<LessonRow> rows = readLessonRows(test.base.folder.filePath(libraryFile("90001")));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].sentence, QString("Good morning, Tom! How are you?"));
        // The written clip must last 2.8 s, within 60 ms.
        QVERIFY(std::abs(playedRecording(rows[0].sound).lengthMs() - 2800) <= 60);
    }

    // Going back, Esc or closing the window in the preview writes nothing and leaves nothing behind, not even
    // the clip just heard.
    void leavingThePreviewWritesNothing_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("返回") << "back";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("closing the window") << "close";
    }
    void leavingThePreviewWritesNothing() {
        QFETCH(QString, way);
        ImportServices test;
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        SeriesSelectionScreen screen(test.services);
        screen.show();
        QPointer<CourseImportWindow> window = openImport(screen);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->addFiles({audio});
        acceptTones(window);
        QVERIFY(prepareAndWait(window));
        QVERIFY(window->isPreviewing());
        // A sentence heard first: its clip waits in the lesson folder, named as a build is.
        const MediaPlayerLog& player = test.base.players.log(test.base.players.playerCount() - 1);
        QTest::keyClick(sentenceTable(window), Qt::Key_Space);
        QTRY_COMPARE(player.openedContents.size(), 1);
        // Hearing a sentence writes its clip into the lesson folder under a .building- name.
        QCOMPARE(entriesOf(test.base.folder.path()).filter(".building-").size(), 1);
        if (way == "back") {
            QTest::mouseClick(window->findChild<QPushButton*>("backButton"), Qt::LeftButton);
            QVERIFY(!window->isPreviewing());
            QCOMPARE(resultOf(window), u"没有写入课程，课文文件夹里没有任何改变。"_qs);
            // The list is back as it was, for another try.
            QVERIFY(window->findChild<QListWidget*>("materialList")->isVisible());
            QCOMPARE(listed(window).size(), 1);
        } else if (way == "escape") {
            QTest::keyClick(sentenceTable(window), Qt::Key_Escape);
            QVERIFY(!window->isPreviewing());
            QVERIFY(window->isVisible());
        } else {
            window->close();
            // Closing deletes the window, hence the QTRY on the QPointer.
            QTRY_VERIFY(!window);
        }
        QCOMPARE(test.base.folder.files(), QStringList{});
        // Every way out removes that clip as well.
        QCOMPARE(entriesOf(test.base.folder.path()).filter(".building-"), QStringList{});
        // No course was written, so the slot's option stays disabled.
        QVERIFY(!optionFor(screen, "90001")->isEnabled());
    }

    // Esc while a sentence is being edited gives up the edit, and the preview stays.
    void escWhileEditingGivesUpOnlyTheEdit() {
        ImportServices test;
        Material material;
        const QString audio = material.add("Lesson 1", threeSentences, threeSentencesLrc());
        SeriesSelectionScreen screen(test.services);
        screen.show();
        CourseImportWindow* window = openImport(screen);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->addFiles({audio});
        acceptTones(window);
        QVERIFY(prepareAndWait(window));
        QTableWidget* table = sentenceTable(window);
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, " Changed");
        // The first Esc reaches the editor and discards the typed text; the second, back on the
        // table, leaves the preview.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(window->isPreviewing());
        QCOMPARE(tableColumn(window, 1)[0], QString("Good morning, Tom!"));
        QTRY_VERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Escape);
        QVERIFY(!window->isPreviewing());
    }

    // 添加文本 gives a recording without a timing file the text said in it; the import finds each of the
    // text's sentences in the recording and hears them there.
    void aTextAttachedToARecordingIsAlignedWithIt() {
        ImportServices test;
        Material material;
        const QStringList said{"Good morning, how are you today?", "The train to London leaves at nine.",
                               "My sister bought a new red bicycle."};
        const QString text = material.folder.filePath("story.txt");
        QVERIFY(writeFile(text, said.join(u' ').toUtf8() + "\n"));
        // The speech synthesiser says the text, with pauses, as a learner's recording would.
        const SpeechVoice voice(false, false);
        std::vector<qint16> samples;
        int sampleRate = 0;
        for (const QString& sentence : said) {
            const Speech speech = voice.speak(sentence);
            QVERIFY(!speech.samples.empty());
            sampleRate = speech.sampleRate;
            // One second of silence (sampleRate zero samples) goes before each sentence, and one
            // more after the last.
            samples.insert(samples.end(), size_t(sampleRate), 0);
            samples.insert(samples.end(), speech.samples.begin(), speech.samples.end());
        }
        samples.insert(samples.end(), size_t(sampleRate), 0);
        const QString audio = material.folder.filePath("story.wav");
        QVERIFY(writeFile(audio, monoWav(samples, sampleRate)));

        QStringList asked;
        // Built directly with a file chooser that records each title and returns the text for a
        // single-file request, and nothing when several files are asked for.
        CourseImportWindow window(test.services, nullptr,
                                  [&](QWidget*, const QString& title, const QString&, bool several) {
                                      asked << title;
                                      return several ? QStringList() : QStringList{text};
                                  });
        QSignalSpy shown(&window, &CourseImportWindow::slotsShown);
        // Opened without openImport, so the test waits for the slots itself.
        QVERIFY(shown.wait(10000));
        window.addFiles({audio});
        QCOMPARE(listed(&window), QStringList{"第 1 课  录音：story.wav    时间文件：（没有找到，请选择）"});
        window.findChild<QListWidget*>("materialList")->setCurrentRow(0);
        // scriptButton attaches the text to the selected recording in place of a timing file.
        QTest::mouseClick(window.findChild<QPushButton*>("scriptButton"), Qt::LeftButton);
        QCOMPARE(asked, QStringList{u"选择“story.wav”所说的文本"_qs});
        QCOMPARE(listed(&window), QStringList{"第 1 课  录音：story.wav    文本：story.txt"});
        QVERIFY(prepareAndWait(&window));
        QVERIFY(window.isPreviewing());
        QCOMPARE(tableColumn(&window, 1), said);
        // All three sentences are confirmed by listening, so no mismatch needs accepting.
        QCOMPARE(tableColumn(&window, 4), QStringList(3, u"已确认"_qs));
        QVERIFY(writeAndWait(&window));
        QStringList written;
        for (const LessonRow& row : readLessonRows(test.base.folder.filePath(libraryFile("90001"))))
            written << row.sentence;
        QCOMPARE(written, said);
    }

    void escClosesTheWindow() {
        ImportServices test;
        SeriesSelectionScreen screen(test.services);
        screen.show();
        QPointer<CourseImportWindow> window = openImport(screen);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Esc closes and deletes the window, while the selection screen behind it stays.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window);
        QVERIFY(screen.isVisible());
    }
};

// Creates the QApplication and runs each private slot, each _data slot supplying its test's rows.
QTEST_MAIN(TestCourseImportWindow)
#include "test_course_import_window.moc"
