#include "app/main_menu.h"
#include "history/history_store.h"
#include "history/record_window.h"
#include "library/course_import_window.h"
#include "library/series_selection_screen.h"
#include "practice/dictation_screen.h"
#include "practice/follow_reading_screen.h"
#include "practice/typing_screen.h"
#include "review/review_grades.h"
#include "review/review_screen.h"
#include "review/review_tables.h"
#include "support/menu_fixture.h"
#include "support/practice_fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QSet>

// Every screen as a screen reader finds it, over Qt's accessibility interface (which Qt's AT-SPI bridge
// hands on): each control has a Chinese name a learner would say, and no two controls of a window share one.

namespace {

struct FoundControl {
    QString objectName;
    QString name;
};

// What a screen reader stops at: what can be pressed, typed in, set or read as a value. Captions are read by
// their text; a list's or a table's items by their own.
bool isControl(QAccessibleInterface* found) {
    static const QSet<QAccessible::Role> controlRoles{
        QAccessible::Button,       QAccessible::RadioButton, QAccessible::CheckBox,    QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::Slider,      QAccessible::ProgressBar, QAccessible::List,
        QAccessible::Table,        QAccessible::PageTabList, QAccessible::Link,        QAccessible::SpinBox};
    if (controlRoles.contains(found->role()) || found->state().focusable)
        return true;
    // A value the screen fills is named by what it is.
    const auto* widget = qobject_cast<QWidget*>(found->object());
    return widget && !widget->accessibleName().isEmpty();
}

void gatherControls(QAccessibleInterface* parent, QList<FoundControl>& found) {
    for (int index = 0; index < parent->childCount(); ++index) {
        QAccessibleInterface* child = parent->child(index);
        if (!child || child->state().invisible)
            continue;
        if (isControl(child))
            found << FoundControl{child->object() ? child->object()->objectName() : QString(),
                                  child->text(QAccessible::Name)};
        if (child->role() != QAccessible::List && child->role() != QAccessible::Table)
            gatherControls(child, found);
    }
}

// Fails on a window without its name, and on a control without a name or with another's.
void checkNames(QWidget* window, const QString& windowName) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    QVERIFY(root);
    QCOMPARE(root->text(QAccessible::Name), windowName);
    QList<FoundControl> controls;
    gatherControls(root, controls);
    QVERIFY(!controls.isEmpty());
    QHash<QString, QString> seen;
    for (const FoundControl& control : controls) {
        QVERIFY2(!control.name.trimmed().isEmpty(), qPrintable(windowName + ": " + control.objectName));
        QVERIFY2(!seen.contains(control.name), qPrintable(QStringLiteral("%1: %2 and %3 are both named %4")
                                                              .arg(windowName, seen.value(control.name),
                                                                   control.objectName, control.name)));
        seen.insert(control.name, control.objectName);
    }
}

QString nameOf(QWidget* window, const char* objectName) {
    return QAccessible::queryAccessibleInterface(control(window, objectName))->text(QAccessible::Name);
}

// The names of the program's windows a screen reader finds.
QStringList windowsFound() {
    QStringList names;
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    for (int index = 0; index < application->childCount(); ++index)
        names << application->child(index)->text(QAccessible::Name);
    return names;
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theMenuTheSelectionAndItsWindows() {
        MenuFixture road(numberedLessons({2}));
        QVERIFY(road.showMenu());
        checkNames(&road.menu, "主菜单");
        auto* selection = new SeriesSelectionScreen(road.test.services, &road.menu);
        selection->setAttribute(Qt::WA_DeleteOnClose);
        selection->show();
        checkNames(selection, "课文选择");
        CourseImportWindow* import = selection->openImportWindow();
        checkNames(import, "导入课程");
        // The series box is named by its caption, and read with the place it shows.
        QAccessibleInterface* slotBox = QAccessible::queryAccessibleInterface(control(import, "slotBox"));
        QCOMPARE(slotBox->role(), QAccessible::ComboBox);
        QCOMPARE(slotBox->text(QAccessible::Name), QString("课程位置"));
        QCOMPARE(slotBox->text(QAccessible::Value), control<QComboBox>(import, "slotBox")->currentText());
        QVERIFY(!slotBox->text(QAccessible::Value).isEmpty());
        import->close();
        selection->close();
        RecordWindow record(road.test.services.historyFile, &road.menu, road.test.clock.today());
        record.show();
        checkNames(&record, "学习记录");
    }

    void thePracticeScreens() {
        const QList<QStringList> lessons = numberedLessons({2});
        PracticeFixture<TypingScreen> typing(lessons);
        TypingScreen* typingForm = typing.open();
        click(typingForm, TypingControls::start);
        typing.test.timers.advance(5000);
        checkNames(typingForm, "打字练习");
        QCOMPARE(nameOf(typingForm, TypingControls::lessonBox), QString("课号"));
        QCOMPARE(nameOf(typingForm, TypingControls::speed), QString("当前速度"));
        QCOMPARE(nameOf(typingForm, TypingControls::typing), QString("打字框"));

        PracticeFixture<DictationScreen> dictation(lessons);
        DictationScreen* dictationForm = dictation.open();
        click(dictationForm, DictationControls::start);
        checkNames(dictationForm, "听力练习");
        QCOMPARE(nameOf(dictationForm, DictationControls::pauseSlider), QString("读句间隔"));

        PracticeFixture<FollowReadingScreen> followReading(lessons);
        FollowReadingScreen* followForm = followReading.open();
        click(followForm, FollowReadingControls::start);
        checkNames(followForm, "口语练习");
        QCOMPARE(nameOf(followForm, FollowReadingControls::readTimes), QString("朗读遍数"));
        QCOMPARE(nameOf(followForm, FollowReadingControls::followTimes), QString("跟读遍数"));
    }

    // 复习 with an item in hand, every control shown.
    void theReviewScreen() {
        TestServices test;
        writeActiveLessonFile(test.folder, numberedLessons({2}));
        {
            HistoryStore store(test.services.historyFile);
            QVERIFY(ReviewTables::addOutcomes(store.connection(), 0, "4001", 1,
                                              {{1, "Lesson 1 sentence 1.", listeningSkill,
                                                test.clock.now().addDays(-2).toUTC(), 1, "missed Lesson"}}));
        }
        ReviewScreen review(test.services);
        review.show();
        settle();
        click(&review, ReviewControls::next);
        checkNames(&review, "复习");
        QCOMPARE(nameOf(&review, ReviewControls::box), QString("复习框"));
        QCOMPARE(nameOf(&review, ReviewControls::retire), QString("不再复习"));
    }

    // A value is read with what it shows.
    void aValueTellsWhatItShows() {
        PracticeFixture<TypingScreen> typing(QList<QStringList>{{QString(80, u'a')}});
        TypingScreen* form = typing.open();
        click(form, TypingControls::start);
        typeInto(form, TypingControls::typing, QString(23, u'a'));
        typing.test.timers.advance(5000);
        QAccessibleInterface* speed =
            QAccessible::queryAccessibleInterface(control(form, TypingControls::speed));
        QCOMPARE(speed->text(QAccessible::Name), QString("当前速度"));
        QCOMPARE(speed->text(QAccessible::Description), QString("276"));
    }

    // The menu hidden behind a practice screen is not found; back on the menu, it is again.
    void hiddenWindowsAreNotFound() {
        MenuFixture road(numberedLessons({2}));
        QVERIFY(road.showMenu());
        QCOMPARE(windowsFound(), QStringList{"主菜单"});
        auto* typing = road.open<TypingScreen>("Image3");
        QVERIFY(typing);
        QCOMPARE(windowsFound(), QStringList{"打字练习"});
        click(typing, TypingControls::back);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(road.entrySteps.wait(2000));
        QCOMPARE(windowsFound(), QStringList{"主菜单"});
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
