/*
 * Checks the main menu against what it draws, renames, saves and tells. Each check builds a menu
 * on TestServices or MenuFixture, with fake timers, recorded dialogs and a temporary lesson
 * folder. It shows the menu, waits for its entry steps, and then compares button pictures, file
 * names, settings, history runs and the exact Chinese texts. The helpers read a button's picture
 * index, hover or press with the mouse, and wait for entryStepsDone. ReadOnlyProgramFolder builds
 * a lesson folder the menu cannot write, as the permissions or root's mount rights allow.
 */
#include "app/main_menu.h"
#include "content/lesson_database.h"
#include "content/lesson_file_writer.h"
#include "history/history_fixture.h"
#include "history/history_store.h"
#include "history/history_upgrade.h"
#include "library/course_import_window.h"
#include "library/series_selection_screen.h"
#include "platform/screen_timer.h"
#include "practice/follow_reading_screen.h"
#include "practice/typing_screen.h"
#include "review/review_screen.h"
#include "review/review_tables.h"
#include "support/menu_fixture.h"
#include "support/test_services.h"
#include "support/tone_files.h"
#include "ui/pictures.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

namespace {

// The picture a button shows is read from its pictureIndex property, so highlighting can be
// checked without comparing pixels.
int pictureOf(const MainMenu& menu, const char* button) {
    return menu.findChild<QWidget*>(button)->property("pictureIndex").toInt();
}

// A buttonless move at the widget's local (5, 5) is sent straight to it, so the hover handling
// runs with no real pointer on the screen. The global position is mapped from the same point so
// both positions agree.
void moveOver(QWidget* widget) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Presses at (5, 5), inside even the smallest button. Any mouse button can be passed, so the exit
// check can cover left, right and middle.
void press(QWidget* widget, Qt::MouseButton button) {
    QTest::mousePress(widget, button, Qt::NoModifier, QPoint(5, 5));
}

// Shows the menu and waits for its entry steps, which run after the showing handler has finished.
void showAndSettle(MainMenu& menu) {
    // The spy is made before showMenu is called, so the signal is caught even if it comes during
    // the call.
    QSignalSpy done(&menu, &MainMenu::entryStepsDone);
    menu.showMenu();
    QVERIFY(done.wait(2000));
}

// The menu tells the learner when no lesson file is active, and only then.
bool lessonFileAvailable(const MainMenu& menu) {
    // isVisibleTo asks about the notice relative to the menu, so the answer holds whether or not
    // the menu window itself is shown.
    return !menu.findChild<QLabel*>("lessonFileNotice")->isVisibleTo(&menu);
}
// A program folder holding newcon01.lsn that cannot be written: by its permissions, or, for root, whom
// permissions do not stop, as a read-only mount of its own. Not ready where neither can be had.
class ReadOnlyProgramFolder {
public:
    // path is under the temporary directory. Without root, the folder keeps only read and search
    // permission for its owner, so newcon01.lsn can be listed and read but not renamed. As root, a
    // 1 MiB tmpfs is mounted on the folder, the file is written, and the mount is remounted
    // read-only. ready is true only if every step succeeded, and the && order skips the later
    // steps once one fails.
    ReadOnlyProgramFolder() : path(dir.filePath("program")) {
        QDir().mkdir(path);
        if (::geteuid() != 0) {
            writeFile(path + "/newcon01.lsn", "newcon01.lsn");
            ready = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        // QProcess::execute returns the program's exit code, so 0 is taken as the mount having
        // worked.
        mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", path}) == 0;
        ready = mounted && writeFile(path + "/newcon01.lsn", "newcon01.lsn") &&
                QProcess::execute("mount", {"-o", "remount,ro", path}) == 0;
    }
    // The body runs before the members are destroyed. The folder is therefore unmounted or
    // writable again by the time QTemporaryDir removes it.
    ~ReadOnlyProgramFolder() {
        if (mounted)
            QProcess::execute("umount", {path});
        else
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // dir is declared before path because members are built in declaration order, and path's
    // initialiser calls dir.filePath.
    QTemporaryDir dir;
    const QString path;
    bool ready = false;

private:
    // Tells the destructor which of the two set-ups to undo.
    bool mounted = false;
};

} // namespace

class TestMainMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first display shows each button with the picture it takes under the pointer. These are
    // the same numbers movementsSetNormalAndHighlightedPictures finds for a hovered Image4 (6) and
    // Image5 (5).
    void firstDisplayHighlightsEveryButton() {
        TestServices test;
        MainMenu menu(test.services);
        showAndSettle(menu);
        QCOMPARE(pictureOf(menu, "Image2"), 3);
        QCOMPARE(pictureOf(menu, "Image3"), 4);
        QCOMPARE(pictureOf(menu, "Image4"), 6);
        QCOMPARE(pictureOf(menu, "Image5"), 5);
        QCOMPARE(pictureOf(menu, "Image6"), 7);
    }

    // Role, name and press action are checked before showing. The press action on Image2 must then
    // open the selection screen, found by its object name Form3. QTRY_VERIFY gives the opening
    // later passes of the event loop.
    void buttonsAreNamedButtonsThatAssistiveTechnologyPresses() {
        TestServices test;
        MainMenu menu(test.services);
        const QList<std::pair<const char*, QString>> buttons{
            {"Image2", "课文选择"},  {"Image3", "打字练习"}, {"Image4", "听力练习"},
            {"Image6", "口语练习"},  {"Image5", "退出"},     {"recordButton", "学习记录"},
            {"reviewButton", "复习"}};
        for (const auto& [name, caption] : buttons) {
            QAccessibleInterface* button =
                QAccessible::queryAccessibleInterface(menu.findChild<QWidget*>(name));
            QCOMPARE(button->role(), QAccessible::Button);
            QCOMPARE(button->text(QAccessible::Name), caption);
            QVERIFY(
                button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
        showAndSettle(menu);
        QAccessible::queryAccessibleInterface(menu.findChild<QWidget*>("Image2"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(menu.findChild<QWidget*>("Form3"));
    }

    // The caption names the course in use by the name its learner gave it, beside the series' place it
    // fills, read after the first paint; back at the menu it is read again, and a course without a name of
    // its own leaves the caption as it always was.
    void theCaptionNamesTheActiveCourse() {
        MenuFixture road(numberedLessons({2}));
        // Replaces myaway.lsn with a one-sentence lesson file that finish() gives the course name.
        // An empty name makes a course without a name of its own.
        const auto writeActiveCourse = [&road](const QString& name) {
            const QString file = road.test.folder.filePath("myaway.lsn");
            QFile::remove(file);
            LessonFileWriter writer(file, lessonFilePassword(road.test.folder.settings));
            return writer.add({1, "Hello.", true, false, fixtureSound(1, 1)}) && writer.finish(name);
        };
        QVERIFY(writeActiveCourse(u"演示课程·日常英语"_qs));
        QVERIFY(road.showMenu());
        // QTRY_COMPARE is needed because the caption is set only after the first paint. The
        // series' place is added in full-width brackets after the course name.
        QTRY_COMPARE(road.menu.windowTitle(), u"Lexorin — 演示课程·日常英语（新概念英语第二册第一辑）"_qs);
        QCOMPARE(road.menu.accessibleDescription(), u"演示课程·日常英语（新概念英语第二册第一辑）"_qs);
        QVERIFY(writeActiveCourse(QString()));
        QVERIFY(road.showMenu());
        QTRY_COMPARE(road.menu.windowTitle(), u"Lexorin"_qs);
        QCOMPARE(road.menu.accessibleDescription(), QString());
    }

    // 学习记录 opened from the menu names a lesson's course as the lesson folder holds it: the course in use
    // under its active name, by the name its learner gave it, beside its series' place.
    void theRecordNamesTheCoursesOfTheLessonFolder() {
        // A course named 我的课程 becomes the active file, and a dictation run under series 4001 goes
        // into the history. The record's dictation chart must then describe the lesson with that
        // name beside the series' place.
        MenuFixture road(numberedLessons({2}));
        const QString file = road.test.folder.filePath("myaway.lsn");
        QFile::remove(file);
        LessonFileWriter writer(file, lessonFilePassword(road.test.folder.settings));
        QVERIFY(writer.add({1, "Hello.", true, false, fixtureSound(1, 1)}) && writer.finish(u"我的课程"_qs));
        PracticeRecord run = sampleRun(2, PracticeKind::Dictation);
        run.seriesCode = QStringLiteral("4001");
        QVERIFY(appendToHistory(road.test.services.historyFile, run));
        QVERIFY(road.showMenu());
        // The record window is opened with a real mouse press and found among the menu's children
        // by its object name once it exists.
        QTest::mousePress(control(&road.menu, "recordButton"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QWidget* record = nullptr;
        QTRY_VERIFY((record = road.menu.findChild<QWidget*>("recordWindow")));
        QTRY_VERIFY(record->findChild<QWidget*>("dictationChart"));
        QCOMPARE(record->findChild<QWidget*>("dictationChart")->accessibleDescription(),
                 u"我的课程（新概念英语第二册第一辑） 第2课"_qs);
    }

    // 复习's count comes after the first paint, read off the user-interface thread, drawn without a font of
    // its own; back from 复习 it is counted again.
    void theReviewCountFollowsThePaint() {
        MenuFixture road(numberedLessons({2}));
        // Both outcomes are dated two days back, so the count reads 2 when the menu opens.
        // Retiring one in 复习 leaves 1 on the return.
        const QDateTime twoDaysAgo = road.test.clock.now().addDays(-2).toUTC();
        {
            HistoryStore store(road.test.services.historyFile);
            QVERIFY(ReviewTables::addOutcomes(
                store.connection(), 0, "4001", 1,
                {{1, "Lesson 1 sentence 1.", "listen", twoDaysAgo, 1, "missed"},
                 {2, "Lesson 1 sentence 2.", "speak", twoDaysAgo, 1, "not heard"}}));
        }
        auto* count = road.menu.findChild<QLabel*>("dueCountLabel");
        QVERIFY(road.showMenu());
        QTRY_COMPARE(count->text(), QString("今日复习 2 句"));
        QVERIFY(count->isVisible());
        QCOMPARE(count->accessibleDescription(), QString("今日复习 2 句"));
        // Its pieces' picture: a line of text in the count's colour, as wide as the number is long.
        QCOMPARE(count->size(), Pictures::dueCount(2).deviceIndependentSize().toSize());
        // The label is exactly as big as Pictures::dueCount(2). A two-digit count gives a wider
        // picture than the label, so the size follows the number's length.
        QVERIFY(count->height() >= 12);
        QVERIFY(Pictures::dueCount(12).width() > count->width());
        // Counts the pixels in exactly qRgb(255, 224, 130). More than 20 of them show that the
        // text really was drawn in the count's colour and not left blank.
        const QImage drawn = count->grab().toImage();
        int inColour = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                inColour += drawn.pixelColor(x, y).rgb() == qRgb(255, 224, 130);
        QVERIFY2(inColour > 20, qPrintable(QString::number(inColour)));
        auto* review = road.open<ReviewScreen>("reviewButton");
        QVERIFY(review);
        QVERIFY(!road.menu.isVisible());
        // 下一句 brings up an item and 不再复习 retires it. Escape then leaves, and entrySteps waits for
        // the menu's steps on the way back, which recount the items.
        click(review, ReviewControls::next);
        click(review, ReviewControls::retire);
        QTest::keyClick(review, Qt::Key_Escape);
        QVERIFY(road.entrySteps.wait(2000));
        QTRY_COMPARE(count->text(), QString("今日复习 1 句"));
    }

    void theKeyboardWalksAndPressesTheButtons_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void theKeyboardWalksAndPressesTheButtons() {
        // The key is carried as an int in the data table and cast back to Qt::Key when pressed.
        QFETCH(int, key);
        TestServices test;
        MainMenu menu(test.services);
        showAndSettle(menu);
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        // Hovering the background Image1 first puts every button on its normal picture, so the
        // highlight each Tab gives can be seen.
        moveOver(menu.findChild<QWidget*>("Image1"));
        // Tab goes along the row, lighting the button it reaches and ringing it, as the pointer would.
        QStringList reached;
        for (int step = 0; step < 7; ++step) {
            // Before the first Tab there may be no focus widget, so the key goes to the menu
            // itself.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &menu, Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList{"Image2", "Image3", "Image4", "Image6", "Image5", "recordButton",
                                       "reviewButton"}));
        // Tab lit reviewButton (14) and left recordButton on 11. Backtab back onto recordButton
        // lights it (12), and Image2 stays normal (2).
        QCOMPARE(pictureOf(menu, "reviewButton"), 14);
        QCOMPARE(pictureOf(menu, "recordButton"), 11);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(pictureOf(menu, "recordButton"), 12);
        QCOMPARE(pictureOf(menu, "Image2"), 2);
        const QImage ring = menu.findChild<QWidget*>("recordButton")->grab().toImage();
        // The pixel one in from the left edge, halfway down, lies on the focus ring drawn round
        // the button.
        QCOMPARE(ring.pixelColor(1, ring.height() / 2), QColor(234, 192, 172));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(menu.findChild<QWidget*>("recordWindow"));
    }

    void filesToOpenGoToTheImportWindow() {
        TestServices test;
        MainMenu menu(test.services);
        showAndSettle(menu);
        // A file handed to the menu opens the selection screen with the import window over it. The
        // recording's name is listed as lesson 1, with its timing file still to be chosen.
        menu.openFiles({"/music/Lesson 1.mp3"});
        QTRY_VERIFY(menu.findChild<CourseImportWindow*>("importWindow"));
        auto* window = menu.findChild<CourseImportWindow*>("importWindow");
        QVERIFY(window->isVisible());
        QVERIFY(menu.findChild<SeriesSelectionScreen*>("Form3")->isVisible());
        QCOMPARE(window->findChild<QListWidget*>("materialList")->item(0)->text(),
                 QString("第 1 课  录音：Lesson 1.mp3    时间文件：（没有找到，请选择）"));
        // A second request goes to the same window.
        menu.openFiles({"/music/Lesson 2.mp3"});
        // The second call adds a second row to the same list, and there is still only one
        // selection screen.
        QTRY_COMPARE(window->findChild<QListWidget*>("materialList")->count(), 2);
        QCOMPARE(menu.findChildren<SeriesSelectionScreen*>().size(), 1);
    }

    // A folder dropped on "Open with": the import window lists the files taken, and the learner hears how
    // many more were left out.
    void manyFilesToOpenAreListedAndThoseLeftOutTold() {
        QTemporaryDir folder;
        QStringList files;
        for (int index = 0; index < 1000; ++index)
            files << folder.filePath(QString("Lesson %1.mp3").arg(index));
        TestServices test;
        MainMenu menu(test.services);
        showAndSettle(menu);
        menu.openFiles(files, 29000);
        QTRY_VERIFY(menu.findChild<CourseImportWindow*>("importWindow"));
        auto* list =
            menu.findChild<CourseImportWindow*>("importWindow")->findChild<QListWidget*>("materialList");
        QCOMPARE(list->count(), 1000);
        // The notice gives the limit of 1000 and the number left out that was passed in.
        QCOMPARE(test.dialogs.shown,
                 QStringList{"notice|导入课程|一次最多打开 1000 个文件，另外 29000 个文件没有打开。"});
    }

    // Files handed over again and again during practice: one notice, not one per hand-off.
    void oneNoticeAtATimeDuringPractice() {
        MenuFixture fixture({{"One sentence."}});
        QVERIFY(fixture.showMenu());
        FollowReadingScreen* practice = fixture.open<FollowReadingScreen>("Image6");
        QVERIFY(practice);
        const QString notice = "notice|导入课程|练习时不能导入课程。请先回到主菜单，再打开这些文件。";
        int handedWhileOpen = 0;
        // The hook runs while the notice is up. It hands the menu 104 more requests and settles,
        // so their queued work runs before the notice closes. Only one notice may come of all of
        // them.
        fixture.test.dialogs.whileNoticeOpen = [&] {
            for (; handedWhileOpen < 104; ++handedWhileOpen)
                fixture.menu.openFiles({"/music/Lesson 1.mp3"});
            settle();
        };
        fixture.menu.openFiles({"/music/Lesson 1.mp3"});
        QTRY_COMPARE(fixture.test.dialogs.shown.size(), 1);
        settle();
        QCOMPARE(handedWhileOpen, 104);
        QCOMPARE(fixture.test.dialogs.shown, QStringList{notice});
        // Once it is closed, the next hand-off is told again.
        fixture.test.dialogs.whileNoticeOpen = {};
        fixture.menu.openFiles({"/music/Lesson 2.mp3"});
        // With the hook cleared, the first notice counts as closed, so this hand-off must raise a
        // second, identical notice.
        QTRY_COMPARE(fixture.test.dialogs.shown, (QStringList{notice, notice}));
        // The practice window is closed and settled before the fixture's services go, since it
        // still uses them.
        practice->close();
        settle();
    }

    void filesToOpenWaitForTheEndOfPractice() {
        MenuFixture fixture({{"One sentence."}});
        QVERIFY(fixture.showMenu());
        FollowReadingScreen* practice = fixture.open<FollowReadingScreen>("Image6");
        QVERIFY(practice);
        fixture.menu.openFiles({"/music/Lesson 1.mp3"});
        // During practice, opening files only raises the notice and never creates an import
        // window.
        QTRY_COMPARE(fixture.test.dialogs.shown,
                     QStringList{"notice|导入课程|练习时不能导入课程。请先回到主菜单，再打开这些文件。"});
        QVERIFY(!fixture.menu.findChild<CourseImportWindow*>());
        // A practice screen is a window of its own: it goes before the services it uses.
        practice->close();
        settle();
    }

    void movementsSetNormalAndHighlightedPictures() {
        TestServices test;
        MainMenu menu(test.services);
        showAndSettle(menu);
        // The pointer on the background gives every button its normal picture.
        moveOver(menu.findChild<QWidget*>("Image1"));
        QCOMPARE(pictureOf(menu, "Image2"), 2);
        QCOMPARE(pictureOf(menu, "Image3"), 8);
        QCOMPARE(pictureOf(menu, "Image4"), 9);
        QCOMPARE(pictureOf(menu, "Image6"), 10);
        QCOMPARE(pictureOf(menu, "Image5"), 1);
        // Moving onto Image4 lights only it. Moving on to Image5 lights Image5 as well, because
        // Image4 is turned off only by crossing the background.
        moveOver(menu.findChild<QWidget*>("Image4"));
        QCOMPARE(pictureOf(menu, "Image4"), 6);
        moveOver(menu.findChild<QWidget*>("Image5"));
        // Leaving a button without crossing the background keeps it highlighted.
        QCOMPARE(pictureOf(menu, "Image4"), 6);
        QCOMPARE(pictureOf(menu, "Image5"), 5);
        QCOMPARE(pictureOf(menu, "Image2"), 2);
    }

    // The pointers are set after the first paint; the background and every button get theirs.
    void pointersComeAfterTheFirstPaint() {
        TestServices test;
        MainMenu menu(test.services);
        showAndSettle(menu);
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // BitmapCursor means each widget got a cursor made from a picture. QTRY_COMPARE waits,
        // since they are set only after the first paint.
        for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "recordButton"})
            QTRY_COMPARE(menu.findChild<QWidget*>(name)->cursor().shape(), Qt::BitmapCursor);
    }

    void logoCyclesThroughSixFrames() {
        TestServices test;
        MainMenu menu(test.services);
        QList<int> frames;
        // The menu is never shown here, so the logo runs on the fake timers alone. Each 180 ms
        // tick moves it on one frame, and it goes from 6 back to 1.
        for (int tick = 0; tick < 7; ++tick) {
            test.timers.advance(180);
            frames << menu.findChild<QLabel*>("Image8")->property("logoFrame").toInt();
        }
        QCOMPARE(frames, (QList<int>{1, 2, 3, 4, 5, 6, 1}));
        // 179 ms leave frame 1 and one more millisecond gives frame 2, so the step falls exactly
        // on 180 ms.
        test.timers.advance(179);
        QCOMPARE(menu.findChild<QLabel*>("Image8")->property("logoFrame").toInt(), 1);
        test.timers.advance(1);
        QCOMPARE(menu.findChild<QLabel*>("Image8")->property("logoFrame").toInt(), 2);
    }

    void everyReturnRenamesBackAndForthAndRewritesCounts() {
        TestServices test;
        // putFile writes a file's own name as its content. That content shows which file was
        // renamed to myaway.lsn: here the chosen series' 90001.lsn, while newcon01.lsn keeps its
        // name.
        test.folder.putFile("newcon01.lsn");
        test.folder.putFile("90001.lsn");
        test.folder.settings.saveSetting("chooselesson", "1", "90001");
        MainMenu menu(test.services);
        showAndSettle(menu);
        QCOMPARE(test.folder.files(), (QStringList{"myaway.lsn", "newcon01.lsn"}));
        QCOMPARE(test.folder.content("myaway.lsn"), QByteArray("90001.lsn"));
        QVERIFY(lessonFileAvailable(menu));
        // On each return, the emptied lessonnum and reccnt must be written again from the active
        // file: 1 and 15 for this one.
        for (int visit = 0; visit < 2; ++visit) {
            test.folder.settings.saveSetting("lessonnum", "1", "");
            test.folder.settings.saveSetting("reccnt", "1", "");
            showAndSettle(menu);
            QCOMPARE(test.folder.content("myaway.lsn"), QByteArray("90001.lsn"));
            QCOMPARE(test.folder.settings.getSetting("lessonnum", "1"), QString("1"));
            QCOMPARE(test.folder.settings.getSetting("reccnt", "1"), QString("15"));
        }
    }

    void entryStepsWaitForTheShowingHandler() {
        TestServices test;
        test.folder.putFile("newcon01.lsn");
        MainMenu menu(test.services);
        // Right after showMenu no rename has happened yet. The file appears only once the event
        // loop runs the entry steps.
        menu.showMenu();
        QVERIFY(!test.folder.exists("myaway.lsn"));
        QTRY_VERIFY(test.folder.exists("myaway.lsn"));
    }

    void missingLessonFileIsToldToTheLearner() {
        TestServices test;
        MainMenu menu(test.services);
        showAndSettle(menu);
        QVERIFY(!lessonFileAvailable(menu));
        QVERIFY(menu.findChild<QLabel*>("lessonFileNotice")->isVisible());
        // Putting a lesson file in and showing the menu again hides the notice, so the check is
        // repeated on every show.
        test.folder.putFile("newcon01.lsn");
        showAndSettle(menu);
        QVERIFY(lessonFileAvailable(menu));
        QVERIFY(!menu.findChild<QLabel*>("lessonFileNotice")->isVisible());
    }

    void lessonFileNoticeSaysWhatIsWrong_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("notice");
        // clang-format off
        QTest::newRow("no lesson file")
            << QStringList{} << "4001" << "找不到课文文件：请把课文文件放进课文文件夹 FOLDER，再从“课文选择”选一套课文。";
        QTest::newRow("unknown series, files present")
            << QStringList{"newcon01.lsn", "90001.lsn"} << "7777"
            << "设置中选定的课文系列无法识别：请从“课文选择”重新选一套课文。";
        // clang-format on
    }
    void lessonFileNoticeSaysWhatIsWrong() {
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QFETCH(QString, notice);
        TestServices test;
        for (const QString& file : files)
            test.folder.putFile(file);
        test.folder.settings.saveSetting("chooselesson", "1", chosen);
        MainMenu menu(test.services);
        showAndSettle(menu);
        QVERIFY(!lessonFileAvailable(menu));
        auto* shown = menu.findChild<QLabel*>("lessonFileNotice");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), notice.replace("FOLDER", test.folder.path()));
    }

    // Renames fail in a folder that cannot be written; the lesson files are there all the same.
    void readOnlyLessonFolderIsToldAsSuch() {
        ReadOnlyProgramFolder folder;
        // Skipped where the folder could be made neither read-only by permissions nor a read-only
        // mount.
        if (!folder.ready)
            QSKIP("no folder can be made read-only here (neither by permissions nor by a read-only mount)");
        TestServices test;
        test.services.lessonFolder = folder.path;
        MainMenu menu(test.services);
        showAndSettle(menu);
        QVERIFY(!lessonFileAvailable(menu));
        const auto* notice = menu.findChild<QLabel*>("lessonFileNotice");
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), "课文文件夹 " + folder.path +
                                     " 不能写入，课文文件无法换名：请把课文文件放到可以写入的文件夹里。");
        // The failed rename leaves the folder as it was, with newcon01.lsn under its own name.
        QCOMPARE(QDir(folder.path).entryList(QDir::Files), QStringList{"newcon01.lsn"});
    }

    // Progress that cannot be saved is told once, with the reason, and no other series can be chosen then.
    void settingsThatCannotBeSavedAreToldOnce() {
        TestServices test;
        test.folder.putFile("newcon01.lsn");
        // A directory made where the settings file should be stops the settings from being
        // written. Showing the menu twice still raises only one warning.
        QVERIFY(QDir().mkdir(test.folder.settings.fileName()));
        MainMenu menu(test.services);
        showAndSettle(menu);
        showAndSettle(menu);
        QCOMPARE(test.dialogs.shown.size(), 1);
        QVERIFY2(test.dialogs.shown.first().startsWith("warning|Lexorin|学习进度无法保存：") &&
                     test.dialogs.shown.first().contains(test.folder.settings.fileName()),
                 qPrintable(test.dialogs.shown.first()));
        // The lesson file still counts as available, because only saving progress failed.
        QVERIFY(lessonFileAvailable(menu));
    }

    // A course put in the active series' slot while the program was killed takes the name the active file
    // needs back: the old course stays in use, and the learner is told so once, with both names.
    void activeFileThatCannotTakeItsNameBackIsToldOnce() {
        TestServices test;
        // myaway.lsn is already taken by an old course, and the chosen series 4002's newcon02.lsn
        // is also present. The active file cannot go back to newcon02.lsn, and neither file's
        // content changes.
        test.folder.putFile("myaway.lsn", "old course");
        test.folder.putFile("newcon02.lsn", "new course");
        test.folder.settings.saveSetting("chooselesson", "1", "4002");
        MainMenu menu(test.services);
        showAndSettle(menu);
        showAndSettle(menu);
        QCOMPARE(test.dialogs.shown.size(), 1);
        const QString told = test.dialogs.shown.first();
        QVERIFY2(told.startsWith("warning|Lexorin|正在使用的课文文件 myaway.lsn 无法改回原名 newcon02.lsn："),
                 qPrintable(told));
        QVERIFY(told.contains(test.folder.path()));
        QCOMPARE(test.folder.content("myaway.lsn"), QByteArray("old course"));
        QCOMPARE(test.folder.content("newcon02.lsn"), QByteArray("new course"));
        QVERIFY(lessonFileAvailable(menu));
    }

    void savedSettingsTellNothing() {
        TestServices test;
        test.folder.putFile("newcon01.lsn");
        MainMenu menu(test.services);
        showAndSettle(menu);
        QVERIFY(test.dialogs.shown.isEmpty());
    }

    void exitWithAnyMouseButtonLeavesNoActiveFile_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void exitWithAnyMouseButtonLeavesNoActiveFile() {
        QFETCH(Qt::MouseButton, button);
        TestServices test;
        test.folder.putFile("newcon01.lsn");
        // A sentence's temporary audio, as a killed copy leaves it.
        test.folder.putFile("my_temp.mp3");
        MainMenu menu(test.services);
        showAndSettle(menu);
        QVERIFY(test.folder.exists("myaway.lsn"));
        // The menu hides, and before press() returns myaway.lsn is renamed and the temporary audio
        // removed, whichever button is used.
        press(menu.findChild<QWidget*>("Image5"), button);
        QCOMPARE(test.folder.files(), QStringList{"newcon01.lsn"});
        QVERIFY(!menu.isVisible());
    }

    void closingByTheWindowSystemGivesTheFileItsNameBack() {
        TestServices test;
        test.folder.putFile("newcon01.lsn");
        MainMenu menu(test.services);
        showAndSettle(menu);
        QVERIFY(test.folder.exists("myaway.lsn"));
        QCloseEvent closing;
        // A close event sent straight to the menu, as the window system sends one, must undo the
        // rename just as 退出 does.
        QApplication::sendEvent(&menu, &closing);
        QCOMPARE(test.folder.files(), QStringList{"newcon01.lsn"});
    }

    // Logout, shutdown, kill and Ctrl+C end the program as 退出 does, from a practice screen too: the screen
    // keeps its settings and the run so far, and the active file gets its name back.
    void endingSignalsEndAsExitDoes_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void endingSignalsEndAsExitDoes() {
        QFETCH(int, signalNumber);
        MenuFixture fixture(numberedLessons({2}));
        // The signal handling is set up before showing, so the raised signal ends the program's
        // run and does not kill the process.
        fixture.menu.endOnTerminationSignals();
        QVERIFY(fixture.showMenu());
        QVERIFY(fixture.test.folder.exists("myaway.lsn"));
        auto* screen = fixture.open<FollowReadingScreen>("Image6");
        QVERIFY(screen);
        // Setting 朗读遍数 to 3 and advancing the advanceTimer by one interval moves the run on one
        // sentence. On the ending, 3 must be saved under readlesson for series 4001, with one
        // sentence done and the run unfinished.
        control<QLineEdit>(screen, FollowReadingControls::readTimes)->setText("3");
        click(screen, FollowReadingControls::start);
        fixture.test.timers.advance(control<ScreenTimer>(screen, "advanceTimer")->interval());
        QVERIFY(::raise(signalNumber) == 0);
        // QTRY_VERIFY is needed because the signal is handled later, from the event loop, and not
        // inside raise().
        QTRY_VERIFY(!fixture.test.folder.exists("myaway.lsn"));
        QVERIFY(fixture.test.folder.exists("newcon01.lsn"));
        QVERIFY(!openedScreen<FollowReadingScreen>());
        QVERIFY(!fixture.menu.isVisible());
        QCOMPARE(fixture.test.folder.settings.getSetting("readlesson", "4001"), QString("3"));
        const QList<PracticeRecord> runs = readHistory(fixture.test.services.historyFile).runs;
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().sentencesDone, 1);
        QVERIFY(!runs.first().finished);
    }

    // Ended while an older history is brought up to date, the program hands the run going to the upgrade,
    // whose end (when the program's run ends) keeps it: the next start finds it in the history.
    void anEndingSignalDuringAnUpgradeKeepsTheRun() {
        MenuFixture fixture(numberedLessons({2}));
        const QString history = fixture.test.services.historyFile;
        QVERIFY(HistoryStore(history).isOpen());
        // makeVersionTwo turns the just-created history into an older one, so a HistoryUpgrade has
        // work to do.
        QVERIFY(makeVersionTwo(history));
        fixture.menu.endOnTerminationSignals();
        QVERIFY(fixture.showMenu());
        {
            QSemaphore entered, released;
            // The callback holds the upgrade in its upgrading step. Releasing entered tells this
            // thread the step was reached, and acquiring released blocks until the check is done.
            HistoryUpgrade upgrade(history, [&](const char* step) {
                if (QByteArray(step) != "upgrading")
                    return;
                entered.release();
                released.acquire();
            });
            entered.acquire();
            auto* screen = fixture.open<FollowReadingScreen>("Image6");
            QVERIFY(screen);
            click(screen, FollowReadingControls::start);
            fixture.test.timers.advance(control<ScreenTimer>(screen, "advanceTimer")->interval());
            QVERIFY(::raise(SIGTERM) == 0);
            QTRY_VERIFY(!fixture.test.folder.exists("myaway.lsn"));
            // While the upgrade is held, the run ended by SIGTERM is not yet in the history.
            // stop() is asked for first, and only then is the step let go.
            QVERIFY(upgrade.isRunning());
            QVERIFY(readHistory(history).runs.isEmpty());
            upgrade.stop();
            released.release();
        }
        // The upgrade on the next start is waited for, and the handed-over run must then be in the
        // history: follow-reading with one sentence done.
        HistoryUpgrade nextStart(history);
        nextStart.wait();
        const QList<PracticeRecord> runs = readHistory(history).runs;
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().screen, PracticeKind::FollowReading);
        QCOMPARE(runs.first().sentencesDone, 1);
    }

    void controlsStandWhereTheLayoutPutsThem() {
        TestServices test;
        MainMenu menu(test.services);
        // The menu is a frameless 800 × 600 window. Its controls stand at fixed positions and
        // sizes.
        QCOMPARE(menu.size(), QSize(800, 600));
        QCOMPARE(menu.windowTitle(), QString("Lexorin"));
        QVERIFY(menu.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(menu.findChild<QWidget*>("Image8")->geometry(), QRect(24, 20, 93, 73));
        QCOMPARE(menu.findChild<QWidget*>("Image2")->geometry(), QRect(64, 408, 108, 23));
        QCOMPARE(menu.findChild<QWidget*>("Image5")->geometry(), QRect(648, 408, 108, 23));
        QCOMPARE(menu.findChild<QLabel*>("Label3")->text(), QString("V7.3"));
        QCOMPARE(menu.findChild<QLabel*>("Label3")->pos(), QPoint(624, 360));
        QCOMPARE(menu.findChild<QLabel*>("Label2")->pos(), QPoint(592, 40));
    }

    // A learning record that cannot be written costs the learner one warning, however many runs it misses.
    void anUnwritableRecordIsToldOnce() {
        MenuFixture fixture({{QStringLiteral("Hi.")}});
        // A directory made at the history file's path makes the record unwritable. Two typing runs
        // then try to save into it.
        QVERIFY(QDir().mkpath(fixture.test.services.historyFile));
        QVERIFY(fixture.showMenu());
        for (int round = 0; round < 2; ++round) {
            auto* typing = fixture.open<TypingScreen>("Image3");
            QVERIFY(typing);
            click(typing, TypingControls::start);
            typeInto(typing, TypingControls::typing, QStringLiteral("Hi."));
            typing->close();
            settle();
        }
        const QStringList warnings = fixture.test.dialogs.shown.filter(QStringLiteral("练习记录无法保存"));
        QCOMPARE(warnings.size(), 1);
        // The single warning carries the text for HistoryTrouble::Unwritable as its reason.
        QVERIFY(warnings.first().contains(troubleText(HistoryTrouble::Unwritable)));
    }
};

QTEST_MAIN(TestMainMenu)
#include "test_main_menu.moc"
