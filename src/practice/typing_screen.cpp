#include "typing_screen.h"

#include "content/media_player.h"
#include "content/sentence_audio.h"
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
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>

namespace {
using ScreenColours::cyan;
constexpr int highestSpeedShown = 600;
// A wrong key turns the typing box red for this long.
constexpr int wrongKeySignMs = 150;
const QString typingBoxStyle = QStringLiteral("color: #00FF00; background: #008080; padding: 6px;");
const QString wrongKeyStyle = QStringLiteral("color: #00FF00; background: #A03030; padding: 6px;");
constexpr int buttonTop = 7680;

void placeButton(PictureButton* button, int left) {
    button->setGeometry(twipsRect(left, buttonTop, 855, 375));
}
} // namespace

TypingScreen::TypingScreen(Services& services, QWidget* parent)
    : PracticeScreen(services, PracticeKind::Typing, Sections::typingCount, true, parent),
      keySoundPlayer(services.players.createPlayer()) {
    setObjectName(QStringLiteral("Form4"));
    setupPracticeWindow(this, QStringLiteral("打字训练"));
    setCursor(Artwork::backgroundPointer());
    buildControls();
    buildButtons();
    replayTimer = services.timers.createTimer(this);
    speedTimer = services.timers.createTimer(this);
    wrongKeyTimer = services.timers.createTimer(this);
    replayTimer->setObjectName(QStringLiteral("Timer1"));
    speedTimer->setObjectName(QStringLiteral("Timer2"));
    wrongKeyTimer->setObjectName(QStringLiteral("wrongKeyTimer"));
    wrongKeyTimer->setInterval(wrongKeySignMs);
    replayTimer->setInterval(1000);
    speedTimer->setInterval(5000);
    connect(replayTimer, &ScreenTimer::timeout, this, [this] { lesson.replaySentence(); });
    connect(speedTimer, &ScreenTimer::timeout, this, &TypingScreen::speedSample);
    connect(wrongKeyTimer, &ScreenTimer::timeout, this, [this] { showWrongKey(false); });
    completeConstruction(startTimeLabel, sentenceBox);
}

TypingScreen::~TypingScreen() = default;

void TypingScreen::buildControls() {
    addLabel(this, QStringLiteral("Label7"), {twips(9720), twips(360)}, QStringLiteral("打字练习"),
             kaiFont(21.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label5_6"), {twips(1320), twips(480)}, QStringLiteral("请选择课文"),
             kaiFont(15.75), ScreenColours::caption);
    // Cyan on a darker teal than the other screens' lesson boxes: cyan on light teal can hardly be read.
    lessonBox = addTextBox(this, QStringLiteral("Text3"), twipsRect(3120, 480, 735, 390), QString(),
                           songFont(15.75, true), cyan, QColor(0x00, 0x70, 0x70));
    lessonBox->setMaxLength(324);
    hideCaret(lessonBox);
    lessonRangeLabel = addLabel(this, QStringLiteral("Label8"), {twips(3960), twips(520)}, QString(),
                                songFont(14.25), ScreenColours::caption);
    gradeLabel = addLabel(this, QStringLiteral("Label10"), {twips(6960), twips(480)}, QString(),
                          songFont(15.75), ScreenColours::teal);

    const QRect sourceBox = twipsRect(240, 1200, 11535, 2535);
    sentenceBox = new SentenceBox(this);
    sentenceBox->setObjectName(QStringLiteral("Text1"));
    sentenceBox->setGeometry(sourceBox);
    sentenceBox->setFont(screenFont(QStringLiteral("Lucida Sans Unicode"), 14.25));
    sentenceBox->setStyleSheet(QStringLiteral("color: #00FF00; background: #008080; padding: 6px;"));
    addBoxFrame(this, sourceBox, 4);

    speedBar = new QProgressBar(this);
    speedBar->setObjectName(QStringLiteral("ProgressBar1"));
    speedBar->setGeometry(twipsRect(240, 3930, 2280, 195));
    speedBar->setRange(0, highestSpeedShown);
    speedBar->setValue(0);
    speedBar->setTextVisible(false);
    speedBar->setStyleSheet(QStringLiteral("QProgressBar { background: #004040; border: 1px solid #004040; }"
                                           "QProgressBar::chunk { background: #00FF00; }"));
    correctCountLabel = addLabel(this, QStringLiteral("Label11"), {twips(2520), twips(3855)}, QString(),
                                 songFont(15.75), cyan, LabelBack::Outlined);
    progressLabel = addLabel(this, QStringLiteral("Label9"), {twips(3240), twips(3885)}, QString(),
                             songFont(14.25), cyan, LabelBack::Outlined);

    const QRect typingBox = twipsRect(240, 4320, 11535, 2535);
    answerBox = new AnswerBox(this);
    answerBox->setObjectName(QStringLiteral("Text2"));
    answerBox->setGeometry(typingBox);
    QFont arial = screenFont(QStringLiteral("Arial"), 14.25, true);
    answerBox->setFont(arial);
    answerBox->setStyleSheet(typingBoxStyle);
    addBoxFrame(this, typingBox, 4);

    // Left to right, each item keeps its own place unless what stands before it would reach it; a value has
    // room for four digits, as fast typists reach, and is centred on the captions' line.
    const int rowTop = twips(7155);
    const QFont valueFont = songFont(12, true);
    const int valueRoom = QFontMetrics(valueFont).horizontalAdvance(QStringLiteral(" 8888")) + 4;
    const int captionHeight = QFontMetrics(kaiFont(14.25)).height();
    int reach = 0;
    const auto place = [&](int left) { return QPoint(std::max(twips(left), reach + 6), rowTop); };
    const auto caption = [&](const char* name, int left, const QString& text) {
        reach = addLabel(this, QString::fromLatin1(name), place(left), text, kaiFont(14.25),
                         ScreenColours::caption)
                    ->geometry()
                    .right();
    };
    const auto value = [&](const char* name, int left) {
        QLabel* made = addLabel(this, QString::fromLatin1(name), place(left), QString(), valueFont, cyan,
                                LabelBack::Outlined);
        made->move(made->x(), rowTop + (captionHeight - made->height()) / 2);
        reach = made->x() + valueRoom;
        return made;
    };
    caption("Label5_0", 480, QStringLiteral("当前速度"));
    speedLabel = value("Label2", 1820);
    caption("Label5_2", 2280, QStringLiteral("字/分钟"));
    caption("Label5_1", 4080, QStringLiteral("最高速度"));
    bestSpeedLabel = value("Label4", 5260);
    caption("Label5_3", 5880, QStringLiteral("字/分钟"));
    caption("Label5_4", 7680, QStringLiteral("历史记录"));
    recordLabel = value("Label6", 8880);
    caption("Label5_5", 9600, QStringLiteral("练习次数"));
    practiceCountLabel = value("Label13", 10920);
    startTimeLabel = addLabel(this, QStringLiteral("Label1"), {twips(960), twips(8520)}, QString(),
                              songFont(14.25), cyan, LabelBack::Outlined);
    endTimeLabel = addLabel(this, QStringLiteral("Label3"), {twips(2760), twips(8520)}, QString(),
                            songFont(14.25), cyan, LabelBack::Outlined);

    connect(answerBox, &AnswerBox::keyTyped, this, &TypingScreen::typeKey);
}

void TypingScreen::buildButtons() {
    const auto button = [this](const char* name, int left, const QString& caption) {
        PictureButton* made = addPictureButton(this, QString::fromLatin1(name), {}, caption);
        placeButton(made, left);
        made->setCursor(Qt::ArrowCursor);
        return made;
    };
    startButton = button("Command2", 700, QStringLiteral("开始"));
    nextLessonButton = button("Command3", 3100, QStringLiteral("下一课"));
    backButton = button("Command1", 5500, QStringLiteral("返回"));
    keySoundButton = button("Command4", 7900, QStringLiteral("按键音"));
    exitButton = button("Command5", 10300, QStringLiteral("退出"));
    onStayingButton(startButton, [this] {
        if (canPractise())
            startSentence();
    });
    onStayingButton(nextLessonButton, [this] {
        // The clock starts again with the next lesson.
        if (lesson.isOpen()) {
            setLabelText(startTimeLabel, services.clock.timeOfDayText());
            setLabelText(endTimeLabel, QString());
        }
        nextLesson();
    });
    keySoundButton->setCheckable(true);
    onStayingButton(keySoundButton, [this] { switchKeySound(keySoundButton->isChecked()); });
    connect(backButton, &PictureButton::clicked, this, &QWidget::close);
    connect(exitButton, &PictureButton::clicked, this, [this] {
        quitting = true;
        close();
    });
}

void TypingScreen::everyActivation() {
    answerBox->setFocus();
}

void TypingScreen::setUp() {
    startButton->setFocus();
    recordShown = services.settings.getSetting(Sections::typingRecord, singleKey);
    setLabelText(recordLabel, shownNumberText(recordShown));
    const QString storedLesson =
        services.settings.getSetting(Sections::typingLesson, perSeriesKey(services.settings));
    lessonBox->setText(storedLesson.isEmpty() ? QStringLiteral("1") : storedLesson);
    replayTimer->setEnabled(false);
    speedTimer->setEnabled(false);
    readSeriesCounts();
    gradeLabel->hide();
    if (lesson.isOpen())
        positionAtLesson();
}

QWidget* TypingScreen::keyboardHome() const {
    if (run.isRunning())
        return answerBox;
    return canPractise() ? static_cast<QWidget*>(startButton) : lessonBox;
}

void TypingScreen::showMessage(const QString& text) {
    sentenceBox->setPlainText(text);
}

void TypingScreen::startSentence() {
    replayTimer->setEnabled(false);
    lesson.stopPlayback();
    gradeLabel->hide();
    speedTimer->setEnabled(true);
    answerBox->setFocus();
    sentenceBox->setPlainText(lesson.sentenceShown());
    run.startSentence(lesson.sentence());
    answerBox->setPlainText(run.boxText());
    lesson.playSentence();
    // A recording whose length cannot be read keeps the former replay interval.
    if (const qint64 length = lesson.recordingLength(); length > 0)
        replayTimer->setInterval(int(length) + 4000);
    replayTimer->setEnabled(true);
    setLabelText(progressLabel, lesson.progressLine());
    lesson.countStart();
    recordSentenceStart();
    services.pointer.hide();
}

void TypingScreen::typeKey(QChar key) {
    if (!run.isRunning())
        return;
    if (typeRecorded(run, recorder, key)) {
        playKeySound();
        answerBox->setPlainText(run.boxText());
        setLabelText(correctCountLabel, plainNumberText(run.correctCount()));
    } else if (!run.sentenceComplete()) {
        showWrongKey(true);
    }
    if (run.sentenceComplete() && !lesson.onLastSentence())
        moveToNextSentence();
    // An empty last sentence is complete as it starts: the key that completed the one before ends the lesson.
    if (run.sentenceComplete() && lesson.onLastSentence())
        lessonComplete();
}

// A short sign in the box the learner looks at; the keyboard stays where it is.
void TypingScreen::showWrongKey(bool shown) {
    answerBox->setStyleSheet(shown ? wrongKeyStyle : typingBoxStyle);
    wrongKeyTimer->setEnabled(false);
    wrongKeyTimer->setEnabled(shown);
}

// Silent until the key sound is switched on: the player has no file to open before that.
void TypingScreen::playKeySound() {
    stopAndClose(*keySoundPlayer);
    if (keySoundPlayer->fileName().isEmpty())
        return;
    keySoundPlayer->open();
    keySoundPlayer->play();
}

void TypingScreen::speedSample() {
    const int speed = run.sampleSpeed();
    recorder.speedSampled(speed);
    setLabelText(speedLabel, plainNumberText(speed));
    speedBar->setValue(std::min(speed, highestSpeedShown));
    setLabelText(bestSpeedLabel, signBlankNumberText(run.bestSpeed()));
}

void TypingScreen::lessonComplete() {
    replayTimer->setEnabled(false);
    speedTimer->setEnabled(false);
    lesson.stopPlayback();
    services.settings.saveSetting(Sections::typingCount, lessonKey(), practiceCount.after(1));
    const int speed = run.bestSpeed();
    const QString stored = services.settings.getSetting(Sections::typingRecord, singleKey);
    if (speed > numberFromText(stored))
        services.settings.saveSetting(Sections::typingRecord, singleKey, signBlankNumberText(speed));
    services.settings.saveSetting(Sections::typingLesson, perSeriesKey(services.settings), lessonBox->text());
    // After the progress the learner relies on: a kill in between loses the record of the run, not the count.
    recordLessonEnd();
    run.finishLesson();
    startButton->setFocus();
    setLabelText(endTimeLabel, services.clock.timeOfDayText());
    if (!recordShown.isEmpty())
        showGrade(speed);
    positionAtLesson();
}

// Graded against the best speed ever, which the history label catches up with first.
void TypingScreen::showGrade(double speed) {
    const QString stored = services.settings.getSetting(Sections::typingRecord, singleKey);
    if (numberFromText(stored) > numberFromText(recordShown)) {
        recordShown = stored;
        setLabelText(recordLabel, shownNumberText(recordShown));
    }
    setLabelText(gradeLabel, typingGrade(speed, numberFromText(recordShown)));
}

void TypingScreen::stopLesson() {
    replayTimer->setEnabled(false);
    run.stop();
}

// The button stays where it is and shows pressed while the sound is on, so that a second press ends it.
void TypingScreen::switchKeySound(bool on) {
    stopAndClose(*keySoundPlayer);
    keySoundPlayer->setFileName(on ? QDir(services.resourceFolder).filePath(QStringLiteral("Type.wav"))
                                   : QString());
}

void TypingScreen::leave() {
    services.pointer.show();
    replayTimer->setEnabled(false);
    speedTimer->setEnabled(false);
    lesson.close();
    stopAndClose(*keySoundPlayer);
    if (quitting)
        Q_EMIT quitProgram();
    else
        Q_EMIT returnToMenu();
}
