/*
 * Drives the series selection screen, and through it the main menu, over a test folder of lesson
 * files and stored settings. The file named myaway.lsn is the active course. Loading the screen
 * gives it back its library name and enables only the options whose files exist. Confirming
 * renames the chosen file to myaway.lsn and stores its code and counts. Cancelling by button,
 * window close or Escape puts back what was found on entry. Helpers turn the folder and the three
 * settings into strings, so each row can compare them whole.
 */
#include "app/main_menu.h"
#include "library/selection_options.h"
#include "library/series_catalogue.h"
#include "library/series_selection.h"
#include "library/series_selection_screen.h"
#include "support/test_services.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// A file whose content equals its name is listed by name alone, and any other as name=content. So
// myaway.lsn=voa001.lsn shows which series file holds the active name.
QStringList placement(const ProgramFolder& folder) {
    QStringList found;
    for (const QString& name : folder.files()) {
        const QString content = QString::fromUtf8(folder.content(name));
        found << (content == name ? name : name + u'=' + content);
    }
    return found;
}

// What the settings hold, or "-" when nothing was ever stored.
QStringList choiceSettings(const ProgramFolder& folder) {
    QStringList values;
    for (const char* section : {"chooselesson", "lessonnum", "reccnt"})
        values << (folder.settings.getSetting(section, "1").isNull()
                       ? QString("-")
                       : folder.settings.getSetting(section, "1"));
    return values;
}

void storeChoice(ProgramFolder& folder, const QString& chosen) {
    // A null choice leaves chooselesson unstored. The counts 40 and 314 are stored in every case
    // and match no series, so any rewrite of them shows up.
    if (!chosen.isNull())
        folder.settings.saveSetting("chooselesson", "1", chosen);
    folder.settings.saveSetting("lessonnum", "1", "40");
    folder.settings.saveSetting("reccnt", "1", "314");
}

QRadioButton* option(const QWidget& form, int index) {
    // Options are found by object name, Option1_ followed by the option index.
    return form.findChild<QRadioButton*>(QString("Option1_%1").arg(index));
}

int checkedOption(const QWidget& form) {
    for (const SelectionOption& entry : SelectionOptions::all())
        if (option(form, entry.index)->isChecked())
            return entry.index;
    // Gives -1 when no option is checked.
    return -1;
}

QList<int> enabledOptions(const QWidget& form) {
    QList<int> enabled;
    // Walks every index from 0 to 83, the range the option table is checked to fill.
    for (int index = 0; index < 84; ++index)
        if (option(form, index)->isEnabled())
            enabled << index;
    return enabled;
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

void showAndSettle(MainMenu& menu) {
    // The spy is attached before showMenu, so an emission during the call is also caught. The wait
    // gives up after 2 s.
    QSignalSpy done(&menu, &MainMenu::entryStepsDone);
    menu.showMenu();
    QVERIFY(done.wait(2000));
}

// Runs a row of the cancelling table: option 5 is clicked, then the screen is left by `leave`.
template <typename Leave> void leaveWithoutChoosing(Leave leave) {
    // The columns come from whichever cancelling table the calling test reuses.
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    QFETCH(QStringList, placed);
    TestServices test;
    test.folder.putFiles(files);
    storeChoice(test.folder, chosen);
    // Taken before the screen exists, so leaving must restore the settings as they were before
    // loading, not merely as loading left them.
    const QStringList settingsBefore = choiceSettings(test.folder);
    SeriesSelectionScreen form(test.services);
    form.show();
    // Clicking option 5 first shows that a choice clicked but never confirmed is dropped on
    // leaving.
    click(option(form, 5));
    // Attached after the click, so only the emission caused by leaving is counted.
    QSignalSpy returned(&form, &SeriesSelectionScreen::returnToMenu);
    leave(form);
    QCOMPARE(returned.count(), 1);
    QCOMPARE(placement(test.folder), placed);
    QCOMPARE(choiceSettings(test.folder), settingsBefore);
    QVERIFY(!form.isVisible());
}

// The menu tells the learner when no lesson file is active, and only then.
bool lessonFileAvailable(const MainMenu& menu) {
    // isVisibleTo works even while the menu itself is hidden. A hidden notice means a lesson file
    // is active.
    return !menu.findChild<QLabel*>("lessonFileNotice")->isVisibleTo(&menu);
}

} // namespace

class TestSeriesSelectionScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void optionsStandForEveryCatalogueSeriesOnce() {
        const auto options = SelectionOptions::all();
        // 84 options for 85 catalogue entries: the empty-code entry has no option, as
        // forSeries("") below confirms.
        QCOMPARE(options.size(), 84u);
        QSet<int> indexes;
        QSet<QString> codes;
        QSet<QString> names;
        for (const SelectionOption& entry : options) {
            indexes << entry.index;
            codes << entry.code();
            names << entry.nameText();
            QVERIFY2(SeriesCatalogue::findSeries(entry.code()), qPrintable(entry.code()));
        }
        QCOMPARE(indexes.size(), 84);
        QCOMPARE(names.size(), 84);
        QVERIFY(!names.contains(QString()));
        // With 84 distinct indexes, a minimum of 0 and a maximum of 83 mean the indexes fill 0 to
        // 83 with no gaps.
        QCOMPARE(*std::ranges::min_element(indexes), 0);
        QCOMPARE(*std::ranges::max_element(indexes), 83);
        // Every coded catalogue series has an option, and each option's code is in the catalogue,
        // so the two map one to one.
        for (const SeriesEntry& series : SeriesCatalogue::entries())
            QVERIFY2(series.seriesCode.isEmpty() || codes.contains(series.seriesCode),
                     qPrintable(series.seriesCode));
        QCOMPARE(SelectionOptions::defaultOption().index, 15);
        QCOMPARE(SelectionOptions::defaultOption().code(), QString("4001"));
        // forSeries looks an option up by code. Option 5 stands for 90001, and the empty code
        // finds none.
        QCOMPARE(SelectionOptions::forSeries("90001")->index, 5);
        QVERIFY(!SelectionOptions::forSeries(""));
    }

    void controlsStandWhereTheLayoutPutsThem() {
        TestServices test;
        SeriesSelectionScreen form(test.services);
        // The layout test pins the window's fixed size, frameless tool window type, captions,
        // fonts, and the positions of the frames, images and buttons.
        QCOMPARE(form.size(), QSize(800, 600));
        QCOMPARE(form.windowTitle(), QString("请选择课文"));
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form.windowType(), Qt::Tool);
        QCOMPARE(form.findChild<QLabel*>("Label1")->text(), QString("课文选择"));
        QCOMPARE(form.findChild<QLabel*>("Label1")->pos(), QPoint(552, 16));
        QCOMPARE(form.findChild<QLabel*>("Label1")->font().pointSizeF(), 21.75);
        QCOMPARE(form.findChild<QLabel*>("Label2")->pos(), QPoint(72, 24));
        QCOMPARE(form.findChild<QWidget*>("Frame2")->geometry(), QRect(16, 64, 777, 473));
        QCOMPARE(form.findChild<QWidget*>("Frame1")->geometry(), QRect(40, 80, 729, 441));
        QCOMPARE(form.findChild<QWidget*>("Image1")->geometry(), QRect(0, 0, 23, 587));
        QCOMPARE(form.findChild<QWidget*>("Image2")->geometry(), QRect(752, 0, 23, 587));
        QCOMPARE(form.findChild<QWidget*>("Image2")->parentWidget()->objectName(), QString("Frame2"));
        const auto* label3 = form.findChild<QLabel*>("Label3");
        QCOMPARE(label3->parentWidget()->objectName(), QString("Frame1"));
        QCOMPARE(label3->pos(), QPoint(432, 416));
        QCOMPARE(label3->text(), QString("欢迎到软件论坛提交您的需要或问题"));
        const auto* confirm = form.findChild<QPushButton*>("Command1");
        QCOMPARE(confirm->geometry(), QRect(200, 552, 81, 25));
        QCOMPARE(confirm->text(), QString("确定"));
        QCOMPARE(confirm->font().pointSizeF(), 14.25);
        QVERIFY(confirm->font().bold());
        QCOMPARE(form.findChild<QPushButton*>("Command2")->geometry(), QRect(480, 552, 81, 25));
        QCOMPARE(form.findChild<QPushButton*>("Command2")->text(), QString("取消"));

        // Option geometry is relative to its frame. Option 12's tooltip carries its whole name,
        // while option 0 has no tooltip.
        QCOMPARE(option(form, 5)->geometry(), QRect(8, 8, 153, 25));
        QCOMPARE(option(form, 5)->text(), QString("英语九百句第一辑"));
        QCOMPARE(option(form, 12)->toolTip(), QString("英语九百句第二辑"));
        QCOMPARE(option(form, 0)->text(), QString("VOA英语第一辑"));
        QCOMPARE(option(form, 0)->toolTip(), QString());
        QCOMPARE(option(form, 14)->geometry(), QRect(304, 392, 145, 25));
        QCOMPARE(option(form, 39)->geometry(), QRect(680, 232, 65, 25));
        QCOMPARE(option(form, 39)->parentWidget()->objectName(), QString("Frame1"));
        QCOMPARE(option(form, 39)->font().pointSizeF(), 9.0);
        // Option 39 is drawn in cyan (0, 255, 255) in the active palette.
        QCOMPARE(option(form, 39)->palette().color(QPalette::Active, QPalette::WindowText),
                 QColor(0, 255, 255));
    }

    // Loading judges availability first, then gives the active file its library name back.
    void loading_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("enabled");
        // clang-format off
        QTest::newRow("nothing stored, active file present") << QStringList{"myaway.lsn=newcon01.lsn", "voa001.lsn"} << QString() << QStringList{"newcon01.lsn", "voa001.lsn"} << 15 << QList<int>{0, 15};
        // Stored 1001 keeps option 0 checked once voa001.lsn is back. voa003.lsn enables option 7,
        // and the missing voa002.lsn leaves its option greyed.
        QTest::newRow("1001 stored, voa002.lsn missing") << QStringList{"myaway.lsn=voa001.lsn", "newcon01.lsn", "voa003.lsn"} << QString("1001") << QStringList{"newcon01.lsn", "voa001.lsn", "voa003.lsn"} << 0 << QList<int>{0, 7, 15};
        // 7777 has no option, so nothing is renamed and the default is checked. bbc001's file
        // stays under the active name, so no option is enabled for it.
        QTest::newRow("code without an option") << QStringList{"90001.lsn", "myaway.lsn=bbc001.lsn", "newcon01.lsn"} << QString("7777") << QStringList{"90001.lsn", "myaway.lsn=bbc001.lsn", "newcon01.lsn"} << 15 << QList<int>{5, 15};
        // With no active file, the default 15 is checked even though 1001's file is present.
        QTest::newRow("active file missing") << QStringList{"newcon01.lsn", "voa001.lsn"} << QString("1001") << QStringList{"newcon01.lsn", "voa001.lsn"} << 15 << QList<int>{0, 15};
        QTest::newRow("demo course") << QStringList{"90001.lsn", "myaway.lsn=newcon01.lsn"} << QString("4001") << QStringList{"90001.lsn", "newcon01.lsn"} << 15 << QList<int>{5, 15};
        // With no files at all, the stored series' option 3 and the default 15 are still expected
        // to be enabled.
        QTest::newRow("no lesson file at all") << QStringList{} << QString("2003") << QStringList{} << 15 << QList<int>{3, 15};
        // clang-format on
    }
    void loading() {
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QFETCH(QStringList, placed);
        QFETCH(int, selected);
        QFETCH(QList<int>, enabled);
        TestServices test;
        test.folder.putFiles(files);
        storeChoice(test.folder, chosen);
        SeriesSelectionScreen form(test.services);
        QCOMPARE(placement(test.folder), placed);
        QCOMPARE(checkedOption(form), selected);
        QCOMPARE(enabledOptions(form), enabled);
        // Loading leaves chooselesson as it was stored, or unstored.
        QCOMPARE(choiceSettings(test.folder).first(), chosen.isNull() ? QString("-") : chosen);
    }

    void onlyEnabledOptionsCanBeChosen() {
        TestServices test;
        test.folder.putFiles({"90001.lsn", "newcon01.lsn"});
        SeriesSelectionScreen form(test.services);
        form.show();
        click(option(form, 0));
        // Option 0 is greyed here, so clicking it keeps the default checked.
        QCOMPARE(checkedOption(form), 15);
        click(option(form, 5));
        QCOMPARE(checkedOption(form), 5);
        click(option(form, 15));
        QCOMPARE(checkedOption(form), 15);
    }

    void aGreyedOptionSaysHowToFillIt() {
        TestServices test;
        test.folder.putFiles({"90001.lsn"});
        SeriesSelectionScreen form(test.services);
        form.show();
        click(option(form, 5));
        // Clicking an option that has a file shows no dialog.
        QCOMPARE(test.dialogs.shown, QStringList{});
        // 第二辑 of 英语九百句, whose file is missing.
        QVERIFY(!option(form, 12)->isEnabled());
        click(option(form, 12));
        // The notice names the series and points to 导入课程 as the way to fill its place.
        QCOMPARE(test.dialogs.shown,
                 QStringList{
                     "notice|课文选择|“英语九百句第二辑”还没有课文文件，所以不能选。\n\n点下面的“导入课程”，"
                     "用自己的录音（连同同名的 LRC、SRT 或 VTT 时间文件）或一篇英文文本做一个课程，放在"
                     "“英语九百句第二辑”的位置，就可以选它了。"});
        // The greyed click leaves the earlier choice, option 5, checked.
        QCOMPARE(checkedOption(form), 5);
    }

    void everyControlIsNamedWithItsRole() {
        TestServices test;
        SeriesSelectionScreen form(test.services);
        // Each row gives a control's object name, its accessible role and its accessible name. The
        // two labels must report themselves as links.
        const QList<std::tuple<QString, QAccessible::Role, QString>> controls{
            {"Command1", QAccessible::Button, "确定"},
            {"Command2", QAccessible::Button, "取消"},
            {"importButton", QAccessible::Button, "导入课程"},
            {"Label2", QAccessible::Link, "点击此处去软件主页，下载更多课文"},
            {"Label3", QAccessible::Link, "欢迎到软件论坛提交您的需要或问题"},
            {"Label1", QAccessible::StaticText, "课文选择"}};
        for (const auto& [name, role, caption] : controls) {
            QAccessibleInterface* control =
                QAccessible::queryAccessibleInterface(form.findChild<QWidget*>(name));
            QVERIFY2(control, qPrintable(name));
            QVERIFY2(control->role() == role, qPrintable(name));
            QCOMPARE(control->text(QAccessible::Name), caption);
        }
        // Named by the series' whole name, which the caption often gives only a piece of ("下", "第二辑").
        for (const SelectionOption& entry : SelectionOptions::all()) {
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(option(form, entry.index));
            QCOMPARE(control->role(), QAccessible::RadioButton);
            QCOMPARE(control->text(QAccessible::Name), entry.nameText());
            // The description tells whether the option has a lesson file, which follows its
            // enabled state.
            QCOMPARE(control->text(QAccessible::Description),
                     option(form, entry.index)->isEnabled() ? QString("有课文") : QString("没有课文文件"));
        }
    }

    // A screen reader presses a greyed option as the mouse would: it hears why, and nothing is chosen.
    void aGreyedOptionPressedByAScreenReaderExplainsItself() {
        TestServices test;
        test.folder.putFiles({"90001.lsn"});
        SeriesSelectionScreen form(test.services);
        QVERIFY(!option(form, 12)->isEnabled());
        QAccessibleInterface* greyed = QAccessible::queryAccessibleInterface(option(form, 12));
        // The greyed option must still offer a press action, which shows the notice instead of
        // checking the option.
        QVERIFY(greyed->actionInterface());
        QVERIFY(greyed->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        greyed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(test.dialogs.shown.size(), 1);
        QVERIFY(test.dialogs.shown.first().contains("“英语九百句第二辑”还没有课文文件"));
        QVERIFY(!option(form, 12)->isChecked());
        // An option with a file is chosen by the same press.
        QAccessibleInterface* present = QAccessible::queryAccessibleInterface(option(form, 5));
        QVERIFY(present->state().checkable);
        QVERIFY(!present->state().checked);
        present->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(option(form, 5)->isChecked());
        QVERIFY(present->state().checked);
        // Pressing a present option adds no second dialog.
        QCOMPARE(test.dialogs.shown.size(), 1);
    }

    // The option to confirm is -1 when the one selected on loading is kept.
    void confirming_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QStringList>("settings");
        // clang-format off
        QTest::newRow("nothing stored, default kept") << QStringList{"myaway.lsn=newcon01.lsn"} << QString() << -1 << QStringList{"myaway.lsn=newcon01.lsn"} << QStringList{"4001", "6", "66"};
        // Confirming the same series again returns voa001.lsn to the active name and stores 324
        // and 5290.
        QTest::newRow("same option again") << QStringList{"myaway.lsn=voa001.lsn", "newcon01.lsn"} << QString("1001") << -1 << QStringList{"myaway.lsn=voa001.lsn", "newcon01.lsn"} << QStringList{"1001", "324", "5290"};
        // Option 5 moves 90001.lsn to the active name, and newcon01.lsn stays under its library
        // name.
        QTest::newRow("another series") << QStringList{"90001.lsn", "myaway.lsn=newcon01.lsn"} << QString("4001") << 5 << QStringList{"myaway.lsn=90001.lsn", "newcon01.lsn"} << QStringList{"90001", "1", "15"};
        // Option 15's file is missing: loading put voa001.lsn back and confirming activates
        // nothing, so the settings keep 1001, 40 and 314.
        QTest::newRow("default option with its file missing") << QStringList{"myaway.lsn=voa001.lsn"} << QString("1001") << 15 << QStringList{"voa001.lsn"} << QStringList{"1001", "40", "314"};
        // voa001.lsn is missing, so option 0 is greyed. Nothing is renamed and the settings keep
        // 1001, 40 and 314.
        QTest::newRow("chosen series with its file missing") << QStringList{"newcon01.lsn"} << QString("1001") << 0 << QStringList{"newcon01.lsn"} << QStringList{"1001", "40", "314"};
        // clang-format on
    }
    void confirming() {
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QFETCH(int, choice);
        QFETCH(QStringList, placed);
        QFETCH(QStringList, settings);
        TestServices test;
        test.folder.putFiles(files);
        storeChoice(test.folder, chosen);
        SeriesSelectionScreen form(test.services);
        form.show();
        if (choice >= 0)
            click(option(form, choice));
        // What the menu finds when it is asked back: every rename and write already done.
        QStringList placedOnReturn, settingsOnReturn;
        // Connected after showing, so only the emission from the confirm click is recorded.
        connect(&form, &SeriesSelectionScreen::returnToMenu, this, [&] {
            placedOnReturn = placement(test.folder);
            settingsOnReturn = choiceSettings(test.folder);
        });
        click(form.findChild<QPushButton*>("Command1"));
        QCOMPARE(placedOnReturn, placed);
        QCOMPARE(settingsOnReturn, settings);
        QVERIFY(!form.isVisible());
    }

    // The code is saved before the file takes the active name, so that the settings never name another
    // series than the active file holds; the counts follow.
    void confirmedChoiceIsWrittenCodeFirst() {
        ProgramFolder folder;
        folder.putFiles({"myaway.lsn=newcon01.lsn", "voa001.lsn"});
        folder.settings.saveSetting("chooselesson", "1", "4001");
        QStringList steps;
        // The third argument receives one line per rename and per save, which records their order.
        SeriesSelection selection(folder.path(), folder.settings,
                                  [&](const QString& step) { steps << step; });
        // This puts newcon01.lsn back under its library name, as loading the screen does. It is
        // the first recorded step.
        selection.returnActiveSeries();
        QVERIFY(selection.confirm(*SelectionOptions::forSeries("1001")));
        QCOMPARE(steps,
                 (QStringList{"rename myaway.lsn newcon01.lsn", "save chooselesson 1001",
                              "rename voa001.lsn myaway.lsn", "save lessonnum 324", "save reccnt 5290"}));
    }

    void cancelling_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("placed");
        // clang-format off
        QTest::newRow("after loading returned the active file") << QStringList{"90001.lsn", "myaway.lsn=voa001.lsn", "newcon01.lsn"} << QString("1001") << QStringList{"90001.lsn", "myaway.lsn=voa001.lsn", "newcon01.lsn"};
        // No active file was found on loading. Cancelling still places the stored series' file,
        // voa001.lsn, under the active name.
        QTest::newRow("after loading found no active file") << QStringList{"90001.lsn", "newcon01.lsn", "voa001.lsn"} << QString("1001") << QStringList{"90001.lsn", "myaway.lsn=voa001.lsn", "newcon01.lsn"};
        // With nothing stored, cancelling activates the default's file, newcon01.lsn.
        QTest::newRow("nothing stored") << QStringList{"90001.lsn", "newcon01.lsn"} << QString() << QStringList{"90001.lsn", "myaway.lsn=newcon01.lsn"};
        // An unknown code leaves the active file untouched from loading to cancelling.
        QTest::newRow("code without an option") << QStringList{"myaway.lsn=bbc001.lsn", "newcon01.lsn"} << QString("7777") << QStringList{"myaway.lsn=bbc001.lsn", "newcon01.lsn"};
        // clang-format on
    }
    void cancelling() {
        leaveWithoutChoosing(
            [](SeriesSelectionScreen& form) { click(form.findChild<QPushButton*>("Command2")); });
    }

    // The window's close button and Alt+F4 cancel, whatever option was clicked.
    void closingByTheWindowSystemCancels_data() { cancelling_data(); }
    void closingByTheWindowSystemCancels() {
        // close() takes the same path as the window's close button, ending in the same single
        // returnToMenu.
        leaveWithoutChoosing([](SeriesSelectionScreen& form) { form.close(); });
    }

    // Escape cancels as 取消 does, wherever the keyboard is in the screen.
    void escapeCancels_data() { cancelling_data(); }
    void escapeCancels() {
        leaveWithoutChoosing([](SeriesSelectionScreen& form) {
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // The key goes to the focused child when there is one, so Escape must cancel from any
            // control.
            QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, Qt::Key_Escape);
        });
    }

    // Renames that cannot be done leave every file in place; the menu's entry steps then keep one series
    // active, or tell the learner that no lesson file is available.
    void failedRenamesLeaveFilesInPlace_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("confirmed");
        QTest::addColumn<QStringList>("placedByMenu");
        QTest::addColumn<QString>("chosenByMenu");
        // clang-format off
        QTest::newRow("cancel rename of a missing file") << QStringList{"newcon01.lsn"} << QString("1001") << -1 << QStringList{"myaway.lsn=newcon01.lsn"} << QString("4001");
        // Neither 1001's file nor the default's exists. The menu leaves 90001.lsn alone, keeps
        // 1001 and shows the notice.
        QTest::newRow("cancel rename with no lesson file left") << QStringList{"90001.lsn"} << QString("1001") << -1 << QStringList{"90001.lsn"} << QString("1001");
        // A stray voa001.lsn blocks loading from returning the active file, so all three files
        // stay as they are, whether the choice is cancelled or confirmed.
        QTest::newRow("loading onto a taken library name, cancelled") << QStringList{"myaway.lsn=voa001.lsn", "newcon01.lsn", "voa001.lsn=stray copy"} << QString("1001") << -1 << QStringList{"myaway.lsn=voa001.lsn", "newcon01.lsn", "voa001.lsn=stray copy"} << QString("1001");
        QTest::newRow("loading onto a taken library name, confirmed") << QStringList{"myaway.lsn=voa001.lsn", "newcon01.lsn", "voa001.lsn=stray copy"} << QString("1001") << 15 << QStringList{"myaway.lsn=voa001.lsn", "newcon01.lsn", "voa001.lsn=stray copy"} << QString("1001");
        // The active name is held by bbc001's file under an unknown code, so confirming option 5
        // cannot move 90001.lsn there.
        QTest::newRow("confirming while the active name is taken") << QStringList{"90001.lsn", "myaway.lsn=bbc001.lsn", "newcon01.lsn"} << QString("7777") << 5 << QStringList{"90001.lsn", "myaway.lsn=bbc001.lsn", "newcon01.lsn"} << QString("7777");
        // clang-format on
    }
    void failedRenamesLeaveFilesInPlace() {
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QFETCH(int, confirmed);
        QFETCH(QStringList, placedByMenu);
        QFETCH(QString, chosenByMenu);
        TestServices test;
        test.folder.putFiles(files);
        storeChoice(test.folder, chosen);
        {
            SeriesSelectionScreen form(test.services);
            form.show();
            const QStringList placedOnLoad = placement(test.folder);
            if (confirmed >= 0) {
                click(option(form, confirmed));
                click(form.findChild<QPushButton*>("Command1"));
            } else {
                click(form.findChild<QPushButton*>("Command2"));
            }
            QCOMPARE(placement(test.folder), placedOnLoad);
            // Failed renames write no setting, so the stored code and the counts 40 and 314 stay.
            QCOMPARE(choiceSettings(test.folder), (QStringList{chosen, "40", "314"}));
        }
        MainMenu menu(test.services);
        showAndSettle(menu);
        QCOMPARE(placement(test.folder), placedByMenu);
        QCOMPARE(choiceSettings(test.folder).first(), chosenByMenu);
        // The notice shows exactly when no file holds the active name.
        QCOMPARE(lessonFileAvailable(menu), placedByMenu.join(' ').contains("myaway.lsn"));
    }

    void linksOpenTheirPagesAndKeepTheScreen_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QUrl>("page");
        // clang-format off
        QTest::newRow("homepage") << "Label2" << QUrl(LEXORIN_HOMEPAGE_URL);
        QTest::newRow("forum") << "Label3" << QUrl(LEXORIN_FORUM_URL);
        // clang-format on
    }
    void linksOpenTheirPagesAndKeepTheScreen() {
        QFETCH(QString, label);
        QFETCH(QUrl, page);
        TestServices test;
        test.folder.putFiles({"myaway.lsn=newcon01.lsn"});
        SeriesSelectionScreen form(test.services);
        form.show();
        QSignalSpy returned(&form, &SeriesSelectionScreen::returnToMenu);
        auto* link = form.findChild<QLabel*>(label);
        // Each link label shows the bitmap cursor.
        QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);
        click(link);
        // The click opens only that page through the test's web page service. The screen stays
        // open and does not return to the menu.
        QCOMPARE(test.webPages.opened, QList<QUrl>{page});
        QVERIFY(form.isVisible());
        QCOMPARE(returned.count(), 0);
        // Loading had already returned the active file, and the link click renames nothing more.
        QCOMPARE(placement(test.folder), QStringList{"newcon01.lsn"});
    }

    void menuToSelectionAndBack() {
        TestServices test;
        test.folder.putFiles({"90001.lsn", "newcon01.lsn"});
        MainMenu menu(test.services);
        showAndSettle(menu);
        // With nothing stored, the menu's entry steps activate newcon01.lsn.
        QCOMPARE(placement(test.folder), (QStringList{"90001.lsn", "myaway.lsn=newcon01.lsn"}));

        // Pressing Image2 opens the selection screen as a child of the menu. The menu stays
        // visible, and loading returns the active file to its library name.
        QTest::mousePress(menu.findChild<QWidget*>("Image2"), Qt::LeftButton, {}, QPoint(5, 5));
        auto* form = menu.findChild<SeriesSelectionScreen*>();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(menu.isVisible());
        QCOMPARE(placement(test.folder), (QStringList{"90001.lsn", "newcon01.lsn"}));

        click(option(*form, 5));
        QSignalSpy entered(&menu, &MainMenu::entryStepsDone);
        click(form->findChild<QPushButton*>("Command1"));
        // Confirming runs the menu's entry steps again, and the test waits up to 2 s for them to
        // finish.
        QVERIFY(entered.wait(2000));
        QCOMPARE(placement(test.folder), (QStringList{"myaway.lsn=90001.lsn", "newcon01.lsn"}));
        QCOMPARE(choiceSettings(test.folder), (QStringList{"90001", "1", "15"}));
        // The screen is removed some time after returning, so its absence is polled.
        QTRY_VERIFY(!menu.findChild<SeriesSelectionScreen*>());
        QVERIFY(menu.isVisible());
    }
};

QTEST_MAIN(TestSeriesSelectionScreen)
#include "test_series_selection_screen.moc"
