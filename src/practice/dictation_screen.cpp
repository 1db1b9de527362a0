/*
 * Builds the dictation window's controls at fixed twips positions and hands the learner's actions
 * to a DictationSession, which it creates with itself as the parent. The session drives the window
 * back through the DictationView methods at the end of the file. The constructor keeps a fixed
 * order: first the controls, then their names, then the session, then the hooks that call into the
 * session, and completeConstruction last. Each show method writes into one control. The pause
 * slider is the only control that must be kept from reporting the session's own value back to the
 * session.
 */
#include "dictation_screen.h"

#include "sentence_box.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

namespace {
using ScreenColours::cyan;
// Messages start at their own place and may use the whole row above the answer box.
constexpr QPoint messageHome{twips(5520), twips(1200)};
// The top of this rectangle is in twips, as the message home's is, but its left of 24, width of
// 752 and height of 42 are plain pixels.
constexpr QRect messageArea{24, twips(1200), 752, 42};
} // namespace

DictationScreen::DictationScreen(Services& services, QWidget* parent) : PracticeScreen(services, parent) {
    setObjectName(QStringLiteral("Form5"));
    setupPracticeWindow(this, QStringLiteral("听力训练"));
    buildControls();
    buildButtons();
    nameControls({{this, u"听力练习"},
                  {lessonBox, u"课号"},
                  {lessonRangeLabel, u"课号范围"},
                  {pauseSlider, u"读句间隔"},
                  {messageLabel, u"提示"},
                  {answerBox, u"听写框"},
                  {progressLabel, u"练习进度"},
                  {scoreLabel, u"本次成绩"},
                  {recordLabel, u"本课最好成绩"},
                  {practiceCountLabel, u"练习次数"},
                  {startTimeLabel, u"开始时间"}});
    // The session is made after every control it reaches through this view exists. With this
    // window as its Qt parent, it is deleted together with the window.
    session = new DictationSession(services, *this, this);
    setKeyboardPlaces(answerBox, startButton, backButton);
    onStayingButton(startButton, [this] { session->start(); });
    onStayingButton(nextLessonButton, [this] { session->nextLesson(); });
    onStayingButton(pauseButton, [this] { session->pauseOrContinue(); });
    // Each key typed in the answer box goes to the session, which judges it and then rewrites the
    // whole box through showTyped.
    connect(answerBox, &AnswerBox::keyTyped, session, &DictationSession::typeKey);
    // Each change to the slider is stored as a setting by setPauseSeconds; showPauseSeconds blocks
    // this connection when the session moves the slider itself.
    connect(pauseSlider, &QSlider::valueChanged, session, &DictationSession::setPauseSeconds);
    // Runs last, once the session and every control exist, and receives the answer box.
    completeConstruction(session, answerBox);
}

void DictationScreen::buildControls() {
    addLabel(this, QStringLiteral("Label4_5"), {twips(9960), twips(600)}, QStringLiteral("听力练习"),
             kaiFont(21.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_0"), {twips(1680), twips(600)}, QStringLiteral("请选择课文"),
             kaiFont(15.75), ScreenColours::caption);
    lessonBox =
        addTextBox(this, QString::fromLatin1(DictationControls::lessonBox), twipsRect(3360, 600, 735, 375),
                   QStringLiteral("1"), songFont(15.75, true), Qt::black, ScreenColours::lightTeal);
    // The lesson box shows no caret, although it still takes keys.
    hideCaret(lessonBox);
    lessonRangeLabel =
        addLabel(this, QString::fromLatin1(DictationControls::lessonRange), {twips(4200), twips(600)},
                 QString(), songFont(15.75, true), ScreenColours::caption);
    addLabel(this, QStringLiteral("Label4_1"), {twips(5400), twips(670)}, QStringLiteral("读句间隔"),
             kaiFont(15.75), ScreenColours::caption);
    pauseSlider = new QSlider(Qt::Horizontal, this);
    pauseSlider->setObjectName(QString::fromLatin1(DictationControls::pauseSlider));
    pauseSlider->setGeometry(twipsRect(6960, 680, 2535, 255));
    // The range 0 to 30 matches the clamp the session applies to the stored pause, so a stored
    // value always fits the slider.
    pauseSlider->setRange(0, 30);
    pauseSlider->setSingleStep(1);
    pauseSlider->setPageStep(10);
    pauseSlider->setTickPosition(QSlider::NoTicks);
    // The starting 6 matches the session's default pause, for when no pause has been stored.
    pauseSlider->setValue(6);
    pauseSlider->setToolTip(QStringLiteral("每句重放之间的停顿（秒）"));
    // Starts at messageHome; showMessage later places each text within messageArea.
    messageLabel = addLabel(this, QString::fromLatin1(DictationControls::message), messageHome, QString(),
                            kaiFont(15.75, true), QColor(0xFF, 0xF0, 0xA0), LabelBack::Outlined);

    answerBox = new AnswerBox(this);
    answerBox->setObjectName(QString::fromLatin1(DictationControls::answer));
    // The same rectangle places both the box and the frame drawn around it.
    const QRect answerPlace = twipsRect(360, 1920, 11295, 4095);
    answerBox->setGeometry(answerPlace);
    answerBox->setFont(screenFont(QStringLiteral("Arial"), 14.25, true));
    answerBox->setStyleSheet(QStringLiteral("color: #80FFFF; background: #008080; padding: 8px;"));
    addBoxFrame(this, answerPlace);

    progressLabel =
        addLabel(this, QString::fromLatin1(DictationControls::progress), {twips(1320), twips(6360)},
                 QString(), songFont(15.75), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_2"), {twips(9240), twips(6720)}, QStringLiteral("成绩"),
             kaiFont(15.75), ScreenColours::caption);
    scoreLabel = addLabel(this, QString::fromLatin1(DictationControls::score), {twips(10080), twips(6720)},
                          QString(), songFont(15.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_3"), {twips(7920), twips(7200)}, QStringLiteral("本课历史记录"),
             kaiFont(15.75), ScreenColours::caption);
    recordLabel =
        addLabel(this, QString::fromLatin1(DictationControls::lessonRecord), {twips(10080), twips(7150)},
                 QString(), songFont(15.75, true), QColor(0xFF, 0x50, 0x50), LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label4_4"), {twips(7920), twips(7680)}, QStringLiteral("本课练习次数"),
             kaiFont(15.75), ScreenColours::caption);
    practiceCountLabel =
        addLabel(this, QString::fromLatin1(DictationControls::practiceCount), {twips(10080), twips(7680)},
                 QString(), songFont(15.75, true), cyan, LabelBack::Outlined);
    startTimeLabel =
        addLabel(this, QString::fromLatin1(DictationControls::startTime), {twips(10080), twips(8280)},
                 QString(), songFont(14.25), cyan, LabelBack::Outlined);

    // Tab reaches the pause, whose arrow keys then set it; set with the pointer, it hands the keyboard back
    // to the answer, which a click never took from it.
    pauseSlider->setFocusPolicy(Qt::TabFocus);
    connect(pauseSlider, &QSlider::actionTriggered, this, [this] {
        if (!pauseSlider->hasFocus())
            answerBox->setFocus();
    });
}

void DictationScreen::buildButtons() {
    startButton = addPictureButton(this, QString::fromLatin1(DictationControls::start),
                                   twipsRect(1200, 7200, 1215, 420), QStringLiteral("开始"));
    nextLessonButton = addPictureButton(this, QString::fromLatin1(DictationControls::nextLesson),
                                        twipsRect(2880, 7200, 1095, 420), QStringLiteral("下一课"));
    pauseButton = addPictureButton(this, QString::fromLatin1(DictationControls::pause),
                                   twipsRect(4440, 7200, 1575, 420), QStringLiteral("暂停/继续"));
    backButton = addPictureButton(this, QString::fromLatin1(DictationControls::back),
                                  twipsRect(6480, 7200, 1215, 420), QStringLiteral("返回"));
    // The back button only closes the window; any work on leaving is done by the close that
    // follows.
    connect(backButton, &PictureButton::clicked, this, &QWidget::close);
    // Placed below the start button, in the row under the four main buttons.
    addReviewButton(twipsRect(1200, 7800, 1455, 420));
}

// Each time the window becomes active, the keyboard goes back to the answer box.
void DictationScreen::everyActivation() {
    answerBox->setFocus();
}

void DictationScreen::setUp() {
    // The start button takes the keyboard before the shared setUp runs.
    startButton->setFocus();
    PracticeScreen::setUp();
}

void DictationScreen::showMessage(const QString& text) {
    setMessageText(messageLabel, text, messageHome, messageArea);
}

void DictationScreen::showTyped(const QString& text) {
    // Replaces the whole box text, so the box shows exactly the run's current text and never the
    // learner's raw typing.
    answerBox->setPlainText(text);
}

void DictationScreen::showScore(const QString& text) {
    setLabelText(scoreLabel, text);
}

void DictationScreen::showLessonRecord(const QString& text) {
    setLabelText(recordLabel, text);
}

// Shown as the session has it: the slider's own change would store the value again.
void DictationScreen::showPauseSeconds(int seconds) {
    // The blocker lasts until the method returns, so only this single setValue is kept quiet.
    const QSignalBlocker quiet(pauseSlider);
    pauseSlider->setValue(seconds);
}
