#include "record_window.h"

#include "content/near_miss_tip.h"
#include "history_export.h"
#include "platform/qt_dialog_translation.h"
#include "record_charts.h"
#include "record_reading.h"
#include "review/review_grades.h"
#include "review/review_store.h"
#include "ui/controls.h"
#include "ui/picture_button.h"
#include "ui/screen_window.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <array>

namespace {

QString askWithDialog(QWidget* parent, const QString& suggestedName) {
    useChineseQtDialogs();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("导出易错词"),
                                        QDir(folder).filePath(suggestedName),
                                        QStringLiteral("CSV 表格 (*.csv)"));
}

QLabel* addPanelLabel(QWidget* parent, const QString& name, QPoint place, const QString& text, double points,
                      const QColor& colour) {
    return addLabel(parent, name, place, text, kaiFont(points, true), colour);
}

// Tabs whose captions look like the panels' titles, over pages of the panels' colour.
QTabWidget* addTabs(QWidget* parent, const QString& name, const QRect& place, const QString& accessibleName) {
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(name);
    tabs->setAccessibleName(accessibleName);
    tabs->setGeometry(place);
    tabs->tabBar()->setDrawBase(false);
    tabs->setFont(kaiFont(11, true));
    tabs->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border: none; top: 0px; }"
                       "QTabBar::tab { background: #002a2e; color: #00a0a0; padding: 2px 10px;"
                       " border-top-left-radius: 6px; border-top-right-radius: 6px; }"
                       "QTabBar::tab:selected { background: #00383c; color: #00ffff; }"));
    return tabs;
}

// A page's widget, named for tests and, by its caption, for screen readers.
QWidget* addPage(QTabWidget* tabs, QWidget* page, const QString& name, const QString& caption) {
    page->setObjectName(name);
    page->setAccessibleName(caption);
    tabs->addTab(page, caption);
    return page;
}

// The rows most often met first, as many as anyone scrolls through: a long record's thousands of rows would
// cost the window its speed. 导出 saves them all. Each row's last cell is its tooltip.
QTableWidget* makeTable(const QStringList& headers, const QList<QStringList>& cells) {
    constexpr qsizetype shownRows = 500;
    const int rows = int(std::min(cells.size(), shownRows));
    const int columns = int(headers.size());
    auto* table = new QTableWidget(rows, columns);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setFont(songFont(9));
    table->setStyleSheet(QStringLiteral("QTableWidget { background: #00383c; color: #e0ffff;"
                                        " gridline-color: #006064; border: none; }"
                                        "QHeaderView::section { background: #004040; color: #00ffff;"
                                        " border: none; }"
                                        "QScrollBar { background: #002a2e; width: 10px; height: 10px; }"
                                        "QScrollBar::handle { background: #008080; border-radius: 4px;"
                                        " min-height: 20px; min-width: 20px; }"
                                        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                                        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* item = new QTableWidgetItem(cells[row].at(column));
            item->setToolTip(cells[row].last());
            table->setItem(row, column, item);
        }
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QTableWidget* makeWordTable(const QList<MissedWord>& words) {
    QList<QStringList> cells;
    for (const MissedWord& word : words)
        cells << QStringList{word.word, QString::number(word.count), word.sentence};
    return makeTable({QStringLiteral("单词"), QStringLiteral("次数"), QStringLiteral("句子")}, cells);
}

// Each kind by what the learner is told of it, the rule itself when there is no tip.
QTableWidget* makeNearMissTable(const QList<NearMissKind>& kinds) {
    QList<QStringList> cells;
    for (const NearMissKind& kind : kinds) {
        const QString tip = nearMissTip(kind.rule);
        cells << QStringList{tip.isEmpty() ? kind.rule : tip, QString::number(kind.count), kind.word};
    }
    return makeTable({QStringLiteral("读音"), QStringLiteral("次数"), QStringLiteral("最近的词")}, cells);
}

// Each list of words the 导出 button saves, with the file name it suggests.
const std::array<QString, 2> wordListCaptions{QStringLiteral("易错词"), QStringLiteral("口语中常漏的词")};

} // namespace

RecordWindow::RecordWindow(const QString& historyFile, QWidget* parent, QDate today,
                           FileNameAsker askFileName, StoreStepHook readingStep,
                           std::function<CourseNames()> readCourseNames)
    : QWidget(parent), historyFile(historyFile), today(today),
      askFileName(askFileName ? std::move(askFileName) : &askWithDialog) {
    setObjectName(QStringLiteral("recordWindow"));
    setupScreenWindow(this, QStringLiteral("学习记录"), QColor(0, 36, 40));
    // Like the selection screen: no task-bar button, and in front of the menu it belongs to.
    setWindowFlag(Qt::Tool);
    addPanelLabel(this, QStringLiteral("title"), QPoint(16, 8), QStringLiteral("学习记录"), 21.75,
                  ScreenColours::cyan);
    auto* close =
        addPictureButton(this, QStringLiteral("closeButton"), QRect(700, 10, 84, 28), QStringLiteral("关闭"));
    connect(close, &PictureButton::clicked, this, &QWidget::close);
    // Esc closes the record, as it closes a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    readingNotice = addLabel(this, QStringLiteral("readingNotice"), QPoint(0, 0), QStringLiteral("正在读取…"),
                             kaiFont(12, true), ScreenColours::cyan);
    readingNotice->setGeometry(16, 48, 768, 528);
    readingNotice->setAlignment(Qt::AlignCenter);
    // Closing the window ends the reading with it: RecordReading cancels and waits as it goes.
    reading = new RecordReading(historyFile, this, std::move(readingStep), std::move(readCourseNames));
    connect(reading, &RecordReading::read, this, &RecordWindow::showFigures);
}

void RecordWindow::showFigures(const RecordFigures& figures) {
    delete readingNotice;
    readingNotice = nullptr;
    wordLists = {figures.missedWords, figures.spokenMissedWords};
    buildSummary(figures);
    buildMissedWords(figures.nearMissKinds);
    showTrouble(figures.trouble);
    // Made after the window was shown, so shown here, but for those hidden on purpose.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    reading->deleteLater();
    reading = nullptr;
    Q_EMIT figuresShown();
}

void RecordWindow::buildSummary(const RecordFigures& figures) {
    const QMap<QDate, int>& minutes = figures.minutesPerDay;
    auto* calendar = new PracticeCalendar(minutes, today, this);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setAccessibleName(QStringLiteral("每日练习时间"));
    calendar->setGeometry(16, 48, 676, 130);

    const QList<QDate> practised = minutes.keys();
    const QSet<QDate> days(practised.cbegin(), practised.cend());
    int total = 0;
    for (int day : minutes)
        total += day;
    addPanelLabel(this, QStringLiteral("streakLabel"), QPoint(702, 54), QStringLiteral("连续练习"), 12,
                  ScreenColours::cyan);
    addPanelLabel(this, QStringLiteral("streak"), QPoint(702, 76),
                  QStringLiteral("%1 天").arg(currentStreak(days, today)), 21.75, QColor(255, 214, 102));
    addLabel(this, QStringLiteral("summary"), QPoint(702, 116),
             QStringLiteral("最长 %1 天\n共 %2 次练习\n共 %3 分钟")
                 .arg(longestStreak(days))
                 .arg(figures.runs)
                 .arg(total),
             songFont(9), QColor(170, 220, 220));

    auto* typing = new TypingChart(figures.typing, this);
    typing->setObjectName(QStringLiteral("typingChart"));
    typing->setAccessibleName(QStringLiteral("打字速度与正确率"));
    typing->setGeometry(16, 186, 380, 190);
    QTabWidget* scores =
        addTabs(this, QStringLiteral("scoreTabs"), QRect(404, 186, 380, 190), QStringLiteral("每课成绩"));
    addPage(scores,
            new LessonScoreChart(figures.dictation, QStringLiteral("还没有做完一课听写，做完才有成绩")),
            QStringLiteral("dictationChart"), QStringLiteral("听写成绩（每课）"));
    addPage(scores,
            new LessonScoreChart(figures.followReading, QStringLiteral("还没有跟读成绩：跟读时录到声音才有")),
            QStringLiteral("followReadingChart"), QStringLiteral("跟读成绩（每课）"));
    auto* review = new ReviewChart(figures.review, today);
    review->setAccessibleDescription(review->summary());
    addPage(scores, review, QStringLiteral("reviewChart"), QStringLiteral("复习"));
    // A learner who only follows along sees follow-reading's scores first.
    scores->setCurrentIndex(figures.dictation.lessons.isEmpty() && !figures.followReading.lessons.isEmpty());
    auto* keyboard = new KeyErrorKeyboard(figures.keyErrorRates, this);
    keyboard->setObjectName(QStringLiteral("keyboard"));
    keyboard->setAccessibleName(QStringLiteral("按键错误率"));
    keyboard->setGeometry(16, 384, 456, 208);
}

// Over the window's top, between the title and 关闭: what the learner sees is not the whole record, or it no
// longer grows.
void RecordWindow::showTrouble(HistoryTrouble trouble) {
    if (trouble == HistoryTrouble::None)
        return;
    QLabel* notice = addLabel(this, QStringLiteral("historyTrouble"), QPoint(152, 14), troubleText(trouble),
                              songFont(9, true), QColor(255, 224, 130));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setFixedWidth(538);
}

// Dictation's missed words, the words follow-reading did not hear and the sounds it heard as near-misses,
// each on a tab of its own; 导出 saves the word list shown.
void RecordWindow::buildMissedWords(const QList<NearMissKind>& nearMissKinds) {
    wordTabs = addTabs(this, QStringLiteral("wordTabs"), QRect(480, 384, 304, 192), QStringLiteral("易错词"));
    addPage(wordTabs, makeWordTable(wordLists[0]), QStringLiteral("wordTable"), wordListCaptions[0]);
    addPage(wordTabs, makeWordTable(wordLists[1]), QStringLiteral("spokenWordTable"), wordListCaptions[1]);
    addPage(wordTabs, makeNearMissTable(nearMissKinds), QStringLiteral("nearMissTable"),
            QStringLiteral("读音"));
    wordTabs->setCurrentIndex(wordLists[0].isEmpty() && !wordLists[1].isEmpty());
    auto* exportButton = addPictureButton(this, QStringLiteral("exportButton"), QRect(724, 384, 60, 22),
                                          QStringLiteral("导出"));
    connect(exportButton, &PictureButton::clicked, this, &RecordWindow::exportMissedWords);
    // Below the table, clear of its tabs.
    auto* reviewButton = addPictureButton(this, QStringLiteral("addToReviewButton"), QRect(712, 576, 72, 20),
                                          QStringLiteral("加入复习"));
    connect(reviewButton, &PictureButton::clicked, this, &RecordWindow::addSelectedSentenceToReview);
    // Both work on a list of words with sentences: not on the near-misses.
    const auto enableForWords = [this, exportButton, reviewButton](int shown) {
        const bool words =
            std::size_t(shown) < wordLists.size() && !wordLists.at(std::size_t(shown)).isEmpty();
        exportButton->setEnabled(words);
        reviewButton->setEnabled(words);
    };
    enableForWords(wordTabs->currentIndex());
    connect(wordTabs, &QTabWidget::currentChanged, this, enableForWords);

    exportResult = addLabel(this, QStringLiteral("exportResult"), QPoint(480, 578), QString(), songFont(8),
                            QColor(170, 220, 220));
    exportResult->setFixedWidth(228);
    exportResult->setWordWrap(true);
    exportResult->setTextFormat(Qt::PlainText);
}

void RecordWindow::exportMissedWords() {
    const auto shown = std::size_t(wordTabs->currentIndex());
    if (shown >= wordLists.size())
        return;
    const QString target = askFileName(this, wordListCaptions.at(shown) + QStringLiteral(".csv"));
    if (target.isEmpty())
        return;
    const QString problem = writeWholeFile(target, missedWordsCsv(wordLists.at(shown)));
    setLabelText(exportResult, problem.isEmpty()
                                   ? QStringLiteral("已导出到 %1").arg(QDir::toNativeSeparators(target))
                                   : QStringLiteral("无法导出：%1").arg(problem));
}

// The sentence of the word selected in the table shown.
void RecordWindow::addSelectedSentenceToReview() {
    const auto shown = std::size_t(wordTabs->currentIndex());
    if (shown >= wordLists.size())
        return;
    const int row = static_cast<QTableWidget*>(wordTabs->currentWidget())->currentRow();
    if (row < 0 || row >= wordLists.at(shown).size()) {
        setLabelText(exportResult, QStringLiteral("请先在表里选中一个词"));
        return;
    }
    const QString sentence = wordLists.at(shown).at(row).sentence;
    // The day is the record's today; the hour only orders the learner's changes.
    const bool added = addRecordedSentence(historyFile, sentence, shown == 0 ? listeningSkill : speakingSkill,
                                           QDateTime(today, QTime::currentTime()));
    setLabelText(exportResult, added ? QStringLiteral("已加入复习：%1").arg(sentence)
                                     : QStringLiteral("无法加入复习：练习记录里找不到这一句，或无法写入"));
}
