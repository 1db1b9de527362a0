/*
 * Runs the typing drill: the PracticeLesson supplies each sentence and its recording, the
 * TypingEngine judges every key typed into Text2, and two timers drive the rest, with Timer1
 * replaying the sentence audio and Timer2 sampling typing speed every five seconds. Setup happens
 * on the first activation only and reads the stored lesson number and counts from the settings
 * store. A finished lesson writes the practice count, the speed record and the lesson number back
 * under keys built from the series and the lesson box. leave() releases the lesson file and the
 * key-sound player, then emits quitProgram or returnToMenu depending on which button closed the
 * screen.
 */
#include "form4.h"

#include "box_filters.h"
#include "content/media_player.h"
#include "content/sentence_audio.h"
#include "key_press_filter.h"
#include "platform/clock.h"
#include "platform/pointer.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "sentence_box.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_button.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {
using ScreenColours::cyan;
// Top of the progress bar's range and the clamp for its value, so a speed of 750 shows as a full
// bar while Label2 still reads 750.
constexpr int highestSpeedShown = 600;
// Shared top edge in twips of the bottom button row; keySoundOn re-places buttons through
// placeButton, so they stay on this row.
constexpr int buttonTop = 7680;

// Every bottom-row button gets the same 855 by 375 twip size at buttonTop; only the left edge
// differs.
void placeButton(PictureButton* button, int left) {
    button->setGeometry(twipsRect(left, buttonTop, 855, 375));
}
} // namespace

// The key-sound player is made with no file name, which keeps playKeySound silent until keySoundOn
// gives it one.
Form4::Form4(Services& services, QWidget* parent)
    : PracticeWindow(parent), services(services), lesson(services),
      keySoundPlayer(services.players.createPlayer()) {
    setObjectName(QStringLiteral("Form4"));
    setupPracticeWindow(this, QStringLiteral("打字训练"));
    setCursor(Artwork::backgroundPointer());
    buildControls();
    buildButtons();
    // Timer1's one-second interval holds only until startSentence can read a recording length;
    // Timer2's five seconds is the speed sampling period that speedTicks counts.
    Timer1 = services.timers.createTimer(this);
    Timer2 = services.timers.createTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer1->setInterval(1000);
    Timer2->setInterval(5000);
    connect(Timer1, &ScreenTimer::timeout, this, [this] { lesson.replaySentence(); });
    connect(Timer2, &ScreenTimer::timeout, this, &Form4::speedSample);
    setLabelText(Label1, services.clock.timeOfDayText());
    // With no lesson file open, the source box shows the error instead of a sentence, and
    // canPractise and nextLesson refuse to go on.
    if (!lesson.isOpen())
        Text1->setPlainText(lesson.openErrorMessage());
}

Form4::~Form4() = default;

void Form4::buildControls() {
    addLabel(this, QStringLiteral("Label7"), {twips(9720), twips(360)}, QStringLiteral("打字练习"),
             kaiFont(21.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label5_6"), {twips(1320), twips(480)}, QStringLiteral("请选择课文"),
             kaiFont(15.75), ScreenColours::caption);
    Text3 = addTextBox(this, QStringLiteral("Text3"), twipsRect(3120, 480, 735, 390), QString(),
                       songFont(15.75, true), cyan, ScreenColours::lightTeal);
    Text3->setMaxLength(324);
    hideCaret(Text3);
    Label8 = addLabel(this, QStringLiteral("Label8"), {twips(3960), twips(520)}, QString(), songFont(14.25),
                      ScreenColours::caption);
    Label10 = addLabel(this, QStringLiteral("Label10"), {twips(6960), twips(480)}, QString(), songFont(15.75),
                       ScreenColours::teal);

    // The source box and the typing box below it share the same 11535 by 2535 twip size, so the
    // sentence and the typed text line up one above the other.
    const QRect sourceBox = twipsRect(240, 1200, 11535, 2535);
    Text1 = new SentenceBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(sourceBox);
    Text1->setFont(screenFont(QStringLiteral("Lucida Sans Unicode"), 14.25));
    Text1->setStyleSheet(QStringLiteral("color: #00FF00; background: #008080; padding: 6px;"));
    addBoxFrame(this, sourceBox, 4);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(twipsRect(240, 3930, 2280, 195));
    // Speeds are whole characters per minute, so the bar counts from 0 to highestSpeedShown.
    ProgressBar1->setRange(0, highestSpeedShown);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setStyleSheet(
        QStringLiteral("QProgressBar { background: #004040; border: 1px solid #004040; }"
                       "QProgressBar::chunk { background: #00FF00; }"));
    Label11 = addLabel(this, QStringLiteral("Label11"), {twips(2520), twips(3855)}, QString(),
                       songFont(15.75), cyan, LabelBack::Outlined);
    Label9 = addLabel(this, QStringLiteral("Label9"), {twips(3240), twips(3885)}, QString(), songFont(14.25),
                      cyan, LabelBack::Outlined);

    const QRect typingBox = twipsRect(240, 4320, 11535, 2535);
    Text2 = new AnswerBox(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(typingBox);
    QFont arial = screenFont(QStringLiteral("Arial"), 14.25, true);
    Text2->setFont(arial);
    Text2->setStyleSheet(QStringLiteral("color: #00FF00; background: #008080; padding: 6px;"));
    addBoxFrame(this, typingBox, 4);

    // The four caption and value pairs share this row; value() returns the label so the readouts
    // can be kept while the captions are not.
    const int rowTop = twips(7155);
    const auto caption = [&](const char* name, int left, const QString& text) {
        addLabel(this, QString::fromLatin1(name), {twips(left), rowTop}, text, kaiFont(14.25),
                 ScreenColours::caption);
    };
    const auto value = [&](const char* name, int left) {
        return addLabel(this, QString::fromLatin1(name), {twips(left), rowTop}, QString(), songFont(12, true),
                        cyan, LabelBack::Outlined);
    };
    caption("Label5_0", 480, QStringLiteral("当前速度"));
    Label2 = value("Label2", 1820);
    caption("Label5_2", 2280, QStringLiteral("字/分钟"));
    caption("Label5_1", 4080, QStringLiteral("最高速度"));
    Label4 = value("Label4", 5260);
    caption("Label5_3", 5880, QStringLiteral("字/分钟"));
    caption("Label5_4", 7680, QStringLiteral("历史记录"));
    Label6 = value("Label6", 8880);
    caption("Label5_5", 9600, QStringLiteral("练习次数"));
    Label13 = value("Label13", 10920);
    Label1 = addLabel(this, QStringLiteral("Label1"), {twips(960), twips(8520)}, QString(), songFont(14.25),
                      cyan, LabelBack::Outlined);
    Label3 = addLabel(this, QStringLiteral("Label3"), {twips(2760), twips(8520)}, QString(), songFont(14.25),
                      cyan, LabelBack::Outlined);

    // Text2's keys go to typeKey; moving the mouse over Text1 brings back the pointer that
    // startSentence hid; Text3's filter refuses any key for which lessonBoxKey returns false.
    connect(Text2, &AnswerBox::keyTyped, this, &Form4::typeKey);
    connect(Text1, &SentenceBox::mouseMoved, this, [this] { this->services.pointer.show(); });
    KeyPressFilter::install(Text3, [this](QChar key) { return lessonBoxKey(key); });
}

void Form4::buildButtons() {
    const auto button = [this](const char* name, int left, const QString& caption) {
        PictureButton* made = addPictureButton(this, QString::fromLatin1(name), {}, caption);
        placeButton(made, left);
        made->setCursor(Qt::ArrowCursor);
        return made;
    };
    // Left edges 2400 twips apart from 700; keySoundOn re-spaces the four that remain once
    // Command4 is hidden.
    Command2 = button("Command2", 700, QStringLiteral("开始"));
    Command3 = button("Command3", 3100, QStringLiteral("下一课"));
    Command1 = button("Command1", 5500, QStringLiteral("返回"));
    Command4 = button("Command4", 7900, QStringLiteral("按键音"));
    Command5 = button("Command5", 10300, QStringLiteral("退出"));
    // Start needs both an open lesson file and a successful positioning, so a bad lesson number
    // leaves the button doing nothing.
    connect(Command2, &PictureButton::clicked, this, [this] {
        if (canPractise())
            startSentence();
    });
    connect(Command3, &PictureButton::clicked, this, &Form4::nextLesson);
    connect(Command4, &PictureButton::clicked, this, &Form4::keySoundOn);
    connect(Command1, &PictureButton::clicked, this, &QWidget::close);
    // quitting is set before close() so that leave() emits quitProgram instead of returnToMenu.
    connect(Command5, &PictureButton::clicked, this, [this] {
        quitting = true;
        close();
    });
}

// Focus returns to the typing box on every activation, but the settings are read only once, so
// coming back does not reset the lesson box.
void Form4::activated() {
    Text2->setFocus();
    if (activatedOnce)
        return;
    activatedOnce = true;
    setUp();
}

// Series counts are read before lessonCount() builds Label8, for example "(1-12)" for twelve
// lessons; a series with no stored lesson starts at "1". Both timers stay off until a sentence
// starts.
void Form4::setUp() {
    Command2->setFocus();
    lesson.readSeriesCounts();
    setLabelText(Label6, shownNumberText(services.settings.getSetting(Sections::typeRecond, singleKey)));
    const QString storedLesson =
        services.settings.getSetting(Sections::typeLesson, perSeriesKey(services.settings));
    Text3->setText(storedLesson.isEmpty() ? QStringLiteral("1") : storedLesson);
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    setLabelText(Label8, QStringLiteral("(1-") + lesson.lessonCount() + u')');
    Label10->hide();
    if (lesson.isOpen())
        positionAtLesson();
}

// Open alone is not enough: a lesson number that could not be found leaves the lesson
// unpositioned.
bool Form4::canPractise() const {
    return lesson.isOpen() && lesson.isPositioned();
}

// Built from the series settings and the lesson box text, so each lesson keeps its own practice
// count.
QString Form4::typeTimesKey() const {
    return perLessonKey(services.settings, Text3->text());
}

// On failure the reason replaces the sentence in Text1 and Label13 keeps its old count; on success
// Label13 shows the stored count, or "0" when none is stored.
bool Form4::positionAtLesson() {
    if (!lesson.positionAtLesson(Text3->text())) {
        Text1->setPlainText(lesson.missingLessonMessage(Text3->text()));
        return false;
    }
    const QString practised =
        shownNumberText(services.settings.getSetting(Sections::typeTimes, typeTimesKey()));
    setLabelText(Label13, practised.isEmpty() ? QStringLiteral("0") : practised);
    return true;
}

// Old audio is stopped before the new sentence is shown and handed to the engine. Timer1 then
// waits the recording's length plus four seconds, for example 3500 ms gives 7500 ms between
// replays. The pointer stays hidden until the mouse moves over Text1.
void Form4::startSentence() {
    lesson.stopPlayback();
    Label10->hide();
    Timer2->setEnabled(true);
    Text2->setFocus();
    Text1->setPlainText(lesson.sentenceShown());
    engine.startSentence(lesson.sentence());
    Text2->setPlainText(engine.boxText());
    lesson.playSentence();
    // A recording whose length cannot be read keeps the former replay interval.
    if (const qint64 length = lesson.recordingLength(); length > 0)
        Timer1->setInterval(int(length) + 4000);
    Timer1->setEnabled(true);
    setLabelText(Label9, lesson.progressLine());
    lesson.countStart();
    services.pointer.hide();
}

// Keys are ignored while no sentence is running, which is the case before Start and after
// lessonComplete. Only keys the engine accepts sound, refresh the box and raise correctCharCount.
// A finished sentence that is not the last moves on with its replay timer and audio stopped first;
// the last one ends the lesson.
void Form4::typeKey(QChar key) {
    if (!engine.isRunning())
        return;
    if (engine.typeKey(key)) {
        playKeySound();
        Text2->setPlainText(engine.boxText());
        ++correctCharCount;
        setLabelText(Label11, plainNumberText(correctCharCount));
    }
    if (engine.sentenceComplete() && !lesson.onLastSentence()) {
        Timer1->setEnabled(false);
        lesson.stopPlayback();
        Text2->setFocus();
        lesson.moveToNextSentence();
        startSentence();
        Timer1->setEnabled(true);
    }
    if (engine.sentenceComplete() && lesson.onLastSentence())
        lessonComplete();
}

// Silent until the key sound is switched on: the player has no file to open before that.
void Form4::playKeySound() {
    // Any sound still playing is stopped and closed first, so each accepted key restarts the
    // sound.
    stopAndClose(*keySoundPlayer);
    if (keySoundPlayer->fileName().isEmpty())
        return;
    keySoundPlayer->command(QStringLiteral("open"));
    keySoundPlayer->command(QStringLiteral("play"));
}

// The speed shown in Label2 is read back from its own text for the bar and the maximum, so the
// bar, the label and the best speed always agree. speedTicks grows after each sample and goes back
// to 1 when a lesson ends.
void Form4::speedSample() {
    const int speed = typingSpeed(correctCharCount, speedTicks);
    setLabelText(Label2, plainNumberText(speed));
    ProgressBar1->setValue(std::min(int(numberFromText(Label2->text())), highestSpeedShown));
    ++speedTicks;
    if (numberFromText(Label2->text()) > maxSpeed)
        maxSpeed = numberFromText(Label2->text());
    setLabelText(Label4, signBlankNumberText(maxSpeed));
}

// The timers, the audio and the engine stop first, so later keys do nothing. The practice count is
// saved as Label13 plus one, for example "4" becomes 5. The shared record is replaced only when
// this lesson's best speed beats it. The lesson number is saved for the series so setUp resumes
// there. positionAtLesson then shows the new count.
void Form4::lessonComplete() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    lesson.stopPlayback();
    engine.stop();
    services.settings.saveSetting(Sections::typeTimes, typeTimesKey(),
                                  signBlankNumberText(numberFromText(Label13->text()) + 1));
    const double speed = numberFromText(Label4->text());
    const QString stored = services.settings.getSetting(Sections::typeRecond, singleKey);
    if (speed > numberFromText(stored))
        services.settings.saveSetting(Sections::typeRecond, singleKey, Label4->text());
    services.settings.saveSetting(Sections::typeLesson, perSeriesKey(services.settings), Text3->text());
    correctCharCount = 0;
    maxSpeed = 0;
    speedTicks = 1;
    Command2->setFocus();
    setLabelText(Label3, services.clock.timeOfDayText());
    if (!Label6->text().isEmpty())
        showGrade(speed);
    positionAtLesson();
}

// Graded against the best speed ever, which the history label catches up with first.
void Form4::showGrade(double speed) {
    // Runs after lessonComplete may have saved a new record, so Label6 is raised to the stored
    // value when that is larger before typingGrade compares the speed with it.
    const QString stored = services.settings.getSetting(Sections::typeRecond, singleKey);
    if (numberFromText(stored) > numberFromText(Label6->text()))
        setLabelText(Label6, shownNumberText(stored));
    setLabelText(Label10, typingGrade(speed, numberFromText(Label6->text())));
}

// Stamps a new start time and clears the finish time. The lesson box moves on within
// lessonCount(); a lesson that cannot be found stops the current one instead of starting.
void Form4::nextLesson() {
    if (!lesson.isOpen())
        return;
    lesson.stopPlayback();
    setLabelText(Label1, services.clock.timeOfDayText());
    setLabelText(Label3, QString());
    Text3->setText(BoxFilters::nextLessonText(Text3->text(), lesson.lessonCount()));
    if (positionAtLesson())
        startSentence();
    else
        stopLesson();
}

// Returning false makes KeyPressFilter drop the key. Enter is kept and, with a lesson open, starts
// the typed lesson or stops the running one when that lesson cannot be found.
bool Form4::lessonBoxKey(QChar key) {
    if (!BoxFilters::lessonBoxAccepts(Text3->text(), key))
        return false;
    if (key == BoxFilters::enter && lesson.isOpen()) {
        if (positionAtLesson())
            startSentence();
        else
            stopLesson();
    }
    return true;
}

// A lesson that cannot start leaves nothing of the former one going.
void Form4::stopLesson() {
    Timer1->setEnabled(false);
    engine.stop();
}

// Naming Type.wav is what makes playKeySound audible. With Command4 hidden, the other four buttons
// move to 1500, 3900, 6300 and 8700, still 2400 twips apart.
void Form4::keySoundOn() {
    keySoundPlayer->setFileName(QDir(services.programFolder).filePath(QStringLiteral("Type.wav")));
    Command4->hide();
    placeButton(Command2, 1500);
    placeButton(Command3, 3900);
    placeButton(Command1, 6300);
    placeButton(Command5, 8700);
}

// Runs as the screen closes: the pointer comes back, both timers stop and the lesson file and
// sound player are released before the menu or the program is told.
void Form4::leave() {
    services.pointer.show();
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    lesson.close();
    stopAndClose(*keySoundPlayer);
    if (quitting)
        Q_EMIT quitProgram();
    else
        Q_EMIT returnToMenu();
}
