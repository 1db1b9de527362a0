/*
 * Shows the prepared sentences in a table where the learner can hear, retime, join, drop and
 * retype them before the course is written. `edited` holds the sentences in course order, and
 * `order` maps each table row to a place in it. Every edit changes `edited` and then refills or
 * patches the table, and `chosen()` turns the current row back into a course place. Playing hands
 * a copy of the chosen sentence to a worker thread that asks the CourseMaker for its clip. The
 * worker posts the bytes back to the widget's thread, where they are written to a file in the clip
 * folder and opened in the player.
 */
#include "sentence_preview.h"

#include "content/media_player.h"
#include "platform/build_leftovers.h"
#include "sentence_edits.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <utility>

namespace {

using ScreenColours::cyan;

// Column indices, in the order of the header labels set in the constructor; fillTable, moveClip
// and takeText address cells by them, so reordering here needs the labels reordered too.
enum Column { LessonColumn, TextColumn, StartColumn, LengthColumn, CheckColumn };

QString secondsText(qint64 milliseconds) {
    return QStringLiteral("%1 秒").arg(QString::number(double(milliseconds) / 1000, 'f', 2));
}

// In words, and in a colour that reads at 4.5:1 or more on the list's light field.
QString verdictText(const PreparedSentence& sentence) {
    // A sentence not listened to shows 没有听 whatever its verdict holds; only listened ones show the
    // check's verdict, and NotFound breaks out to share the text after the switch.
    if (!sentence.listened)
        return QStringLiteral("没有听");
    switch (sentence.check.verdict) {
    case SentenceCheck::Verdict::Confirmed:
        return QStringLiteral("已确认");
    case SentenceCheck::Verdict::Doubtful:
        return QStringLiteral("存疑");
    case SentenceCheck::Verdict::NotFound:
        break;
    }
    return QStringLiteral("没找到");
}

QColor verdictColour(const PreparedSentence& sentence) {
    if (!sentence.listened)
        return {0, 32, 32};
    switch (sentence.check.verdict) {
    case SentenceCheck::Verdict::Confirmed:
        return {0, 100, 0};
    case SentenceCheck::Verdict::Doubtful:
        return {140, 70, 0};
    case SentenceCheck::Verdict::NotFound:
        break;
    }
    return {170, 0, 0};
}

// Cells other than the sentence text are made read-only, so the table's edit triggers open an
// editor only in the text column; the table owns the item once setItem takes it.
QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

SentencePreview::SentencePreview(CourseMaker& maker, MediaPlayerFactory& players, const QString& lessonFolder,
                                 QWidget* parent)
    : QWidget(parent), maker(maker), player(players.createPlayer()),
      clipFolder(QDir(lessonFolder).filePath(buildFolderName(QStringLiteral("preview")))) {
    setObjectName(QStringLiteral("sentencePreview"));
    setAutoFillBackground(true);
    addLabel(this, {}, QPoint(16, 8), QStringLiteral("预览：逐句听一听、改一改，再写入课程"),
             kaiFont(12, true), cyan);
    summaryLabel = addLabel(this, QStringLiteral("summaryLabel"), QPoint(16, 32), {}, songFont(10.5), cyan);
    unconfirmedFirstBox = new QCheckBox(QStringLiteral("存疑的排在前面"), this);
    unconfirmedFirstBox->setObjectName(QStringLiteral("unconfirmedFirstBox"));
    unconfirmedFirstBox->setAccessibleName(QStringLiteral("存疑的排在前面"));
    unconfirmedFirstBox->setToolTip(QStringLiteral("没找到和存疑的句子排在前面（Alt+F）"));
    unconfirmedFirstBox->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    unconfirmedFirstBox->setGeometry(600, 30, 184, 24);
    unconfirmedFirstBox->setFont(songFont(10.5));
    unconfirmedFirstBox->setStyleSheet(QStringLiteral("color: rgb(0, 255, 255);"));
    connect(unconfirmedFirstBox, &QCheckBox::toggled, this, [this] {
        // The course place is read before refilling because the rows may be reordered; choose then
        // finds the same sentence at its new row.
        const qsizetype sentence = chosen();
        fillTable();
        choose(sentence);
        // Alt+F leaves the keys to the list, where Space and the moves act.
        table->setFocus();
    });

    table = new QTableWidget(0, 5, this);
    table->setObjectName(QStringLiteral("sentenceTable"));
    table->setAccessibleName(QStringLiteral("句子"));
    table->setToolTip(QStringLiteral("空格：播放；F2 或双击：改句子"));
    table->setGeometry(16, 60, 768, 330);
    table->setHorizontalHeaderLabels({QStringLiteral("课"), QStringLiteral("句子"), QStringLiteral("开始"),
                                      QStringLiteral("长度"), QStringLiteral("核对")});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setSectionResizeMode(TextColumn, QHeaderView::Stretch);
    for (const auto& [column, width] : {std::pair{LessonColumn, 40}, std::pair{StartColumn, 90},
                                        std::pair{LengthColumn, 80}, std::pair{CheckColumn, 80}})
        table->setColumnWidth(column, width);
    table->setFont(songFont(10.5));
    table->setStyleSheet(
        QStringLiteral("QTableWidget { color: rgb(0, 32, 32); background: rgb(208, 240, 240); }"
                       "QTableWidget::item:selected { background: rgb(0, 64, 64); }"));
    // fillTable and takeText block this signal while they set items, so it reaches takeText only
    // for the learner's edits and for moveClip's time-cell updates, which takeText ignores by
    // column.
    connect(table, &QTableWidget::itemChanged, this, &SentencePreview::takeText);
    connect(table, &QTableWidget::currentCellChanged, this, [this] { enableEdits(); });
    buildButtons();
    addKeys();
}

// Joining the worker is needed because destroying a joinable std::thread ends the program.
SentencePreview::~SentencePreview() {
    stopPlaying();
    if (clipReading.joinable())
        clipReading.join();
}

void SentencePreview::buildButtons() {
    const QFont font = kaiFont(12, true);
    const auto button = [&](const char* name, QRect place, const QString& text, const QString& tip) {
        QPushButton* made = addCommandButton(this, QString::fromLatin1(name), place, text, font);
        made->setToolTip(tip);
        return made;
    };
    playButton = button("playButton", QRect(16, 398, 100, 26), QStringLiteral("播放"),
                        QStringLiteral("播放选中的句子（空格）"));
    startEarlierButton =
        button("startEarlierButton", QRect(124, 398, 150, 26), QStringLiteral("开始提前 0.1 秒"),
               QStringLiteral("开始往前移 0.1 秒，再播放（Ctrl+←）"));
    startLaterButton = button("startLaterButton", QRect(282, 398, 150, 26), QStringLiteral("开始推后 0.1 秒"),
                              QStringLiteral("开始往后移 0.1 秒，再播放（Ctrl+→）"));
    endEarlierButton = button("endEarlierButton", QRect(440, 398, 150, 26), QStringLiteral("结束提前 0.1 秒"),
                              QStringLiteral("结束往前移 0.1 秒，再播放（Ctrl+Shift+←）"));
    endLaterButton = button("endLaterButton", QRect(598, 398, 150, 26), QStringLiteral("结束推后 0.1 秒"),
                            QStringLiteral("结束往后移 0.1 秒，再播放（Ctrl+Shift+→）"));
    joinButton = button("joinButton", QRect(124, 430, 150, 26), QStringLiteral("和下一句合并"),
                        QStringLiteral("把选中的句子和下一句合成一句（Ctrl+J）"));
    dropButton = button("dropButton", QRect(282, 430, 150, 26), QStringLiteral("删除这一句"),
                        QStringLiteral("这一句不写入课程（Delete）"));
    addLabel(this, {}, QPoint(16, 466),
             QStringLiteral("改好了就写入课程；返回（Esc）或关闭窗口都不写入任何东西。"), songFont(10.5),
             cyan);
    writeButton = button("writeButton", QRect(250, 518, 130, 28), QStringLiteral("写入课程"),
                         QStringLiteral("按现在的句子写入课程（Ctrl+Enter）"));
    backButton = button("backButton", QRect(420, 518, 130, 28), QStringLiteral("返回"),
                        QStringLiteral("回到文件列表，什么也不写入（Esc）"));
    connect(playButton, &QPushButton::clicked, this, &SentencePreview::play);
    connect(startEarlierButton, &QPushButton::clicked, this, [this] { moveClip(true, -1); });
    connect(startLaterButton, &QPushButton::clicked, this, [this] { moveClip(true, 1); });
    connect(endEarlierButton, &QPushButton::clicked, this, [this] { moveClip(false, -1); });
    connect(endLaterButton, &QPushButton::clicked, this, [this] { moveClip(false, 1); });
    connect(joinButton, &QPushButton::clicked, this, &SentencePreview::joinChosen);
    connect(dropButton, &QPushButton::clicked, this, &SentencePreview::dropChosen);
    connect(writeButton, &QPushButton::clicked, this, [this] {
        stopPlaying();
        Q_EMIT writeAsked();
    });
    connect(backButton, &QPushButton::clicked, this, [this] {
        stopPlaying();
        Q_EMIT backAsked();
    });
}

// Space and the moves act on the list's chosen sentence while the list has the focus, so that a sentence
// being edited takes them as text; writing works from anywhere in the preview, and Esc is the window's.
void SentencePreview::addKeys() {
    const auto onList = [this](QKeySequence keys, auto act) {
        auto* shortcut = new QShortcut(keys, table, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, act);
    };
    onList(QKeySequence(Qt::Key_Space), [this] { play(); });
    onList(QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { moveClip(true, -1); });
    onList(QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { moveClip(true, 1); });
    onList(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left), [this] { moveClip(false, -1); });
    onList(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right), [this] { moveClip(false, 1); });
    onList(QKeySequence(Qt::CTRL | Qt::Key_J), [this] { joinChosen(); });
    onList(QKeySequence(Qt::Key_Delete), [this] { dropChosen(); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* write = new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(write, &QShortcut::activated, writeButton, &QPushButton::click);
    }
    setTabOrder(unconfirmedFirstBox, table);
    QWidget* previous = table;
    for (QWidget* next :
         std::initializer_list<QWidget*>{playButton, startEarlierButton, startLaterButton, endEarlierButton,
                                         endLaterButton, joinButton, dropButton, writeButton, backButton}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// Unchecking a checked box also runs its toggled handler, which refills from the new sentences
// before fillTable does so again; either way a new set starts in course order.
void SentencePreview::showSentences(const QList<PreparedSentence>& sentences) {
    edited = sentences;
    unconfirmedFirstBox->setChecked(false);
    fillTable();
    choose(0);
    table->setFocus();
}

void SentencePreview::fillTable() {
    // order[row] is the course place shown at that row.
    order = listedOrder(edited, unconfirmedFirstBox->isChecked());
    const QSignalBlocker blocker(table);
    table->setRowCount(int(order.size()));
    for (int row = 0; row < order.size(); ++row) {
        const PreparedSentence& sentence = edited[order[row]];
        table->setItem(row, LessonColumn, fixedItem(QString::number(sentence.check.lesson)));
        table->setItem(row, TextColumn, new QTableWidgetItem(sentence.check.sentence));
        table->setItem(row, StartColumn, fixedItem(secondsText(sentence.check.startMs)));
        table->setItem(row, LengthColumn, fixedItem(secondsText(sentence.check.lengthMs)));
        QTableWidgetItem* verdict = fixedItem(verdictText(sentence));
        verdict->setForeground(verdictColour(sentence));
        verdict->setFont(kaiFont(10.5, true));
        table->setItem(row, CheckColumn, verdict);
    }
    showSummary();
    enableEdits();
}

qsizetype SentencePreview::chosen() const {
    const int row = table->currentRow();
    // A row outside order, like no current row, gives -1, which every edit treats as nothing
    // chosen.
    return row >= 0 && row < order.size() ? order[row] : -1;
}

void SentencePreview::choose(qsizetype sentence) {
    // The place is clamped into range first: after dropping the last of five sentences, place 4
    // becomes 3, the new last. A place that order lacks leaves the current cell unchanged.
    const qsizetype row = order.indexOf(std::clamp<qsizetype>(sentence, 0, edited.size() - 1));
    if (row >= 0)
        table->setCurrentCell(int(row), TextColumn);
    enableEdits();
}

void SentencePreview::play() {
    const qsizetype sentence = chosen();
    if (sentence < 0)
        return;
    stopPlaying();
    clipWanted = true;
    readClip(edited[sentence]);
}

// A clip late in an hour-long recording is decoded from the recording's start: away from the window, one
// at a time, and of the clips asked meanwhile only the newest is read next.
void SentencePreview::readClip(const PreparedSentence& sentence) {
    // Playing A, then B and C during A's read leaves only C in nextClip, since each play clears it
    // before setting its own.
    if (readingClip) {
        nextClip = sentence;
        return;
    }
    // The std::thread must be joined before it is reassigned, or the program ends; it has already
    // posted its result, so the wait is short.
    if (clipReading.joinable())
        clipReading.join();
    readingClip = true;
    // The sentence is copied into the worker, so edits made while it decodes do not change the
    // clip; the queued call makes clipRead run on the widget's thread.
    clipReading = std::thread([this, sentence] {
        const QByteArray wav = maker.sentenceClip(sentence);
        QMetaObject::invokeMethod(
            this, [this, wav] { clipRead(wav); }, Qt::QueuedConnection);
    });
}

void SentencePreview::clipRead(const QByteArray& wav) {
    // A pending request outranks this result: the bytes are dropped and the newest sentence is
    // read instead.
    readingClip = false;
    if (nextClip) {
        const PreparedSentence next = *std::exchange(nextClip, std::nullopt);
        readClip(next);
        return;
    }
    if (!clipWanted)
        return;
    const QString path = QDir(clipFolder).filePath(QStringLiteral("sentence.wav"));
    QFile clip(path);
    // Every clip reuses one file name; a folder that cannot be made, or a file that cannot be
    // opened or written, means no sound and no message.
    if (!QDir().mkpath(clipFolder) || !clip.open(QIODevice::WriteOnly) || clip.write(wav) < 0)
        return;
    clip.close();
    player->setFileName(path);
    player->open();
    player->play();
}

void SentencePreview::stopPlaying() {
    clipWanted = false;
    nextClip.reset();
    player->stop();
    // The player is closed before the folder holding its file is removed.
    player->close();
    QDir(clipFolder).removeRecursively();
}

// Moved, the clip is heard again at once, so the learner can tell whether the move was right.
void SentencePreview::moveClip(bool start, int steps) {
    const qsizetype sentence = chosen();
    if (sentence < 0)
        return;
    // The edit functions return false when the sentence did not change, and then nothing is
    // redrawn or replayed.
    if (!(start ? moveClipStart(edited[sentence], steps) : moveClipEnd(edited[sentence], steps)))
        return;
    // Only this row's time cells are rewritten, without refilling, so the row keeps its place in
    // the list.
    const int row = table->currentRow();
    table->item(row, StartColumn)->setText(secondsText(edited[sentence].check.startMs));
    table->item(row, LengthColumn)->setText(secondsText(edited[sentence].check.lengthMs));
    play();
}

void SentencePreview::joinChosen() {
    const qsizetype sentence = chosen();
    // After a join the table is refilled and the same course place chosen again.
    if (sentence < 0 || !joinWithNext(edited, sentence))
        return;
    fillTable();
    choose(sentence);
}

void SentencePreview::dropChosen() {
    const qsizetype sentence = chosen();
    if (sentence < 0)
        return;
    // Playback stops first, since the clip playing may be that of the dropped sentence.
    stopPlaying();
    edited.removeAt(sentence);
    fillTable();
    // Later sentences move down one place, so the same place now holds the one after the dropped
    // sentence, or choose's clamp picks the new last.
    choose(sentence);
}

void SentencePreview::takeText(QTableWidgetItem* item) {
    if (item->column() != TextColumn || item->row() >= order.size())
        return;
    // simplified trims and collapses inner whitespace: "  a \n b " is stored as "a b".
    const QString text = item->text().simplified();
    PreparedSentence& sentence = edited[order[item->row()]];
    // A sentence emptied keeps its text: dropping it is the way to leave it out.
    if (text.isEmpty()) {
        const QSignalBlocker blocker(table);
        item->setText(sentence.check.sentence);
        return;
    }
    sentence.check.sentence = text;
}

void SentencePreview::showSummary() {
    int confirmed = 0;
    int doubtful = 0;
    int notFound = 0;
    for (const PreparedSentence& sentence : edited) {
        // Not-listened sentences count in the total only, so the three counts can add up to less:
        // ten sentences with two not listened might read 10, 5, 2, 1.
        if (!sentence.listened)
            continue;
        switch (sentence.check.verdict) {
        case SentenceCheck::Verdict::Confirmed:
            ++confirmed;
            break;
        case SentenceCheck::Verdict::Doubtful:
            ++doubtful;
            break;
        case SentenceCheck::Verdict::NotFound:
            ++notFound;
            break;
        }
    }
    setLabelText(summaryLabel, QStringLiteral("共 %1 句：已确认 %2 句，存疑 %3 句，没找到 %4 句")
                                   .arg(edited.size())
                                   .arg(confirmed)
                                   .arg(doubtful)
                                   .arg(notFound));
}

void SentencePreview::enableEdits() {
    const qsizetype sentence = chosen();
    for (QPushButton* edit :
         {playButton, startEarlierButton, startLaterButton, endEarlierButton, endLaterButton, dropButton})
        edit->setEnabled(sentence >= 0);
    // Joining needs a next sentence in course order from the same recording, so the last sentence,
    // and one followed by another recording's, cannot be joined.
    joinButton->setEnabled(sentence >= 0 && sentence + 1 < edited.size() &&
                           edited[sentence + 1].audioPath == edited[sentence].audioPath);
    writeButton->setEnabled(!edited.isEmpty());
}
