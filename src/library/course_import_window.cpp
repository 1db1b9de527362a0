/*
 * Builds a window that turns recordings, with their timing or script files, or one English text to
 * be spoken, into a course placed in a chosen series slot of the lesson folder. Files reach
 * `material` through the side buttons, the file asker or drops, and the list is redrawn from it
 * after each change. The slots are read on a thread of their own and fill the slot box, and the
 * start button is first enabled once they are shown. A spoken text goes straight to a course;
 * recordings are prepared, checked in the sentence preview and written only when the preview asks.
 * Each long step runs on `worker`, reports counts through Progress on the window's thread, ends in
 * showOutcome and reads the slots again, while `stopRequested` lets the cancel button, closing and
 * the destructor stop it.
 */
#include "course_import_window.h"

#include "content/lesson_database.h"
#include "course_outcome_text.h"
#include "platform/build_leftovers.h"
#include "platform/dialogs.h"
#include "platform/qt_dialog_translation.h"
#include "platform/services.h"
#include "selection_options.h"
#include "sentence_preview.h"
#include "series_catalogue.h"
#include "ui/controls.h"
#include "ui/screen_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>

namespace {

using ScreenColours::cyan;
using ScreenColours::teal;

// The window's title, used both as its heading and as the title of each question it asks.
const QString importTitle = QStringLiteral("导入课程");

// The default file asker: it opens in the user's music folder when that exists as a folder, else
// in the home folder. With `several` the learner may pick many files. Otherwise a cancelled dialog
// gives an empty list rather than a list holding one empty name, so callers need only test
// isEmpty().
QStringList askWithDialog(QWidget* parent, const QString& title, const QString& filter, bool several) {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const QString folder = QFileInfo(music).isDir() ? music : QDir::homePath();
    useChineseQtDialogs();
    if (several)
        return QFileDialog::getOpenFileNames(parent, title, folder, filter);
    const QString chosen = QFileDialog::getOpenFileName(parent, title, folder, filter);
    return chosen.isEmpty() ? QStringList() : QStringList{chosen};
}

// Controls without a caption of their own are named by the label in front of them.
template <typename Control> Control* named(Control* control, const QString& name, const QString& accessible) {
    // Returns the same control, so that creating, naming and assigning it fit in one expression.
    control->setObjectName(name);
    control->setAccessibleName(accessible);
    return control;
}

// A bold, cyan kai-font label at `place`, with no object name. It is 10.5 points unless a smaller
// note, such as 9, is asked for. It is returned so that a caption can be made the buddy of its
// field.
QLabel* caption(QWidget* parent, QPoint place, const QString& text, double points = 10.5) {
    return addLabel(parent, {}, place, text, kaiFont(points, true), cyan);
}

// Check boxes, option buttons and lists on the teal window: cyan text, a light field.
void setPlainLook(QWidget* control) {
    control->setFont(songFont(10.5));
    control->setStyleSheet(QStringLiteral("color: rgb(0, 255, 255);"));
}

// Dark text on a light background, used for the material list, the name field, the slot box and
// the result text.
void setFieldLook(QWidget* field) {
    field->setFont(songFont(10.5));
    field->setStyleSheet(QStringLiteral("color: rgb(0, 32, 32); background: rgb(208, 240, 240);"));
}

// Describes a slot for the slot box and, after the dash, for the replace question. The arg calls
// fill %1 to %4 in order, so the course name comes last even though it stands before the counts.
// An original pack with 12 lessons and 340 sentences reads "… — 原版课程（12 课，340 句）".
QString slotText(const SeriesSlot& slot) {
    const QString name = slot.option->nameText();
    switch (slot.holds) {
    case SeriesSlot::Holds::Nothing:
        return QStringLiteral("%1 — 空位").arg(name);
    case SeriesSlot::Holds::OriginalPack:
        return QStringLiteral("%1 — 原版课程（%2 课，%3 句）")
            .arg(name)
            .arg(slot.counts.lessonCount)
            .arg(slot.counts.sentenceCount);
    case SeriesSlot::Holds::OwnCourse:
        if (!slot.counts.courseName.isEmpty())
            return QStringLiteral("%1 — 自己的课程“%4”（%2 课，%3 句）")
                .arg(name)
                .arg(slot.counts.lessonCount)
                .arg(slot.counts.sentenceCount)
                .arg(slot.counts.courseName);
        return QStringLiteral("%1 — 自己的课程（%2 课，%3 句）")
            .arg(name)
            .arg(slot.counts.lessonCount)
            .arg(slot.counts.sentenceCount);
    // Unreadable falls through to the text after the switch, which also answers any value the
    // switch does not name.
    case SeriesSlot::Holds::Unreadable:
        break;
    }
    return QStringLiteral("%1 — 有一个打不开的文件").arg(name);
}

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// Explains why addFiles left a file out, telling the learner what to do to get it in. A reason the
// switch does not name gives an empty explanation.
QString notTakenReason(ImportMaterial::NotTaken::Reason reason) {
    using Reason = ImportMaterial::NotTaken::Reason;
    switch (reason) {
    case Reason::UnknownKind:
        return QStringLiteral("不是录音、时间文件或文本");
    case Reason::AlreadyListed:
        return QStringLiteral("已在列表中");
    case Reason::NoRecordingForTiming:
        return QStringLiteral("列表里没有同名的录音；先添加录音，或选中录音再点“时间文件…”");
    case Reason::TextBesideRecordings:
        return QStringLiteral("列表里已有录音，课程只能用录音或一个文本做成；要朗读这个文本，先点“清空列表”");
    case Reason::RecordingBesideText:
        return QStringLiteral("列表里已有要朗读的文本；要用录音，先点“清空列表”");
    case Reason::SecondText:
        return QStringLiteral("列表里已有一个要朗读的文本；要换一个，先点“清空列表”");
    }
    return {};
}

} // namespace

// Tells the window, on its own thread, how far the course has come, and hands the stop request to the
// course library.
class CourseImportWindow::Progress : public CourseProgress {
public:
    // Holds a reference to the window's flag, not a copy, so a stop asked after the work began is
    // still seen. stopImport joins the worker before the window goes away.
    explicit Progress(CourseImportWindow* window) : window(window), stop(window->stopRequested) {}

    // Called on the worker thread. The counts are copied into a queued call, so showProgress runs
    // on the window's thread, where the widgets live.
    void sentenceDone(int done, int total) override {
        QMetaObject::invokeMethod(
            window, [window = window, done, total] { window->showProgress(done, total); },
            Qt::QueuedConnection);
    }
    // Polled by the course library. It is true once the cancel button, closing or the destructor
    // has set the flag.
    bool cancelled() const override { return stop.load(); }

private:
    CourseImportWindow* window;
    const std::atomic<bool>& stop;
};

// Without an asker from the caller, the window uses askWithDialog, the file dialogs.
CourseImportWindow::CourseImportWindow(Services& services, QWidget* parent, FileAsker askFiles)
    : QWidget(parent), services(services), askFiles(askFiles ? std::move(askFiles) : &askWithDialog) {
    setObjectName(QStringLiteral("importWindow"));
    setupScreenWindow(this, importTitle, teal);
    // Over the selection screen, which it belongs to, and without a task-bar button of its own.
    setWindowFlag(Qt::Tool);
    // Window-modal: the parent window takes no input while this one is open.
    setWindowModality(Qt::WindowModal);
    // Files dropped anywhere on the window reach addFiles through dragEnterEvent and dropEvent.
    setAcceptDrops(true);
    addLabel(this, QStringLiteral("title"), QPoint(16, 8), importTitle, kaiFont(21.75, true), cyan);
    // The list and the preview take turns below the title.
    page = new QWidget(this);
    page->setGeometry(0, 0, width(), height());
    buildMaterialControls();
    buildSlotAndOptions();
    buildProgressControls();
    preview = new SentencePreview(services.courses, services.players, services.lessonFolder, this);
    // The preview covers the area below the 44-pixel title band and stays hidden until
    // endPreparing has sentences to show.
    preview->setGeometry(0, 44, width(), height() - 44);
    preview->hide();
    // The preview's write request leads to writePrepared and its back request to leavePreview,
    // which Esc also uses.
    connect(preview, &SentencePreview::writeAsked, this, &CourseImportWindow::writePrepared);
    connect(preview, &SentencePreview::backAsked, this, &CourseImportWindow::leavePreview);
    // Esc goes back from the preview, and closes the window from the list.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (isPreviewing())
            leavePreview();
        else
            close();
    });
    // The list starts empty. The slots are read last, once the slot box and start button that
    // showSlots touches exist.
    showMaterial();
    readSlots();
}

CourseImportWindow::~CourseImportWindow() {
    // First stops and waits for any course work, then waits for the slot and album readers, so no
    // thread still touches this window's members after it is gone.
    stopImport();
    for (std::thread* reader : {&slotReader, &albumReader})
        if (reader->joinable())
            reader->join();
}

// The list's current row picks the recording that the timing, text, move and remove buttons act
// on.
void CourseImportWindow::buildMaterialControls() {
    caption(page, QPoint(16, 52),
            QStringLiteral("录音和时间文件（LRC、SRT、VTT），或一个要朗读的英文文本："));
    materialList = named(new QListWidget(page), QStringLiteral("materialList"), QStringLiteral("课程材料"));
    materialList->setGeometry(16, 76, 568, 146);
    setFieldLook(materialList);
    caption(page, QPoint(16, 226), QStringLiteral("也可以把文件拖到这个窗口里。"), 9);
    const QFont font = kaiFont(12, true);
    const auto sideButton = [&](const QString& name, QRect place, const QString& text) {
        return addCommandButton(page, name, place, text, font);
    };
    addRecordingsButton = sideButton(QStringLiteral("addRecordingsButton"), QRect(592, 76, 192, 26),
                                     QStringLiteral("添加录音…"));
    addTextButton = sideButton(QStringLiteral("addTextButton"), QRect(592, 104, 192, 26),
                               QStringLiteral("添加朗读文本…"));
    addTextButton->setToolTip(QStringLiteral("用语音合成朗读一个英文文本，做成课程"));
    timingButton =
        sideButton(QStringLiteral("timingButton"), QRect(592, 132, 94, 26), QStringLiteral("时间文件…"));
    timingButton->setToolTip(QStringLiteral("给选中的录音选择时间文件（LRC、SRT、VTT）"));
    scriptButton =
        sideButton(QStringLiteral("scriptButton"), QRect(690, 132, 94, 26), QStringLiteral("添加文本…"));
    scriptButton->setToolTip(
        QStringLiteral("给选中的录音配上它所说的英文文本；没有时间文件也能逐句找到每句话的位置"));
    moveUpButton =
        sideButton(QStringLiteral("moveUpButton"), QRect(592, 160, 94, 26), QStringLiteral("上移"));
    moveDownButton =
        sideButton(QStringLiteral("moveDownButton"), QRect(690, 160, 94, 26), QStringLiteral("下移"));
    moveUpButton->setToolTip(QStringLiteral("把选中的录音往前移一课（Ctrl+↑）"));
    moveDownButton->setToolTip(QStringLiteral("把选中的录音往后移一课（Ctrl+↓）"));
    removeButton =
        sideButton(QStringLiteral("removeButton"), QRect(592, 188, 94, 26), QStringLiteral("移除"));
    clearButton =
        sideButton(QStringLiteral("clearButton"), QRect(690, 188, 94, 26), QStringLiteral("清空列表"));
    connect(addRecordingsButton, &QPushButton::clicked, this, &CourseImportWindow::addRecordings);
    connect(addTextButton, &QPushButton::clicked, this, &CourseImportWindow::addText);
    connect(timingButton, &QPushButton::clicked, this, &CourseImportWindow::chooseTiming);
    connect(scriptButton, &QPushButton::clicked, this, &CourseImportWindow::chooseScript);
    connect(moveUpButton, &QPushButton::clicked, this, [this] { moveRecording(-1); });
    connect(moveDownButton, &QPushButton::clicked, this, [this] { moveRecording(1); });
    connect(removeButton, &QPushButton::clicked, this, &CourseImportWindow::removeRecording);
    connect(clearButton, &QPushButton::clicked, this, &CourseImportWindow::clearMaterial);
    // Moving from the keyboard, where the list has the focus.
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Up), -1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_Down), 1}}) {
        // As a widget shortcut, Ctrl+Up and Ctrl+Down act only while the list itself has the
        // focus.
        auto* shortcut = new QShortcut(keys, materialList, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] { moveRecording(step); });
    }
    // Any change of selection recomputes which buttons are enabled. showMaterial blocks the list's
    // signals while it rebuilds, so this does not loop back.
    connect(materialList, &QListWidget::currentRowChanged, this, [this] { showMaterial(); });
}

void CourseImportWindow::buildSlotAndOptions() {
    QLabel* nameCaption = caption(page, QPoint(16, 248), QStringLiteral("课程名称："));
    courseNameField =
        named(new QLineEdit(page), QStringLiteral("courseNameField"), QStringLiteral("课程名称"));
    nameCaption->setBuddy(courseNameField);
    courseNameField->setGeometry(180, 244, 456, 26);
    // Names longer than 40 characters cannot be typed or pasted in full.
    courseNameField->setMaxLength(40);
    setFieldLook(courseNameField);
    QLabel* slotCaption = caption(page, QPoint(16, 280), QStringLiteral("放在哪个课程的位置："));
    slotBox = named(new QComboBox(page), QStringLiteral("slotBox"), QStringLiteral("课程位置"));
    // Its caption is its label too, for screen readers that look for the relation.
    slotCaption->setBuddy(slotBox);
    slotBox->setGeometry(180, 276, 456, 28);
    setFieldLook(slotBox);
    // Until showSlots fills it, the box shows one placeholder and stays disabled. slotList is
    // still empty then, so materialProblem would refuse its index anyway.
    slotBox->addItem(QStringLiteral("正在查看课文文件夹……"));
    slotBox->setEnabled(false);

    slowBox = named(new QCheckBox(QStringLiteral("慢速朗读"), page), QStringLiteral("slowBox"),
                    QStringLiteral("慢速朗读"));
    slowBox->setGeometry(16, 316, 110, 24);
    caption(page, QPoint(140, 318), QStringLiteral("声音："));
    femaleButton = named(new QRadioButton(QStringLiteral("女声"), page), QStringLiteral("femaleButton"),
                         QStringLiteral("女声"));
    femaleButton->setGeometry(196, 316, 70, 24);
    // The female voice is the default. The two option buttons share a parent, so checking one
    // unchecks the other.
    femaleButton->setChecked(true);
    maleButton = named(new QRadioButton(QStringLiteral("男声"), page), QStringLiteral("maleButton"),
                       QStringLiteral("男声"));
    maleButton->setGeometry(266, 316, 70, 24);
    // A recording keeps its own voice and pace: these choose how a text is spoken.
    caption(page, QPoint(344, 318), QStringLiteral("（只用于朗读文本；录音保持原来的声音和速度）"), 9);
    lessonsFromNamesBox =
        named(new QCheckBox(QStringLiteral("按文件名里的数字排课次（第 9 课在第 10 课前）"), page),
              QStringLiteral("lessonsFromNamesBox"), QStringLiteral("按文件名里的数字排课次"));
    lessonsFromNamesBox->setGeometry(16, 346, 420, 24);
    // Starts from the material's own setting, so the box and the list agree before the first
    // toggle.
    lessonsFromNamesBox->setChecked(material.ordersByNumbers());
    connect(lessonsFromNamesBox, &QCheckBox::toggled, this, &CourseImportWindow::orderByNumbers);
    acceptMismatchBox =
        named(new QCheckBox(QStringLiteral("时间与录音对不上时也导入"), page),
              QStringLiteral("acceptMismatchBox"), QStringLiteral("时间与录音对不上时也导入"));
    acceptMismatchBox->setGeometry(440, 346, 300, 24);
    for (QWidget* control : {static_cast<QWidget*>(slowBox), static_cast<QWidget*>(femaleButton),
                             static_cast<QWidget*>(maleButton), static_cast<QWidget*>(lessonsFromNamesBox),
                             static_cast<QWidget*>(acceptMismatchBox)})
        setPlainLook(control);
}

void CourseImportWindow::buildProgressControls() {
    progressBar = named(new QProgressBar(page), QStringLiteral("progressBar"), QStringLiteral("导入进度"));
    progressBar->setGeometry(16, 382, 768, 22);
    // %v and %m are the bar's value and maximum: after 120 of 300 sentences it reads "120 / 300
    // 句".
    progressBar->setFormat(QStringLiteral("%v / %m 句"));
    // Counts show only once there is something to count.
    progressBar->setTextVisible(false);
    progressBar->setValue(0);
    statusLabel = addLabel(page, QStringLiteral("statusLabel"), QPoint(16, 408), {}, songFont(10.5), cyan);
    resultText = named(new QPlainTextEdit(page), QStringLiteral("resultText"), QStringLiteral("导入结果"));
    resultText->setGeometry(16, 432, 768, 116);
    resultText->setReadOnly(true);
    setFieldLook(resultText);
    const QFont font = kaiFont(14.25, true);
    startButton = addCommandButton(page, QStringLiteral("startButton"), QRect(200, 558, 110, 28),
                                   QStringLiteral("开始导入"), font);
    stopButton = addCommandButton(page, QStringLiteral("stopButton"), QRect(345, 558, 110, 28),
                                  QStringLiteral("取消导入"), font);
    closeButton = addCommandButton(page, QStringLiteral("closeButton"), QRect(490, 558, 110, 28),
                                   QStringLiteral("关闭"), font);
    // Stop stays off until work begins, and start stays off until showSlots has the slots.
    stopButton->setEnabled(false);
    startButton->setEnabled(false);
    connect(startButton, &QPushButton::clicked, this, &CourseImportWindow::startImport);
    // Cancelling only raises the flag. The worker stops at its next cancelled() check, and its
    // result still arrives through endImport or endPreparing.
    connect(stopButton, &QPushButton::clicked, this, [this] { stopRequested = true; });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

// Reading each file present derives its key, tens of milliseconds a file: away from the window. No course
// is being made meanwhile: the window starts one only once the slots are known, and reads them again after.
void CourseImportWindow::readSlots() {
    // The folder and the password are taken here, on the window's thread, and copied into the
    // reader, which then uses only these copies.
    const QString folder = services.lessonFolder;
    const QString password = lessonFilePassword(services.settings);
    // A previous reading is waited for before its thread object is replaced, because assigning to
    // a joinable std::thread ends the program.
    if (slotReader.joinable())
        slotReader.join();
    slotReader = std::thread([this, folder, password] {
        // Courses a killed program was making left their unfinished files: none is running now.
        removeBuildFoldersOfEndedProcesses(folder);
        const QList<SeriesSlot> found = seriesSlots(folder, password);
        // showSlots runs later on the window's thread, with its own copy of the list.
        QMetaObject::invokeMethod(
            this, [this, found] { showSlots(found); }, Qt::QueuedConnection);
    });
}

void CourseImportWindow::showSlots(const QList<SeriesSlot>& found) {
    slotList = found;
    slotBox->clear();
    // Each item's data holds its slot's series code.
    for (const SeriesSlot& slot : slotList)
        slotBox->addItem(slotText(slot), slot.option->code());
    // A negative answer from firstFreeSlot is raised to 0, so the first slot is chosen.
    slotBox->setCurrentIndex(std::max<int>(0, int(firstFreeSlot(slotList))));
    // While a course is being made, the box and the start button stay off; setImporting(false)
    // turns them on later.
    slotBox->setEnabled(!isImporting());
    startButton->setEnabled(!isImporting());
    Q_EMIT slotsShown();
}

void CourseImportWindow::addFiles(const QStringList& paths) {
    // No files are taken while a course is being made or the preview is open. Otherwise the
    // material decides which files fit and returns the others with a reason.
    if (isImporting() || isPreviewing())
        return;
    const QList<ImportMaterial::NotTaken> notTaken = material.addFiles(paths);
    showMaterial();
    // Each refused file is shown as its name with the reason in brackets, joined by "；". When
    // every file was taken, the status line is cleared.
    QStringList named;
    for (const ImportMaterial::NotTaken& file : notTaken)
        named << QStringLiteral("%1（%2）").arg(fileName(file.path), notTakenReason(file.reason));
    setLabelText(statusLabel, named.isEmpty()
                                  ? QString()
                                  : QStringLiteral("没有加入：%1").arg(named.join(QStringLiteral("；"))));
}

// Rebuilds the list from `material` and sets each list button from the new rows and the selection.
// It runs after every change to the material and whenever the selection moves.
void CourseImportWindow::showMaterial() {
    // The row is remembered before clear() and restored afterwards, clamped to the new last row.
    const int current = materialList->currentRow();
    const QSignalBlocker blocker(materialList);
    materialList->clear();
    // A text to be spoken takes row 0. When there is no text, row n is recording n, which
    // chooseFileFor and moveRecording rely on.
    if (!material.textPath().isEmpty())
        materialList->addItem(QStringLiteral("朗读文本：%1").arg(fileName(material.textPath())));
    // Lessons are numbered from 1, in list order.
    int lesson = 0;
    for (const RecordingFiles& recording : material.recordings()) {
        ++lesson;
        if (!recording.scriptPath.isEmpty()) {
            materialList->addItem(QStringLiteral("第 %1 课  录音：%2    文本：%3")
                                      .arg(lesson)
                                      .arg(fileName(recording.audioPath), fileName(recording.scriptPath)));
            continue;
        }
        // Without a timing file, a video is marked as using its own subtitles and any other
        // recording asks for a file. materialProblem decides whether the import can start.
        materialList->addItem(QStringLiteral("第 %1 课  录音：%2    时间文件：%3")
                                  .arg(lesson)
                                  .arg(fileName(recording.audioPath),
                                       !recording.timingPath.isEmpty() ? fileName(recording.timingPath)
                                       : ImportMaterial::isVideo(recording.audioPath)
                                           ? QStringLiteral("（用视频里的字幕）")
                                           : QStringLiteral("（没有找到，请选择）")));
    }
    // With an empty list, min gives -1 and nothing is selected. When the last row is removed, the
    // selection moves up one.
    materialList->setCurrentRow(std::min(current, materialList->count() - 1));
    // The timing and text buttons need a selected recording. Move up needs a row above, and move
    // down a recording below. Remove works on the text row as well.
    const bool recordingChosen = !material.recordings().isEmpty() && materialList->currentRow() >= 0;
    timingButton->setEnabled(recordingChosen && !isImporting());
    scriptButton->setEnabled(recordingChosen && !isImporting());
    const int row = materialList->currentRow();
    moveUpButton->setEnabled(recordingChosen && row > 0 && !isImporting());
    moveDownButton->setEnabled(recordingChosen && row + 1 < material.recordings().size() && !isImporting());
    removeButton->setEnabled(row >= 0 && !isImporting());
    clearButton->setEnabled(!material.isEmpty() && !isImporting());
    suggestCourseName();
    // The voice options matter only for a spoken text, so they are off for recordings.
    const bool spoken = !material.textPath().isEmpty() && !isImporting();
    for (QWidget* voiceOption : std::initializer_list<QWidget*>{slowBox, femaleButton, maleButton})
        voiceOption->setEnabled(spoken);
}

// Until the learner types a name of their own, the course is named after what it is made of: the album the
// first recording's tags name, once read, else the recordings' folder or the text's name.
void CourseImportWindow::suggestCourseName() {
    const QString first =
        material.recordings().isEmpty() ? QString() : material.recordings().front().audioPath;
    // A new first recording, or none at all, drops the album read for the old one and starts a
    // reading for the new one.
    if (first != albumSource) {
        albumSource = first;
        album.clear();
        readAlbum();
    }
    // isModified() is set only by the learner's typing, and setText clears it, so a suggested name
    // keeps being replaced until the learner types.
    if (!courseNameField->isModified())
        courseNameField->setText(album.isEmpty() ? material.suggestedName() : album);
}

// Reading the tags loads the course module and opens the file: away from the window, one reading at a time.
// A first recording that changed meanwhile is read once the reading ends.
void CourseImportWindow::readAlbum() {
    // There is nothing to read without a first recording. While a reading is running, a new one
    // waits, and the end of the running one starts it.
    if (albumSource.isEmpty() || albumReader.joinable())
        return;
    // The recording is copied into the thread, so albumSource may change meanwhile; the course
    // maker is captured by reference.
    albumReader = std::thread([this, recording = albumSource, &maker = services.courses] {
        const QString name = maker.albumName(recording);
        QMetaObject::invokeMethod(
            this,
            [this, recording, name] {
                // The thread posted this as its last act, so the join returns almost at once and
                // frees albumReader for the next reading.
                albumReader.join();
                // A name read for a recording that is no longer first is dropped, and the current
                // first recording is read instead. For example, if B is moved above A before A's
                // tags are read, B is read next.
                if (recording == albumSource) {
                    album = name;
                    suggestCourseName();
                } else {
                    readAlbum();
                }
            },
            Qt::QueuedConnection);
    });
}

void CourseImportWindow::addRecordings() {
    QStringList patterns;
    // Each recording suffix and the three timing suffixes appear in both cases, such as "*.lrc
    // *.LRC", so timing files can be picked in the same dialog.
    for (const QString& suffix :
         ImportMaterial::recordingSuffixes() +
             QStringList{QStringLiteral("lrc"), QStringLiteral("srt"), QStringLiteral("vtt")})
        patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    addFiles(askFiles(this, QStringLiteral("添加录音"),
                      QStringLiteral("录音、视频和时间文件 (%1)").arg(patterns.join(u' ')), true));
}

void CourseImportWindow::addText() {
    addFiles(
        askFiles(this, QStringLiteral("添加要朗读的文本"), QStringLiteral("文本文件 (*.txt *.TXT)"), false));
}

void CourseImportWindow::chooseTiming() {
    chooseFileFor(QStringLiteral("选择“%1”的时间文件"),
                  QStringLiteral("歌词或字幕 (*.lrc *.srt *.vtt *.LRC *.SRT *.VTT)"),
                  &ImportMaterial::setTiming);
}

void CourseImportWindow::chooseScript() {
    chooseFileFor(QStringLiteral("选择“%1”所说的文本"), QStringLiteral("文本文件 (*.txt *.TXT)"),
                  &ImportMaterial::setScript);
}

// Asks for one file to go with the chosen recording; `title` names the recording as %1.
void CourseImportWindow::chooseFileFor(const QString& title, const QString& filter,
                                       void (ImportMaterial::*attach)(qsizetype, const QString&)) {
    // The selected row must be a recording; with no selection nothing is asked.
    const int row = materialList->currentRow();
    if (row < 0 || row >= material.recordings().size())
        return;
    const QStringList chosen =
        askFiles(this, title.arg(fileName(material.recordings()[row].audioPath)), filter, false);
    // A cancelled dialog leaves the recording as it was, but the list is still redrawn.
    if (!chosen.isEmpty())
        (material.*attach)(row, chosen.front());
    showMaterial();
}

void CourseImportWindow::removeRecording() {
    const int row = materialList->currentRow();
    // With a text in the list, removing clears the whole material rather than one recording.
    if (!material.textPath().isEmpty())
        material.clear();
    else
        material.remove(row);
    showMaterial();
}

void CourseImportWindow::clearMaterial() {
    material.clear();
    showMaterial();
    // Unlike removing, this also clears the status line and its list of refused files.
    setLabelText(statusLabel, {});
}

void CourseImportWindow::moveRecording(int step) {
    const int row = materialList->currentRow();
    // A move is refused during work, with a spoken text, and whenever material.move returns false.
    if (isImporting() || !material.textPath().isEmpty() || !material.move(row, step))
        return;
    // The selection follows the moved recording before the rebuild, which keeps the current row:
    // moving row 2 up leaves row 1 selected.
    materialList->setCurrentRow(row + step);
    showMaterial();
}

// Turned on, the list is sorted by the numbers at once, so that it shows the order the course gets.
void CourseImportWindow::orderByNumbers(bool on) {
    material.setOrderByNumbers(on);
    showMaterial();
}

// Returns the first problem found, checked in this order: no material, a recording without timing,
// no slot. An empty answer means the import can start.
QString CourseImportWindow::materialProblem() const {
    if (material.isEmpty())
        return QStringLiteral("请先添加录音（连同时间文件）或一个文本文件。");
    // A negative index from firstWithoutTiming is taken to mean no recording lacks timing.
    if (const qsizetype missing = material.firstWithoutTiming(); missing >= 0)
        return QStringLiteral("“%1”没有时间文件：选中它，再点“时间文件…”或“添加文本…”。")
            .arg(fileName(material.recordings()[missing].audioPath));
    // Before the slots are read, slotList is empty, so any index fails this check.
    if (slotBox->currentIndex() < 0 || slotBox->currentIndex() >= slotList.size())
        return QStringLiteral("请选择课程的位置。");
    return {};
}

// A slot holding a file is filled only when the learner says yes; the file then goes for good.
bool CourseImportWindow::replacingAllowed(const SeriesSlot& slot) {
    if (slot.holds == SeriesSlot::Holds::Nothing)
        return true;
    // The question repeats the slot's text after the dash, such as "原版课程（12 课，340 句）", so the
    // learner sees what will be deleted.
    return services.dialogs.question(
        importTitle,
        QStringLiteral("“%1”的位置已经有课文文件 %2（%3）。\n导入的课程会替换它，原来的文件将被删除。"
                       "\n要替换吗？")
            .arg(slot.option->nameText(), fileName(slot.filePath),
                 slotText(slot).section(QStringLiteral(" — "), 1)));
}

void CourseImportWindow::startImport() {
    if (const QString problem = materialProblem(); !problem.isEmpty()) {
        setLabelText(statusLabel, problem);
        return;
    }
    // The slot is copied, because showSlots may replace slotList while the course is being made.
    const SeriesSlot slot = slotList[slotBox->currentIndex()];
    if (!replacingAllowed(slot))
        return;
    runImport(slot, acceptMismatchBox->isChecked());
}

void CourseImportWindow::runImport(const SeriesSlot& slot, bool acceptMismatch) {
    // Recordings keep their own voice: they are marked as the course tool marks them by default.
    const bool spoken = !material.textPath().isEmpty();
    // Slow and female count only for a spoken text. The third field says whether the slot already
    // holds a file. simplified() trims the name and collapses inner spaces.
    const CourseRequest course{slot.option->code(),
                               slot.filePath,
                               slot.holds != SeriesSlot::Holds::Nothing,
                               spoken && slowBox->isChecked(),
                               spoken && femaleButton->isChecked(),
                               true,
                               courseNameField->text().simplified()};
    CourseMaker& maker = services.courses;
    // A spoken text goes straight to a finished course. Recordings are prepared first and written
    // only after the preview.
    if (spoken) {
        beginWork(QStringLiteral("正在朗读文本，做成课程……"));
        const SpeakRequest request{course, material.textPath()};
        // The request and the slot are copied into the thread. The Progress lives on the worker's
        // stack for the length of the call.
        worker = std::thread([this, &maker, request, slot] {
            Progress progress(this);
            const CourseOutcome outcome = maker.speakText(request, progress);
            QMetaObject::invokeMethod(
                this, [this, outcome, slot] { endImport(outcome, slot); }, Qt::QueuedConnection);
        });
        return;
    }
    beginWork(QStringLiteral("正在读取录音，逐句找位置、听核对……"));
    // The list shows the lessons in their order: the course takes them as listed.
    const ImportRequest request{course, material.recordings(), false, acceptMismatch};
    worker = std::thread([this, &maker, request, slot] {
        Progress progress(this);
        const PreparedCourse prepared = maker.prepareRecordings(request, progress);
        // The prepared course and the request go back to the window, so endPreparing can keep them
        // for writing.
        QMetaObject::invokeMethod(
            this, [this, prepared, request, slot] { endPreparing(prepared, request, slot); },
            Qt::QueuedConnection);
    });
}

void CourseImportWindow::beginWork(const QString& status) {
    resultText->clear();
    // A range of 0 to 0 shows a busy bar until the first count arrives.
    progressBar->setRange(0, 0);
    progressBar->setTextVisible(true);
    setLabelText(statusLabel, status);
    // The flag is cleared before the caller starts the worker, so an earlier cancel cannot stop
    // the new work.
    stopRequested = false;
    setImporting(true);
}

// Runs on the window's thread, posted by Progress; each call sets the bar's maximum from the
// total.
void CourseImportWindow::showProgress(int done, int total) {
    progressBar->setRange(0, total);
    progressBar->setValue(done);
}

// Prepared, the sentences are shown to be checked; times that do not fit are shown only on the learner's
// yes, knowing what listening heard.
void CourseImportWindow::endPreparing(PreparedCourse prepared, ImportRequest request,
                                      const SeriesSlot& slot) {
    // The worker posted this call as it ended, so the join waits at most for the thread to return.
    if (worker.joinable())
        worker.join();
    setImporting(false);
    // The learner is asked only when preparation failed and times did not fit. A yes marks the
    // request, so that writing accepts the mismatch, and treats the preparation as made.
    if (prepared.outcome.end != CourseOutcome::End::Made && prepared.outcome.timesDoNotFit &&
        services.dialogs.question(
            importTitle, QStringLiteral("逐句听过录音，时间文件与录音对不上：\n%1\n\n仍然按这些时间导入吗？")
                             .arg(prepared.outcome.problem))) {
        request.acceptMismatch = true;
        prepared.outcome.end = CourseOutcome::End::Made;
    }
    if (prepared.outcome.end != CourseOutcome::End::Made) {
        showOutcome(prepared.outcome, slot);
        return;
    }
    setLabelText(statusLabel, {});
    resetProgress();
    // Kept until the preview asks to write or to go back; closing drops it.
    pending = Pending{std::move(request), std::move(prepared), slot};
    page->hide();
    preview->show();
    preview->showSentences(pending->prepared.sentences);
    Q_EMIT previewShown();
}

// Taking the pending course out first makes a second write request do nothing. The preview's
// sentences replace the prepared ones, so any changes made while checking are what gets written.
void CourseImportWindow::writePrepared() {
    if (!pending)
        return;
    Pending writing = std::move(*pending);
    pending.reset();
    writing.prepared.sentences = preview->sentences();
    preview->hide();
    page->show();
    beginWork(QStringLiteral("正在写入课程……"));
    CourseMaker& maker = services.courses;
    worker = std::thread([this, &maker, writing] {
        Progress progress(this);
        const CourseOutcome outcome = maker.writeRecordings(writing.request, writing.prepared, progress);
        QMetaObject::invokeMethod(
            this, [this, outcome, slot = writing.slot] { endImport(outcome, slot); }, Qt::QueuedConnection);
    });
}

void CourseImportWindow::leavePreview() {
    if (!pending)
        return;
    // Going back drops the prepared course. Nothing was written, and the result text says so.
    pending.reset();
    preview->stopPlaying();
    preview->hide();
    page->show();
    resultText->setPlainText(QStringLiteral("没有写入课程，课文文件夹里没有任何改变。"));
    startButton->setFocus();
    Q_EMIT importEnded();
}

// The common end of speaking and writing: it joins the worker, turns the controls back on and
// reports the outcome.
void CourseImportWindow::endImport(const CourseOutcome& outcome, const SeriesSlot& slot) {
    if (worker.joinable())
        worker.join();
    setImporting(false);
    showOutcome(outcome, slot);
}

void CourseImportWindow::showOutcome(const CourseOutcome& outcome, const SeriesSlot& slot) {
    const QString seriesCode = slot.option->code();
    setLabelText(statusLabel, {});
    resultText->setPlainText(courseOutcomeText(outcome, SelectionOptions::seriesName(seriesCode),
                                               courseNameField->text().simplified()));
    if (outcome.end == CourseOutcome::End::Made) {
        // A bar still busy at 0 to 0 gets a range, so it stops moving.
        if (progressBar->maximum() == 0)
            progressBar->setRange(0, 1);
        Q_EMIT courseMade(seriesCode);
    } else {
        // Counts of a course that was not made say nothing any more.
        resetProgress();
    }
    // The slots are read again whatever the outcome, so the box shows what each slot now holds.
    readSlots();
    Q_EMIT importEnded();
}

void CourseImportWindow::resetProgress() {
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
}

void CourseImportWindow::setImporting(bool importing) {
    // Ending work lets showMaterial set the list buttons from the selection, while starting work
    // disables them all. Close is off during work, but closing by other means still goes through
    // closeEvent.
    for (QWidget* control : std::initializer_list<QWidget*>{
             addRecordingsButton, addTextButton, courseNameField, slotBox, slowBox, femaleButton, maleButton,
             lessonsFromNamesBox, acceptMismatchBox, startButton, closeButton})
        control->setEnabled(!importing);
    stopButton->setEnabled(importing);
    if (!importing)
        showMaterial();
    else
        for (QWidget* listControl : std::initializer_list<QWidget*>{
                 timingButton, scriptButton, moveUpButton, moveDownButton, removeButton, clearButton})
            listControl->setEnabled(false);
}

// Blocks the window's thread until the worker returns, which depends on the worker seeing
// cancelled().
void CourseImportWindow::stopImport() {
    stopRequested = true;
    if (worker.joinable())
        worker.join();
}

void CourseImportWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries URLs, and only while no work runs and the preview is
    // closed.
    if (event->mimeData()->hasUrls() && !isImporting() && !isPreviewing())
        event->acceptProposedAction();
}

void CourseImportWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    // URLs that are not local files are skipped. addFiles checks again that no work runs.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    addFiles(paths);
    event->acceptProposedAction();
}

// Closing in the preview writes nothing.
void CourseImportWindow::closeEvent(QCloseEvent* event) {
    // Waits for any running work before the pending course is dropped and playing stops.
    stopImport();
    pending.reset();
    preview->stopPlaying();
    QWidget::closeEvent(event);
}
