/*
 * Builds the typing screen's controls at positions given in twips, hands its keys and buttons to a
 * TypingSession and shows what the session sends back through the TypingView methods. The
 * constructor builds controls first, then names them, then creates the session with this screen as
 * its view, and only then connects buttons and typed keys to it. Back and exit both close the
 * screen; exit also sets quitting, so afterLeaving emits quitProgram instead of returnToMenu.
 */
#include "typing_screen.h"

#include "sentence_box.h"
#include "settings/number_text.h"
#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_button.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>

namespace {
using ScreenColours::cyan;
// The speed bar's full value; showSpeed clamps to it while the speed label keeps the real number.
constexpr int highestSpeedShown = 600;
// The wrong-key style changes only the background, so swapping styles marks a wrong key without
// moving the text.
const QString typingBoxStyle = QStringLiteral("color: #00FF00; background: #008080; padding: 6px;");
const QString wrongKeyStyle = QStringLiteral("color: #00FF00; background: #A03030; padding: 6px;");
// Shared top of the bottom button row in twips; placeButton gives every button the same 855 by 375
// size.
constexpr int buttonTop = 7680;

void placeButton(PictureButton* button, int left) {
    button->setGeometry(twipsRect(left, buttonTop, 855, 375));
}
} // namespace

TypingScreen::TypingScreen(Services& services, QWidget* parent) : PracticeScreen(services, parent) {
    setObjectName(QStringLiteral("Form4"));
    setupPracticeWindow(this, QStringLiteral("打字训练"));
    setCursor(Artwork::backgroundPointer());
    buildControls();
    buildButtons();
    nameControls({{this, u"打字练习"},
                  {lessonBox, u"课号"},
                  {lessonRangeLabel, u"课号范围"},
                  {gradeLabel, u"成绩评语"},
                  {sentenceBox, u"要打的句子"},
                  {speedBar, u"速度条"},
                  {correctCountLabel, u"打对字数"},
                  {progressLabel, u"练习进度"},
                  {answerBox, u"打字框"},
                  {speedLabel, u"当前速度"},
                  {bestSpeedLabel, u"最高速度"},
                  {recordLabel, u"历史记录"},
                  {practiceCountLabel, u"练习次数"},
                  {startTimeLabel, u"开始时间"},
                  {endTimeLabel, u"完成时间"}});
    // Parented to the screen, so Qt deletes the session with it; the controls above must already
    // exist for the connections below.
    session = new TypingSession(services, *this, this);
    setKeyboardPlaces(answerBox, startButton, backButton);
    onStayingButton(startButton, [this] { session->start(); });
    onStayingButton(nextLessonButton, [this] { session->nextLesson(); });
    // The button was made checkable in buildButtons, so its checked state tells the session
    // whether key sound is now on or off.
    onStayingButton(keySoundButton, [this] { session->switchKeySound(keySoundButton->isChecked()); });
    // Typed characters go straight to the session; the answer box itself never changes its text on
    // a key.
    connect(answerBox, &AnswerBox::keyTyped, session, &TypingSession::typeKey);
    completeConstruction(session, sentenceBox);
}

void TypingScreen::buildControls() {
    addLabel(this, QStringLiteral("Label7"), {twips(9720), twips(360)}, QStringLiteral("打字练习"),
             kaiFont(21.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label5_6"), {twips(1320), twips(480)}, QStringLiteral("请选择课文"),
             kaiFont(15.75), ScreenColours::caption);
    // Cyan on a darker teal than the other screens' lesson boxes: cyan on light teal can hardly be read.
    lessonBox =
        addTextBox(this, QString::fromLatin1(TypingControls::lessonBox), twipsRect(3120, 480, 735, 390),
                   QString(), songFont(15.75, true), cyan, QColor(0x00, 0x70, 0x70));
    lessonBox->setMaxLength(324);
    hideCaret(lessonBox);
    lessonRangeLabel =
        addLabel(this, QString::fromLatin1(TypingControls::lessonRange), {twips(3960), twips(520)}, QString(),
                 songFont(14.25), ScreenColours::caption);
    gradeLabel = addLabel(this, QString::fromLatin1(TypingControls::grade), {twips(6960), twips(480)},
                          QString(), songFont(15.75), ScreenColours::teal);

    // The sentence and typing boxes have the same size, the typing box below; each gets a frame
    // drawn round the same rectangle.
    const QRect sourceBox = twipsRect(240, 1200, 11535, 2535);
    sentenceBox = new SentenceBox(this);
    sentenceBox->setObjectName(QString::fromLatin1(TypingControls::sentence));
    sentenceBox->setGeometry(sourceBox);
    sentenceBox->setFont(screenFont(QStringLiteral("Lucida Sans Unicode"), 14.25));
    sentenceBox->setStyleSheet(QStringLiteral("color: #00FF00; background: #008080; padding: 6px;"));
    addBoxFrame(this, sourceBox, 4);

    speedBar = new QProgressBar(this);
    speedBar->setObjectName(QString::fromLatin1(TypingControls::speedBar));
    speedBar->setGeometry(twipsRect(240, 3930, 2280, 195));
    // Values past highestSpeedShown fill the bar; showSpeed never passes a larger value.
    speedBar->setRange(0, highestSpeedShown);
    speedBar->setValue(0);
    speedBar->setTextVisible(false);
    speedBar->setStyleSheet(QStringLiteral("QProgressBar { background: #004040; border: 1px solid #004040; }"
                                           "QProgressBar::chunk { background: #00FF00; }"));
    correctCountLabel =
        addLabel(this, QString::fromLatin1(TypingControls::correctCount), {twips(2520), twips(3855)},
                 QString(), songFont(15.75), cyan, LabelBack::Outlined);
    progressLabel = addLabel(this, QString::fromLatin1(TypingControls::progress), {twips(3240), twips(3885)},
                             QString(), songFont(14.25), cyan, LabelBack::Outlined);

    const QRect typingBox = twipsRect(240, 4320, 11535, 2535);
    answerBox = new AnswerBox(this);
    answerBox->setObjectName(QString::fromLatin1(TypingControls::typing));
    answerBox->setGeometry(typingBox);
    QFont arial = screenFont(QStringLiteral("Arial"), 14.25, true);
    answerBox->setFont(arial);
    answerBox->setStyleSheet(typingBoxStyle);
    addBoxFrame(this, typingBox, 4);

    // Left to right, each item keeps its own place unless what stands before it would reach it; a value has
    // room for four digits, as fast typists reach, and is centred on the captions' line.
    const int rowTop = twips(7155);
    const QFont valueFont = songFont(12, true);
    // Room for a space and four eights plus 4 pixels; reach uses this, not the label's width,
    // because a value label is empty when placed and filled later.
    const int valueRoom = QFontMetrics(valueFont).horizontalAdvance(QStringLiteral(" 8888")) + 4;
    const int captionHeight = QFontMetrics(kaiFont(14.25)).height();
    int reach = 0;
    // An item starts at its own left unless the previous item's right edge plus 6 pixels lies
    // further right, so a long caption pushes the rest of the row along instead of overlapping.
    const auto place = [&](int left) { return QPoint(std::max(twips(left), reach + 6), rowTop); };
    // Records the caption's right edge as the reach for the next item.
    const auto caption = [&](const char* name, int left, const QString& text) {
        reach = addLabel(this, QString::fromLatin1(name), place(left), text, kaiFont(14.25),
                         ScreenColours::caption)
                    ->geometry()
                    .right();
    };
    const auto value = [&](const char* name, int left) {
        QLabel* made = addLabel(this, QString::fromLatin1(name), place(left), QString(), valueFont, cyan,
                                LabelBack::Outlined);
        // Centres the value on the caption line: with a 24-pixel caption and a 20-pixel label it
        // moves down 2 pixels.
        made->move(made->x(), rowTop + (captionHeight - made->height()) / 2);
        // Reach is fixed from the label's left plus valueRoom, so a later, longer number cannot
        // move the items after it.
        reach = made->x() + valueRoom;
        return made;
    };
    // The order of these calls matters: each one reads the reach left by the one before.
    caption("Label5_0", 480, QStringLiteral("当前速度"));
    speedLabel = value(TypingControls::speed, 1820);
    caption(TypingControls::speedUnit, 2280, QStringLiteral("字/分钟"));
    caption("Label5_1", 4080, QStringLiteral("最高速度"));
    bestSpeedLabel = value(TypingControls::bestSpeed, 5260);
    caption(TypingControls::bestSpeedUnit, 5880, QStringLiteral("字/分钟"));
    caption("Label5_4", 7680, QStringLiteral("历史记录"));
    recordLabel = value(TypingControls::record, 8880);
    caption(TypingControls::countCaption, 9600, QStringLiteral("练习次数"));
    practiceCountLabel = value(TypingControls::practiceCount, 10920);
    // The time labels sit on a row of their own at fixed positions and take no part in the reach.
    startTimeLabel = addLabel(this, QString::fromLatin1(TypingControls::startTime), {twips(960), twips(8520)},
                              QString(), songFont(14.25), cyan, LabelBack::Outlined);
    endTimeLabel = addLabel(this, QString::fromLatin1(TypingControls::endTime), {twips(2760), twips(8520)},
                            QString(), songFont(14.25), cyan, LabelBack::Outlined);
}

void TypingScreen::buildButtons() {
    const auto button = [this](const char* name, int left, const QString& caption) {
        PictureButton* made = addPictureButton(this, QString::fromLatin1(name), {}, caption);
        placeButton(made, left);
        // The screen itself shows the background pointer set in the constructor; the buttons show
        // the plain arrow.
        made->setCursor(Qt::ArrowCursor);
        return made;
    };
    startButton = button(TypingControls::start, 700, QStringLiteral("开始"));
    nextLessonButton = button(TypingControls::nextLesson, 3100, QStringLiteral("下一课"));
    backButton = button(TypingControls::back, 5500, QStringLiteral("返回"));
    keySoundButton = button(TypingControls::keySound, 7900, QStringLiteral("按键音"));
    exitButton = button(TypingControls::exit, 10300, QStringLiteral("退出"));
    // The button stays where it is and shows pressed while the sound is on, so that a second press ends it.
    keySoundButton->setCheckable(true);
    // Back only closes; quitting stays false, so afterLeaving sends returnToMenu.
    connect(backButton, &PictureButton::clicked, this, &QWidget::close);
    connect(exitButton, &PictureButton::clicked, this, [this] {
        // Set before close so that afterLeaving sees it and sends quitProgram.
        quitting = true;
        close();
    });
}

void TypingScreen::everyActivation() {
    answerBox->setFocus();
}

void TypingScreen::setUp() {
    startButton->setFocus();
    PracticeScreen::setUp();
}

// Messages and sentences share the sentence box, so a message replaces the sentence shown.
void TypingScreen::showMessage(const QString& text) {
    sentenceBox->setPlainText(text);
}

void TypingScreen::showSentence(const QString& text) {
    sentenceBox->setPlainText(text);
}

void TypingScreen::showTyped(const QString& text) {
    answerBox->setPlainText(text);
}

void TypingScreen::showCorrectCount(const QString& text) {
    setLabelText(correctCountLabel, text);
}

void TypingScreen::showSpeed(int speed, const QString& bestText) {
    setLabelText(speedLabel, plainNumberText(speed));
    // A speed of 750 shows "750" in the label and a full bar.
    speedBar->setValue(std::min(speed, highestSpeedShown));
    setLabelText(bestSpeedLabel, bestText);
}

void TypingScreen::showRecord(const QString& text) {
    setLabelText(recordLabel, text);
}

void TypingScreen::showGrade(const QString& text) {
    setLabelText(gradeLabel, text);
}

void TypingScreen::showEndTime(const QString& text) {
    setLabelText(endTimeLabel, text);
}

// A short sign in the box the learner looks at; the keyboard stays where it is.
void TypingScreen::showWrongKey(bool shown) {
    // Called with true on a wrong key and false to restore the normal look.
    answerBox->setStyleSheet(shown ? wrongKeyStyle : typingBoxStyle);
}

void TypingScreen::afterLeaving() {
    if (quitting)
        Q_EMIT quitProgram();
    else
        Q_EMIT returnToMenu();
}
