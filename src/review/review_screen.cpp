/*
 * Builds the 复习 window's labels, answer box, listening line and three buttons, and implements
 * ReviewView so that a ReviewSession can drive them. The screen owns the session as a Qt child and
 * routes input to it. Typed keys go to typeKey, the next button to goOn and 不再复习 to retire, while
 * 返回 and Escape close the window. After each button action, and whenever the screen is shown,
 * focus moves to the place the session's keyboardHome names. Closing makes the session leave and
 * emits returnToMenu, once only.
 */
#include "review_screen.h"

#include "platform/services.h"
#include "practice/listening_line.h"
#include "practice/practice_screen.h"
#include "practice/sentence_box.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_button.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShortcut>
#include <functional>

namespace {
// The message label's resting place, and the area setMessageText fits its text into.
constexpr QPoint messageHome{twips(1200), twips(1200)};
constexpr QRect messageArea{24, twips(1200), 752, 42};
const QColor verdictColour{0xFF, 0xF0, 0xA0};
} // namespace

ReviewScreen::ReviewScreen(Services& services, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reviewScreen"));
    setupPracticeWindow(this, QStringLiteral("复习"));
    buildControls();
    // The names are keyed by widgets that buildControls has just created, so it must run first.
    nameControls({{this, u"复习"},
                  {skillLabel, u"复习方式"},
                  {placeLabel, u"句子出处"},
                  {messageLabel, u"提示"},
                  {box, u"复习框"},
                  {verdictLabel, u"复习结果"},
                  {progressLabel, u"复习进度"}});
    // Tab runs from the next button to 不再复习 and then to 返回.
    setTabOrder(nextButton, retireButton);
    setTabOrder(retireButton, backButton);
    // The session is created once the controls exist, since open() at the end shows its first
    // caption and message through them. As a child it is deleted with the screen.
    session = new ReviewSession(services, *this, this);
    connect(session, &ReviewSession::historyNotWritten, this, &ReviewScreen::historyNotWritten);
    connect(box, &AnswerBox::keyTyped, session, &ReviewSession::typeKey);
    // staying wraps a button action so that focus afterwards returns to the session's keyboard
    // home, for example the answer box when the next item is typed.
    const auto staying = [this](PictureButton* button, const std::function<void()>& action) {
        connect(button, &PictureButton::clicked, this, [this, action] {
            action();
            moveKeyboardTo(session->keyboardHome());
        });
    };
    staying(nextButton, [this] { session->goOn(); });
    staying(retireButton, [this] { session->retire(); });
    connect(backButton, &PictureButton::clicked, this, &QWidget::close);
    // Escape leaves as 返回 does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    session->open();
}

// The session stops listening while the words line it may still tell is there.
ReviewScreen::~ReviewScreen() {
    // leave() returns at once on a second call, so calling it after closeEvent has done so changes
    // nothing.
    session->leave();
}

void ReviewScreen::buildControls() {
    addLabel(this, QStringLiteral("titleLabel"), {twips(10440), twips(600)}, QStringLiteral("复习"),
             kaiFont(21.75, true), ScreenColours::cyan, LabelBack::Outlined);
    skillLabel = addLabel(this, QString::fromLatin1(ReviewControls::skill), {twips(600), twips(560)},
                          QString(), kaiFont(21.75, true), ScreenColours::cyan, LabelBack::Outlined);
    placeLabel = addLabel(this, QString::fromLatin1(ReviewControls::place), {twips(1440), twips(660)},
                          QString(), songFont(15.75, true), ScreenColours::caption);
    messageLabel = addLabel(this, QString::fromLatin1(ReviewControls::message), messageHome, QString(),
                            kaiFont(15.75, true), verdictColour, LabelBack::Outlined);
    // One rectangle places the box, its frame and the listening line, so all three stay aligned.
    const QRect boxPlace = twipsRect(360, 1920, 11295, 4095);
    box = new AnswerBox(this);
    box->setObjectName(QString::fromLatin1(ReviewControls::box));
    box->setGeometry(boxPlace);
    box->setFont(screenFont(QStringLiteral("Arial"), 14.25, true));
    box->setStyleSheet(QStringLiteral("color: #80FFFF; background: #008080; padding: 8px;"));
    addBoxFrame(this, boxPlace);
    // The listening line starts hidden; showItem shows it only for the 说 skill.
    listening = std::make_unique<ListeningLine>(this, boxPlace);
    listening->setShown(false);
    verdictLabel = addLabel(this, QString::fromLatin1(ReviewControls::verdict), {twips(840), twips(6480)},
                            QString(), kaiFont(18, true), verdictColour, LabelBack::Outlined);
    progressLabel = addLabel(this, QString::fromLatin1(ReviewControls::progress), {twips(840), twips(7200)},
                             QString(), songFont(15.75), ScreenColours::cyan, LabelBack::Outlined);
    // The next button starts as 开始; the session later sets 下一句 or 下一组.
    nextButton = addPictureButton(this, QString::fromLatin1(ReviewControls::next),
                                  twipsRect(1920, 8040, 1215, 375), QStringLiteral("开始"));
    retireButton = addPictureButton(this, QString::fromLatin1(ReviewControls::retire),
                                    twipsRect(4560, 8040, 1455, 375), QStringLiteral("不再复习"));
    backButton = addPictureButton(this, QString::fromLatin1(ReviewControls::back),
                                  twipsRect(8760, 8040, 1215, 375), QStringLiteral("返回"));
}

void ReviewScreen::showItem(const QString& skill, const QString& place, const QString& progress) {
    setLabelText(skillLabel, skill);
    setLabelText(placeLabel, place);
    setLabelText(progressLabel, progress);
    // The previous item's heard words are cleared before visibility is decided.
    listening->showWordsHeard({});
    // This compares against the display name that skillName gives, not against the stored skill
    // code.
    listening->setShown(skill == QStringLiteral("说"));
}

void ReviewScreen::showTyped(const QString& text) {
    box->setPlainText(text);
}

// Speaking items show the sentence's shown form in the same box that typing uses.
void ReviewScreen::showSentence(const QString& text) {
    box->setPlainText(text);
}

void ReviewScreen::showVerdict(const QString& text) {
    setLabelText(verdictLabel, text);
}

void ReviewScreen::showMessage(const QString& text) {
    setMessageText(messageLabel, text, messageHome, messageArea);
}

void ReviewScreen::showNextCaption(const QString& caption) {
    nextButton->setText(caption);
    nextButton->update();
}

void ReviewScreen::enableRetire(bool enabled) {
    retireButton->setEnabled(enabled);
}

// Only AnswerBox focuses the box; every other place lands on the next button.
void ReviewScreen::moveKeyboardTo(ReviewPlace place) {
    (place == ReviewPlace::AnswerBox ? static_cast<QWidget*>(box) : nextButton)->setFocus();
}

// These forwarders pass the listener's feedback straight to the listening line.
void ReviewScreen::showVoiceLevel(double level) {
    listening->showVoiceLevel(level);
}

void ReviewScreen::showWordsHeard(const SpokenScore& score) {
    listening->showWordsHeard(score);
}

void ReviewScreen::showCannotHear() {
    listening->showCannotHear();
}

void ReviewScreen::showInputTrouble(InputTrouble trouble) {
    listening->showInputTrouble(trouble);
}

// The keyboard starts on the button that starts the review.
void ReviewScreen::showEvent(QShowEvent* event) {
    // The base handler runs first, and focus is then placed as for the current stage.
    QWidget::showEvent(event);
    moveKeyboardTo(session->keyboardHome());
}

// However it closes, nothing plays or listens any more and the lesson files are free before the menu comes.
void ReviewScreen::closeEvent(QCloseEvent* event) {
    // left makes sure a second close event neither runs leave again nor emits returnToMenu twice.
    if (!left) {
        left = true;
        session->leave();
        Q_EMIT returnToMenu();
    }
    QWidget::closeEvent(event);
}
