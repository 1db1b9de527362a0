/*
 * Builds the follow-reading window and routes its controls to a FollowReadingSession, which the
 * constructor makes and parents to the window. The session drives the window back through the show
 * methods below. Two small boxes hold the read and follow counts. Key filters limit what can be
 * typed in them, and each text change is sent to the session. A listening line is given the
 * sentence box's rectangle and shows the voice level, the words heard and the notices, while the
 * sentence box shows either the sentence or a message. R and the arrow keys are window shortcuts
 * for playing back and for moving through the repeated sentences.
 */
#include "follow_reading_screen.h"

#include "box_filters.h"
#include "key_press_filter.h"
#include "listening_line.h"
#include "sentence_box.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <algorithm>

using ScreenColours::cyan;

FollowReadingScreen::FollowReadingScreen(Services& services, QWidget* parent)
    : PracticeScreen(services, parent) {
    setObjectName(QStringLiteral("Form2"));
    setupPracticeWindow(this, QStringLiteral("句子跟读"));
    buildControls();
    nameControls({{this, u"口语练习"},
                  {lessonBox, u"课号"},
                  {lessonRangeLabel, u"课号范围"},
                  {readTimesBox, u"朗读遍数"},
                  {followTimesBox, u"跟读遍数"},
                  {sentenceBox, u"跟读的句子"},
                  {progressLabel, u"练习进度"},
                  {practiceCountLabel, u"练习次数"},
                  {startTimeLabel, u"开始时间"}});
    // Left to right, as the buttons stand.
    setTabOrder(startButton, ownVoiceButton);
    setTabOrder(ownVoiceButton, nextLessonButton);
    setTabOrder(nextLessonButton, addToReviewButton);
    setTabOrder(addToReviewButton, backButton);
    // Made after the tab order and every control exist, because the connections below need both
    // the controls and the session.
    session = new FollowReadingSession(services, *this, this);
    // Only the start button is given as a keyboard place; this screen has no answer box and no
    // back-button place.
    setKeyboardPlaces(nullptr, startButton, nullptr);
    onStayingButton(startButton, [this] { session->start(); });
    onStayingButton(nextLessonButton, [this] { session->nextLesson(); });
    onStayingButton(ownVoiceButton, [this] { session->playOwnVoice(); });
    addListeningKeys();
    // textChanged fires for programmatic setText as well as for typing, so every value shown
    // through showReadTimes or showFollowTimes is also reported to the session.
    connect(readTimesBox, &QLineEdit::textChanged, session, &FollowReadingSession::readTimesEdited);
    connect(followTimesBox, &QLineEdit::textChanged, session, &FollowReadingSession::followTimesEdited);
    // Runs last and receives the sentence box.
    completeConstruction(session, sentenceBox);
}

void FollowReadingScreen::buildControls() {
    addLabel(this, QStringLiteral("Label2_4"), {twips(9960), twips(600)}, QStringLiteral("口语练习"),
             kaiFont(21.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label2_0"), {twips(1800), twips(600)}, QStringLiteral("请选择课文"),
             kaiFont(15.75), ScreenColours::caption);
    lessonBox = addTextBox(this, QString::fromLatin1(FollowReadingControls::lessonBox),
                           twipsRect(3480, 600, 735, 390), QStringLiteral("1"), songFont(15.75, true),
                           Qt::black, ScreenColours::lightTeal);
    lessonRangeLabel =
        addLabel(this, QString::fromLatin1(FollowReadingControls::lessonRange), {twips(4320), twips(660)},
                 QString(), songFont(15.75, true), ScreenColours::caption);
    addLabel(this, QStringLiteral("Label2_1"), {twips(5640), twips(645)}, QStringLiteral("朗读遍数"),
             kaiFont(15.75), ScreenColours::caption);
    readTimesBox = addTextBox(this, QString::fromLatin1(FollowReadingControls::readTimes),
                              twipsRect(7080, 600, 495, 375), QStringLiteral("1"), songFont(15.75, true),
                              Qt::black, ScreenColours::lightTeal);
    addLabel(this, QStringLiteral("Label2_2"), {twips(7800), twips(645)}, QStringLiteral("跟读遍数"),
             kaiFont(15.75), ScreenColours::caption);
    followTimesBox = addTextBox(this, QString::fromLatin1(FollowReadingControls::followTimes),
                                twipsRect(9240, 600, 495, 375), QStringLiteral("1"), songFont(15.75, true),
                                Qt::black, ScreenColours::lightTeal);
    // The read-times box keeps its caret; the lesson and follow boxes hide it.
    for (QLineEdit* box : {lessonBox, followTimesBox})
        hideCaret(box);

    const QRect sentencePlace = twipsRect(240, 1920, 11415, 4335);
    sentenceBox = new SentenceBox(this);
    sentenceBox->setObjectName(QString::fromLatin1(FollowReadingControls::sentence));
    sentenceBox->setGeometry(sentencePlace);
    sentenceBox->setFont(screenFont(QStringLiteral("Georgia"), 15.75));
    sentenceBox->setStyleSheet(QStringLiteral("color: #80FFFF; background: #008080; padding: 8px;"));
    addBoxFrame(this, sentencePlace);
    // Made after the sentence box and given the same rectangle, so its lines are placed relative
    // to the sentence.
    listening = std::make_unique<ListeningLine>(this, sentencePlace);

    progressLabel =
        addLabel(this, QString::fromLatin1(FollowReadingControls::progress), {twips(840), twips(6720)},
                 QString(), songFont(15.75), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label2_3"), {twips(6720), twips(7200)}, QStringLiteral("已练次数"),
             kaiFont(15.75), ScreenColours::caption);
    practiceCountLabel =
        addLabel(this, QString::fromLatin1(FollowReadingControls::practiceCount), {twips(8280), twips(7200)},
                 QString(), songFont(15.75), cyan, LabelBack::Outlined);
    startTimeLabel =
        addLabel(this, QString::fromLatin1(FollowReadingControls::startTime), {twips(9600), twips(8520)},
                 QString(), songFont(14.25), cyan, LabelBack::Outlined);

    startButton = addPictureButton(this, QString::fromLatin1(FollowReadingControls::start),
                                   twipsRect(1920, 8040, 1095, 375), QStringLiteral("开始"));
    nextLessonButton = addPictureButton(this, QString::fromLatin1(FollowReadingControls::nextLesson),
                                        twipsRect(5280, 8040, 1095, 375), QStringLiteral("下一课"));
    ownVoiceButton = addPictureButton(this, QString::fromLatin1(FollowReadingControls::ownVoice),
                                      twipsRect(3600, 8040, 1095, 375), QStringLiteral("回放"));
    // Starts disabled; the session enables it through enableOwnPlayback once there is a repetition
    // to play.
    ownVoiceButton->setEnabled(false);
    backButton = addPictureButton(this, QString::fromLatin1(FollowReadingControls::back),
                                  twipsRect(8760, 8040, 1215, 375), QStringLiteral("返回"));

    connect(backButton, &PictureButton::clicked, this, &QWidget::close);
    addToReviewButton = addReviewButton(twipsRect(6900, 8040, 1455, 375));
    // The follow box allows a single digit: "" with '9' reads 9 and is allowed, but "1" with '0'
    // reads 10 and is refused.
    KeyPressFilter::install(followTimesBox, [this](QChar key) {
        return BoxFilters::followBoxAccepts(followTimesBox->text(), key);
    });
    // The read box refuses a first '0', because the text would read 0, below the minimum of 1;
    // Backspace is always let through.
    KeyPressFilter::install(
        readTimesBox, [this](QChar key) { return BoxFilters::readBoxAccepts(readTimesBox->text(), key); });
}

// R plays the learner's repetition back; the arrows go through the lesson's repeated sentences. A box being
// typed in keeps its keys.
void FollowReadingScreen::addListeningKeys() {
    const auto addKey = [this](Qt::Key key, auto action) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The shortcut works while the keyboard is anywhere in this window, including its child
        // controls.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addKey(Qt::Key_R, [this] { session->playOwnVoice(); });
    // -1 steps back through the repeated sentences and +1 steps forward.
    addKey(Qt::Key_Left, [this] { session->showRepeatedSentence(-1); });
    addKey(Qt::Key_Right, [this] { session->showRepeatedSentence(1); });
}

void FollowReadingScreen::showVoiceLevel(double level) {
    listening->showVoiceLevel(level);
}

void FollowReadingScreen::showWordsHeard(const SpokenScore& score) {
    listening->showWordsHeard(score);
}

void FollowReadingScreen::showCannotHear() {
    listening->showCannotHear();
}

void FollowReadingScreen::showInputTrouble(InputTrouble trouble) {
    listening->showInputTrouble(trouble);
}

void FollowReadingScreen::enableOwnPlayback(bool enabled) {
    ownVoiceButton->setEnabled(enabled);
}

void FollowReadingScreen::showPlayingBack(int sentenceNumber) {
    const QString told = QStringLiteral("回放第 %1 句：先放原声，再放你的跟读").arg(sentenceNumber);
    // The first form is escaped for rich text, so a '<' or '&' shows as written; the second form
    // is the same text left plain.
    listening->showWordsLine(told.toHtmlEscaped(), told);
}

void FollowReadingScreen::showMessage(const QString& text) {
    // A message takes the sentence box's place until the next showSentence puts a sentence back.
    sentenceBox->setPlainText(text);
}

// Beside the sentence, where the microphone's notice goes: the sentence box keeps the sentence.
void FollowReadingScreen::showSoundLost(const QString& text) {
    listening->showWordsLine(text.toHtmlEscaped(), text);
}

void FollowReadingScreen::showSentence(const QString& text) {
    sentenceBox->setPlainText(text);
}

void FollowReadingScreen::showReadTimes(const QString& text) {
    // As with every setText on this box, the change is reported to readTimesEdited as well.
    readTimesBox->setText(text);
}

void FollowReadingScreen::showFollowTimes(const QString& text) {
    followTimesBox->setText(text);
}
