/*
 * Forms the common base of the practice screens: its widgets are wired to a PracticeSession,
 * labels are filled from the session's text, and keyboard focus moves between registered controls.
 * Window events and a queued call after showing track activation, so everyActivation runs once for
 * each activation and setUp runs only on the first. Closing by button or by the window system
 * calls the session's leave once. Free helpers give a practice window its background, frame a box
 * with four strips and hide a line edit's caret.
 */
#include "practice_screen.h"

#include "box_filters.h"
#include "key_press_filter.h"
#include "platform/pointer.h"
#include "platform/services.h"
#include "sentence_box.h"
#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_button.h"
#include "ui/screen_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QShortcut>

namespace {

// Reports a text cursor width of zero and passes every other metric to the base style, so the
// caret disappears while the box keeps working.
class HiddenCaretStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void addStrip(QWidget* parent, const QString& name, QRect place) {
    auto* strip = new QLabel(parent);
    strip->setObjectName(name);
    strip->setGeometry(place);
    strip->setPixmap(Artwork::frameStrip(place.size(), strip->devicePixelRatioF()));
}

} // namespace

PracticeScreen::PracticeScreen(Services& services, QWidget* parent) : QWidget(parent), services(services) {}

// lessonBox must already exist; the session first receives the box's current text and is opened
// only after that.
void PracticeScreen::completeConstruction(PracticeSession* practiceSession, SentenceBox* pointerArea) {
    session = practiceSession;
    KeyPressFilter::install(lessonBox, [this](QChar key) { return lessonBoxKey(key); });
    connect(lessonBox, &QLineEdit::textChanged, session, &PracticeSession::lessonBoxEdited);
    connect(pointerArea, &SentenceBox::mouseMoved, this, [this] { services.pointer.show(); });
    connect(session, &PracticeSession::historyNotWritten, this, &PracticeScreen::historyNotWritten);
    // Escape leaves as 返回 does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    session->lessonBoxEdited(lessonBox->text());
    session->open();
}

void PracticeScreen::showLessonNumber(const QString& text) {
    lessonBox->setText(text);
}

void PracticeScreen::selectLessonNumber() {
    lessonBox->selectAll();
}

void PracticeScreen::showLessonRange(const QString& text) {
    setLabelText(lessonRangeLabel, text);
}

void PracticeScreen::showPracticeCount(const QString& text) {
    setLabelText(practiceCountLabel, text);
}

// A new sentence can be added again.
void PracticeScreen::showProgress(const QString& text) {
    setLabelText(progressLabel, text);
    // The review button exists only on screens that made one through addReviewButton.
    if (reviewButton) {
        reviewButton->setText(QStringLiteral("加入复习"));
        reviewButton->setEnabled(true);
    }
}

QAbstractButton* PracticeScreen::addReviewButton(const QRect& place) {
    reviewButton =
        addPictureButton(this, QStringLiteral("addToReviewButton"), place, QStringLiteral("加入复习"));
    // The button turns into a disabled 已加入复习 only when the session accepts the sentence;
    // showProgress enables it again for the next sentence.
    onStayingButton(reviewButton, [this] {
        if (!session->addSentenceToReview())
            return;
        reviewButton->setText(QStringLiteral("已加入复习"));
        reviewButton->setEnabled(false);
    });
    return reviewButton;
}

void PracticeScreen::showStartTime(const QString& text) {
    setLabelText(startTimeLabel, text);
}

void PracticeScreen::setKeyboardPlaces(QWidget* answerBox, QWidget* startButton, QWidget* backButton) {
    answerPlace = answerBox;
    startPlace = startButton;
    backPlace = backButton;
}

QWidget* PracticeScreen::controlAt(KeyboardPlace place) const {
    QWidget* control = place == KeyboardPlace::AnswerBox     ? answerPlace
                       : place == KeyboardPlace::StartButton ? startPlace
                       : place == KeyboardPlace::BackButton  ? backPlace
                                                             : nullptr;
    // A place that is not registered, or is registered as null, falls back to the lesson box.
    return control ? control : lessonBox;
}

void PracticeScreen::moveKeyboardTo(KeyboardPlace place) {
    controlAt(place)->setFocus();
}

bool PracticeScreen::lessonBoxKey(QChar key) {
    // A selected number (a refused one, or one Tab selected) gives way to a digit; Enter takes the number
    // shown.
    QString kept = lessonBox->text();
    // The selected part is cut from the text passed to the session, so with "12" selected a typed
    // "3" is judged as "3"; Enter keeps the whole text.
    if (lessonBox->hasSelectedText() && key != BoxFilters::enter)
        kept.remove(lessonBox->selectionStart(), lessonBox->selectedText().size());
    return session->lessonBoxKey(kept, key);
}

bool PracticeScreen::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        becomeActive();
    else if (event->type() == QEvent::WindowDeactivate)
        active = false;
    return QWidget::event(event);
}

void PracticeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Queued so that it runs after the show has finished; if a WindowActivate has already called
    // becomeActive, the active flag makes this call do nothing.
    QMetaObject::invokeMethod(this, &PracticeScreen::becomeActive, Qt::QueuedConnection);
}

// The window system's close (the learner's close key) must not lose what a button would have saved.
void PracticeScreen::closeEvent(QCloseEvent* event) {
    // left keeps a second close from running leave and afterLeaving again.
    if (!left) {
        left = true;
        session->leave();
        afterLeaving();
    }
    QWidget::closeEvent(event);
}

// The first showing and the window system's activation that may follow it are one activation.
void PracticeScreen::becomeActive() {
    if (active)
        return;
    active = true;
    everyActivation();
    // setUp runs only on the first activation, after everyActivation has run.
    if (setUpDone)
        return;
    setUpDone = true;
    setUp();
}

void setupPracticeWindow(QWidget* form, const QString& title) {
    setupScreenWindow(form, title, QColor(0x40, 0x40, 0x40));
    auto* background = new QLabel(form);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(QRect(QPoint(0, 0), screenSize));
    background->setScaledContents(true);
    background->setPixmap(Artwork::practiceBackground(form->devicePixelRatioF()));
    // Lowered beneath the form's other children, so it stays behind every control.
    background->lower();
}

void addBoxFrame(QWidget* parent, QRect box, int thickness) {
    // The top and bottom strips span the outer width, corners included, while the side strips
    // cover only the box's height, so no strips overlap; a thickness of 10 around a box 100 wide
    // gives top and bottom strips 120 wide.
    const QRect outer = box.adjusted(-thickness, -thickness, thickness, thickness);
    addStrip(parent, QStringLiteral("frameTop"), QRect(outer.left(), outer.top(), outer.width(), thickness));
    addStrip(parent, QStringLiteral("frameBottom"),
             QRect(outer.left(), box.bottom() + 1, outer.width(), thickness));
    addStrip(parent, QStringLiteral("frameLeft"), QRect(outer.left(), box.top(), thickness, box.height()));
    addStrip(parent, QStringLiteral("frameRight"),
             QRect(box.right() + 1, box.top(), thickness, box.height()));
}

void hideCaret(QLineEdit* box) {
    auto* style = new HiddenCaretStyle;
    // Made a child of the box, so the style is deleted along with it.
    style->setParent(box);
    box->setStyle(style);
}
