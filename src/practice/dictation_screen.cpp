#include "dictation_screen.h"

#include "box_filters.h"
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
// Messages start at their own place and may use the whole row above the answer box.
constexpr QPoint messageHome{twips(5520), twips(1200)};
constexpr QRect messageArea{24, twips(1200), 752, 42};
} // namespace

DictationScreen::DictationScreen(Services& services, QWidget* parent)
    : PracticeScreen(services, PracticeKind::Dictation, Sections::dictationCount, false, parent) {
    setObjectName(QStringLiteral("Form5"));
    setupPracticeWindow(this, QStringLiteral("听力训练"));
    buildControls();
    buildButtons();
    replayTimer = services.timers.createTimer(this);
    replayTimer->setObjectName(QStringLiteral("Timer1"));
    connect(replayTimer, &ScreenTimer::timeout, this, &DictationScreen::replay);
    completeConstruction(startTimeLabel, answerBox);
}

void DictationScreen::buildControls() {
    addLabel(this, QStringLiteral("Label4_5"), {twips(9960), twips(600)}, QStringLiteral("听力练习"),
             kaiFont(21.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_0"), {twips(1680), twips(600)}, QStringLiteral("请选择课文"),
             kaiFont(15.75), ScreenColours::caption);
    lessonBox = addTextBox(this, QStringLiteral("Text2"), twipsRect(3360, 600, 735, 375), QStringLiteral("1"),
                           songFont(15.75, true), Qt::black, ScreenColours::lightTeal);
    hideCaret(lessonBox);
    lessonRangeLabel = addLabel(this, QStringLiteral("Label8"), {twips(4200), twips(600)}, QString(),
                                songFont(15.75, true), ScreenColours::caption);
    addLabel(this, QStringLiteral("Label4_1"), {twips(5400), twips(670)}, QStringLiteral("读句间隔"),
             kaiFont(15.75), ScreenColours::caption);
    pauseSlider = new QSlider(Qt::Horizontal, this);
    pauseSlider->setObjectName(QStringLiteral("Slider1"));
    pauseSlider->setGeometry(twipsRect(6960, 680, 2535, 255));
    pauseSlider->setRange(0, 30);
    pauseSlider->setSingleStep(1);
    pauseSlider->setPageStep(10);
    pauseSlider->setTickPosition(QSlider::NoTicks);
    pauseSlider->setValue(6);
    pauseSlider->setToolTip(QStringLiteral("每句重放之间的停顿（秒）"));
    messageLabel = addLabel(this, QStringLiteral("Label9"), messageHome, QString(), kaiFont(15.75, true),
                            QColor(0xFF, 0xF0, 0xA0), LabelBack::Outlined);

    answerBox = new AnswerBox(this);
    answerBox->setObjectName(QStringLiteral("Text1"));
    const QRect answerPlace = twipsRect(360, 1920, 11295, 4095);
    answerBox->setGeometry(answerPlace);
    answerBox->setFont(screenFont(QStringLiteral("Arial"), 14.25, true));
    answerBox->setStyleSheet(QStringLiteral("color: #80FFFF; background: #008080; padding: 8px;"));
    addBoxFrame(this, answerPlace);

    progressLabel = addLabel(this, QStringLiteral("Label7"), {twips(1320), twips(6360)}, QString(),
                             songFont(15.75), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_2"), {twips(9240), twips(6720)}, QStringLiteral("成绩"),
             kaiFont(15.75), ScreenColours::caption);
    scoreLabel = addLabel(this, QStringLiteral("Label3"), {twips(10080), twips(6720)}, QString(),
                          songFont(15.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_3"), {twips(7920), twips(7200)}, QStringLiteral("本课历史记录"),
             kaiFont(15.75), ScreenColours::caption);
    recordLabel = addLabel(this, QStringLiteral("Label5"), {twips(10080), twips(7150)}, QString(),
                           songFont(15.75, true), QColor(0xFF, 0x50, 0x50), LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_4"), {twips(7920), twips(7680)}, QStringLiteral("本课练习次数"),
             kaiFont(15.75), ScreenColours::caption);
    practiceCountLabel = addLabel(this, QStringLiteral("Label2"), {twips(10080), twips(7680)}, QString(),
                                  songFont(15.75, true), cyan, LabelBack::Outlined);
    startTimeLabel = addLabel(this, QStringLiteral("Label1"), {twips(10080), twips(8280)}, QString(),
                              songFont(14.25), cyan, LabelBack::Outlined);

    connect(answerBox, &AnswerBox::keyTyped, this, &DictationScreen::typeKey);
    connect(pauseSlider, &QSlider::valueChanged, this, &DictationScreen::sliderChanged);
    // The pause is set with the pointer only: arrow keys belong to the learner's answer.
    pauseSlider->setFocusPolicy(Qt::NoFocus);
    connect(pauseSlider, &QSlider::actionTriggered, this, [this] { answerBox->setFocus(); });
}

void DictationScreen::buildButtons() {
    startButton = addPictureButton(this, QStringLiteral("Command2"), twipsRect(1200, 7200, 1215, 420),
                                   QStringLiteral("开始"));
    nextLessonButton = addPictureButton(this, QStringLiteral("Command4"), twipsRect(2880, 7200, 1095, 420),
                                        QStringLiteral("下一课"));
    pauseButton = addPictureButton(this, QStringLiteral("Command3"), twipsRect(4440, 7200, 1575, 420),
                                   QStringLiteral("暂停/继续"));
    backButton = addPictureButton(this, QStringLiteral("Command1"), twipsRect(6480, 7200, 1215, 420),
                                  QStringLiteral("返回"));
    onStayingButton(startButton, [this] {
        if (lesson.isOpen())
            startLesson();
    });
    onStayingButton(nextLessonButton, [this] { nextLesson(); });
    onStayingButton(pauseButton, [this] { pauseOrContinue(); });
    connect(backButton, &PictureButton::clicked, this, &QWidget::close);
}

void DictationScreen::everyActivation() {
    answerBox->setFocus();
}

void DictationScreen::setUp() {
    startButton->setFocus();
    readSeriesCounts();
    lesson.stopPlayback();
    replayTimer->setEnabled(false);
    const QString resumeAt = services.settings.getSetting(Sections::dictationLesson, singleKey);
    if (!resumeAt.isEmpty())
        lessonBox->setText(resumeAt);
    // Every series shares the stored lesson, which this one may not have.
    if (lesson.isOpen() && positionAtStoredLesson())
        showLessonRecord();
    const QString pause = services.settings.getSetting(Sections::dictationPause, singleKey);
    if (!pause.isEmpty())
        pauseSlider->setValue(int(numberFromText(pause)));
    if (lesson.isOpen() && lesson.isPositioned())
        messageLabel->hide();
}

QWidget* DictationScreen::keyboardHome() const {
    if (run.isRunning())
        return answerBox;
    return lesson.isPositioned() ? static_cast<QWidget*>(startButton) : lessonBox;
}

void DictationScreen::showMessage(const QString& text) {
    setMessageText(messageLabel, text, messageHome, messageArea);
}

// The best score of the lesson being practised, whichever way it was chosen.
void DictationScreen::showLessonRecord() {
    setLabelText(recordLabel,
                 shownNumberText(services.settings.getSetting(Sections::dictationRecord, lessonKey())));
}

void DictationScreen::beginLesson() {
    showLessonRecord();
    run.startSentence(lesson.sentence());
    playCurrentSentence();
    services.pointer.hide();
}

void DictationScreen::startSentence() {
    run.nextSentence(lesson.sentence());
    playCurrentSentence();
}

void DictationScreen::stopLesson() {
    replayTimer->setEnabled(false);
    run.stop();
}

// What every sentence's start shows and plays, once the run has begun it.
void DictationScreen::playCurrentSentence() {
    replayTimer->setEnabled(false);
    lesson.stopPlayback();
    setLabelText(progressLabel, lesson.progressLine());
    answerBox->setFocus();
    answerBox->setPlainText(run.boxText());
    lesson.playSentence();
    if (const qint64 length = lesson.recordingLength(); length > 0)
        replayTimer->setInterval(int(length) + pauseSlider->value() * 1000);
    replayTimer->setEnabled(true);
    lesson.countStart();
    recordSentenceStart();
}

void DictationScreen::typeKey(QChar key) {
    if (!run.isRunning())
        return;
    typeRecorded(run, recorder, key);
    answerBox->setPlainText(run.boxText());
    if (!run.sentenceComplete())
        return;
    if (lesson.onLastSentence())
        finishLesson();
    else
        moveToNextSentence();
}

void DictationScreen::replay() {
    run.replayed();
    recorder.replayed();
    lesson.replaySentence();
}

void DictationScreen::finishLesson() {
    replayTimer->setEnabled(false);
    lesson.stopPlayback();
    run.stop();
    const double finished = numberFromText(lessonBox->text());
    services.settings.saveSetting(Sections::dictationLesson, singleKey, signBlankNumberText(finished));
    const QString count = practiceCount.after(1);
    services.settings.saveSetting(Sections::dictationCount, lessonKey(), count);
    backButton->setFocus();
    services.pointer.show();
    const int score = run.score();
    setLabelText(scoreLabel, plainNumberText(score));
    const QString best = services.settings.getSetting(Sections::dictationRecord, lessonKey());
    if (best.isEmpty() || score > numberFromText(best))
        services.settings.saveSetting(Sections::dictationRecord, lessonKey(), plainNumberText(score));
    // The lesson just finished stays on show with its new count and best score until the next one starts.
    practiceCount.load(count);
    setLabelText(practiceCountLabel, practiceCount.shownText());
    showLessonRecord();
    lessonBox->setText(BoxFilters::nextLessonText(lessonBox->text(), lesson.lessonCount()));
    startButton->setFocus();
    showMessage(dictationVerdict(score));
    if (scoreMovesOn(score)) {
        const bool last = finished == numberFromText(lesson.lessonCount());
        services.settings.saveSetting(Sections::dictationLesson, singleKey,
                                      last ? QStringLiteral("1") : signBlankNumberText(finished + 1));
    }
    // After the progress the learner relies on: a kill in between loses the record of the run, not the count.
    recordLessonEnd(score);
}

void DictationScreen::pauseOrContinue() {
    if (!run.isRunning())
        return;
    if (replayTimer->isEnabled()) {
        replayTimer->setEnabled(false);
        lesson.stopPlayback();
        return;
    }
    replayTimer->setEnabled(true);
    replay();
}

void DictationScreen::sliderChanged(int seconds) {
    services.settings.saveSetting(Sections::dictationPause, singleKey, plainNumberText(seconds));
    replayTimer->setInterval(seconds * 1000 + int(lesson.recordingLength()));
}

void DictationScreen::leave() {
    services.pointer.show();
    replayTimer->setEnabled(false);
    lesson.close();
    Q_EMIT returnToMenu();
}
