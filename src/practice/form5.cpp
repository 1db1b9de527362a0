/*
 * Runs listening dictation: the PracticeLesson plays each sentence, the learner types it into
 * Text1, and the DictationEngine judges the keys and is told about every replay. Timer1 replays
 * the sentence after its recording's length plus the slider's pause, and the slider value is saved
 * whenever it changes. On the last sentence finishLesson scores the lesson, saves the practice
 * count and best score per lesson, and records which lesson to resume on the next first
 * activation.
 */
#include "form5.h"

#include "box_filters.h"
#include "content/media_player.h"
#include "key_press_filter.h"
#include "platform/clock.h"
#include "platform/pointer.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "sentence_box.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {
using ScreenColours::cyan;
} // namespace

// Timer1's interval is set only by startNextSentence and sliderChanged.
Form5::Form5(Services& services, QWidget* parent)
    : PracticeWindow(parent), services(services), lesson(services) {
    setObjectName(QStringLiteral("Form5"));
    setupPracticeWindow(this, QStringLiteral("听力训练"));
    buildControls();
    buildButtons();
    Timer1 = services.timers.createTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &ScreenTimer::timeout, this, &Form5::replay);
    setLabelText(Label1, services.clock.timeOfDayText());
    // With no lesson file, Label9 carries the error; setUp hides Label9 only once a lesson is open
    // and positioned.
    if (!lesson.isOpen())
        setLabelText(Label9, lesson.openErrorMessage());
}

void Form5::buildControls() {
    addLabel(this, QStringLiteral("Label4_5"), {twips(9960), twips(600)}, QStringLiteral("听力练习"),
             kaiFont(21.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_0"), {twips(1680), twips(600)}, QStringLiteral("请选择课文"),
             kaiFont(15.75), ScreenColours::caption);
    Text2 = addTextBox(this, QStringLiteral("Text2"), twipsRect(3360, 600, 735, 375), QStringLiteral("1"),
                       songFont(15.75, true), Qt::black, ScreenColours::lightTeal);
    hideCaret(Text2);
    Label8 = addLabel(this, QStringLiteral("Label8"), {twips(4200), twips(600)}, QString(),
                      songFont(15.75, true), ScreenColours::caption);
    addLabel(this, QStringLiteral("Label4_1"), {twips(5400), twips(670)}, QStringLiteral("读句间隔"),
             kaiFont(15.75), ScreenColours::caption);
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(twipsRect(6960, 680, 2535, 255));
    // Pause in whole seconds from 0 to 30, 6 by default; this setValue comes before valueChanged
    // is connected, so it saves nothing.
    Slider1->setRange(0, 30);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(10);
    Slider1->setTickPosition(QSlider::NoTicks);
    Slider1->setValue(6);
    Slider1->setToolTip(QStringLiteral("每句重放之间的停顿（秒）"));
    Label9 = addLabel(this, QStringLiteral("Label9"), {twips(5520), twips(1200)}, QString(),
                      kaiFont(15.75, true), QColor(0xFF, 0xF0, 0xA0), LabelBack::Outlined);

    Text1 = new AnswerBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    const QRect answerBox = twipsRect(360, 1920, 11295, 4095);
    Text1->setGeometry(answerBox);
    Text1->setFont(screenFont(QStringLiteral("Arial"), 14.25, true));
    Text1->setStyleSheet(QStringLiteral("color: #80FFFF; background: #008080; padding: 8px;"));
    addBoxFrame(this, answerBox);

    Label7 = addLabel(this, QStringLiteral("Label7"), {twips(1320), twips(6360)}, QString(), songFont(15.75),
                      cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_2"), {twips(9240), twips(6720)}, QStringLiteral("成绩"),
             kaiFont(15.75), ScreenColours::caption);
    Label3 = addLabel(this, QStringLiteral("Label3"), {twips(10080), twips(6720)}, QString(),
                      songFont(15.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_3"), {twips(7920), twips(7200)}, QStringLiteral("本课历史记录"),
             kaiFont(15.75), ScreenColours::caption);
    Label5 = addLabel(this, QStringLiteral("Label5"), {twips(10080), twips(7150)}, QString(),
                      songFont(15.75, true), QColor(0xFF, 0x50, 0x50), LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_4"), {twips(7920), twips(7680)}, QStringLiteral("本课练习次数"),
             kaiFont(15.75), ScreenColours::caption);
    Label2 = addLabel(this, QStringLiteral("Label2"), {twips(10080), twips(7680)}, QString(),
                      songFont(15.75, true), cyan, LabelBack::Outlined);
    Label1 = addLabel(this, QStringLiteral("Label1"), {twips(10080), twips(8280)}, QString(), songFont(14.25),
                      cyan, LabelBack::Outlined);

    // Moving the slider hands focus back to the answer box, so typing can go on without a click.
    connect(Text1, &AnswerBox::keyTyped, this, &Form5::typeKey);
    connect(Text1, &SentenceBox::mouseMoved, this, [this] { this->services.pointer.show(); });
    KeyPressFilter::install(Text2, [this](QChar key) { return lessonBoxKey(key); });
    connect(Slider1, &QSlider::valueChanged, this, &Form5::sliderChanged);
    connect(Slider1, &QSlider::sliderMoved, this, [this] { Text1->setFocus(); });
}

void Form5::buildButtons() {
    Command2 = addPictureButton(this, QStringLiteral("Command2"), twipsRect(1200, 7200, 1215, 420),
                                QStringLiteral("开始"));
    Command4 = addPictureButton(this, QStringLiteral("Command4"), twipsRect(2880, 7200, 1095, 420),
                                QStringLiteral("下一课"));
    Command3 = addPictureButton(this, QStringLiteral("Command3"), twipsRect(4440, 7200, 1575, 420),
                                QStringLiteral("暂停/继续"));
    Command1 = addPictureButton(this, QStringLiteral("Command1"), twipsRect(6480, 7200, 1215, 420),
                                QStringLiteral("返回"));
    // Start only needs an open file; start() itself positions at the lesson and handles a missing
    // one.
    connect(Command2, &PictureButton::clicked, this, [this] {
        if (lesson.isOpen())
            start();
    });
    connect(Command4, &PictureButton::clicked, this, &Form5::nextLesson);
    connect(Command3, &PictureButton::clicked, this, &Form5::pauseOrContinue);
    connect(Command1, &PictureButton::clicked, this, &QWidget::close);
}

void Form5::activated() {
    Text1->setFocus();
    if (activatedOnce)
        return;
    activatedOnce = true;
    setUp();
}

// The lesson to resume is one value for all series. Restoring the slider fires sliderChanged only
// when the stored value differs from 6. Label5 shows the best score only when positioning
// succeeds.
void Form5::setUp() {
    Command2->setFocus();
    lesson.readSeriesCounts();
    setLabelText(Label8, QStringLiteral("(1-") + lesson.lessonCount() + u')');
    lesson.stopPlayback();
    Timer1->setEnabled(false);
    const QString resumeAt = services.settings.getSetting(Sections::writeLesson, singleKey);
    if (!resumeAt.isEmpty())
        Text2->setText(resumeAt);
    if (lesson.isOpen() && positionAtLesson())
        setLabelText(Label5,
                     shownNumberText(services.settings.getSetting(Sections::listenRecord, lessonKey())));
    const QString pause = services.settings.getSetting(Sections::listenSlider, singleKey);
    if (!pause.isEmpty())
        Slider1->setValue(int(numberFromText(pause)));
    if (lesson.isOpen() && lesson.isPositioned())
        Label9->hide();
}

// Built from the series settings and the lesson box text, so counts and best scores are kept per
// lesson.
QString Form5::lessonKey() const {
    return perLessonKey(services.settings, Text2->text());
}

// On failure the reason goes into Label9 and Label2 keeps its old count.
bool Form5::positionAtLesson() {
    if (!lesson.positionAtLesson(Text2->text())) {
        setLabelText(Label9, lesson.missingLessonMessage(Text2->text()));
        return false;
    }
    setLabelText(Label2, shownNumberText(services.settings.getSetting(Sections::listenTimes, lessonKey())));
    return true;
}

// A lesson that cannot be found stops the replay timer and the engine, so keys from the former
// lesson are ignored; the pointer is hidden only when a sentence starts.
void Form5::start() {
    if (!positionAtLesson()) {
        Timer1->setEnabled(false);
        engine.stop();
        return;
    }
    startNextSentence();
    services.pointer.hide();
}

// Everything of a start but the positioning: the lesson's next sentence is current already.
void Form5::startNextSentence() {
    Timer1->setEnabled(false);
    lesson.stopPlayback();
    setLabelText(Label7, lesson.progressLine());
    Text1->setFocus();
    engine.startSentence(lesson.sentence());
    Text1->setPlainText(engine.boxText());
    lesson.playSentence();
    // Timer1 is off while the interval changes, so the wait counts from this playback: a 4200 ms
    // recording with a 6 second pause gives 10200 ms. An unreadable length keeps the former
    // interval.
    if (const qint64 length = lesson.recordingLength(); length > 0)
        Timer1->setInterval(int(length) + Slider1->value() * 1000);
    Timer1->setEnabled(true);
    lesson.countStart();
}

// Every key goes to the engine and the box is redrawn whether or not it was right. A finished last
// sentence ends the lesson; otherwise replays are cleared before the next sentence starts.
void Form5::typeKey(QChar key) {
    if (!engine.isRunning())
        return;
    engine.typeKey(key);
    Text1->setPlainText(engine.boxText());
    if (!engine.sentenceComplete())
        return;
    if (lesson.onLastSentence()) {
        finishLesson();
        return;
    }
    Timer1->setEnabled(false);
    lesson.stopPlayback();
    Text1->setFocus();
    lesson.moveToNextSentence();
    engine.clearReplays();
    startNextSentence();
}

// The engine hears of the replay before the audio plays, both on each Timer1 tick and on each
// resume from a pause.
void Form5::replay() {
    engine.replayed();
    lesson.replaySentence();
}

// The finished lesson number is saved first as the one to resume, and the practice count is saved
// as Label2 plus one. The best score is saved when none is stored or this score is higher. If
// scoreMovesOn passes, the resume point moves on, for example from 5 to 6, or back to "1" after
// the last of 12 lessons; otherwise it stays at the finished lesson while Text2 already shows the
// next.
void Form5::finishLesson() {
    Timer1->setEnabled(false);
    lesson.stopPlayback();
    engine.stop();
    const double finished = numberFromText(Text2->text());
    services.settings.saveSetting(Sections::writeLesson, singleKey, signBlankNumberText(finished));
    services.settings.saveSetting(Sections::listenTimes, lessonKey(),
                                  signBlankNumberText(numberFromText(Label2->text()) + 1));
    Command1->setFocus();
    services.pointer.show();
    const int score = dictationScore(engine.correctCount(), engine.penaltyPoints());
    setLabelText(Label3, plainNumberText(score));
    const QString best = services.settings.getSetting(Sections::listenRecord, lessonKey());
    if (best.isEmpty() || score > numberFromText(best))
        services.settings.saveSetting(Sections::listenRecord, lessonKey(), Label3->text());
    Text2->setText(BoxFilters::nextLessonText(Text2->text(), lesson.lessonCount()));
    Command2->setFocus();
    setLabelText(Label9, dictationVerdict(score));
    if (scoreMovesOn(score)) {
        const bool last = finished == numberFromText(lesson.lessonCount());
        services.settings.saveSetting(Sections::writeLesson, singleKey,
                                      last ? QStringLiteral("1") : signBlankNumberText(finished + 1));
    }
}

// Timer1 being on is what marks the lesson as playing: pausing stops it and the audio, and
// continuing turns it back on and replays at once.
void Form5::pauseOrContinue() {
    if (!engine.isRunning())
        return;
    if (Timer1->isEnabled()) {
        Timer1->setEnabled(false);
        lesson.stopPlayback();
        return;
    }
    Timer1->setEnabled(true);
    replay();
    Text1->setFocus();
}

// Moves the lesson box on within lessonCount(), then start() either begins it or stops on a
// missing lesson.
void Form5::nextLesson() {
    if (!lesson.isOpen())
        return;
    lesson.stopPlayback();
    Text2->setText(BoxFilters::nextLessonText(Text2->text(), lesson.lessonCount()));
    start();
}

// Returning false makes KeyPressFilter drop the key; Enter is kept and starts the typed lesson
// when a file is open.
bool Form5::lessonBoxKey(QChar key) {
    if (!BoxFilters::lessonBoxAccepts(Text2->text(), key))
        return false;
    if (key == BoxFilters::enter && lesson.isOpen())
        start();
    return true;
}

// The pause is saved at once and added to the current recording's length, for example 10 seconds
// and 3000 ms give 13000 ms.
void Form5::sliderChanged(int seconds) {
    services.settings.saveSetting(Sections::listenSlider, singleKey, plainNumberText(seconds));
    Timer1->setInterval(seconds * 1000 + int(lesson.recordingLength()));
}

// The replay timer stops and the lesson file is released before the menu is told.
void Form5::leave() {
    services.pointer.show();
    Timer1->setEnabled(false);
    lesson.close();
    Q_EMIT returnToMenu();
}
