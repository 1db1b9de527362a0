#include "practice_screen.h"

#include "box_filters.h"
#include "content/media_player.h"
#include "key_press_filter.h"
#include "platform/clock.h"
#include "platform/pointer.h"
#include "platform/services.h"
#include "sentence_box.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/screen_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>

namespace {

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

PracticeScreen::PracticeScreen(Services& services, PracticeKind kind, QString countSection,
                               bool zeroCountShown, QWidget* parent)
    : QWidget(parent), services(services), lesson(services),
      recorder(
          services.historyFile, &QDateTime::currentDateTimeUtc,
          [this](HistoryTrouble trouble) { Q_EMIT historyNotWritten(troubleText(trouble)); },
          services.historyStep),
      kind(kind), countSection(std::move(countSection)), zeroCountShown(zeroCountShown) {}

void PracticeScreen::completeConstruction(QLabel* startTimeLabel, SentenceBox* pointerArea) {
    lesson.finishOpening();
    setLabelText(startTimeLabel, services.clock.timeOfDayText());
    KeyPressFilter::install(lessonBox, [this](QChar key) { return lessonBoxKey(key); });
    connect(pointerArea, &SentenceBox::mouseMoved, this, [this] { services.pointer.show(); });
    if (!lesson.isOpen())
        showMessage(lesson.openErrorMessage());
}

void PracticeScreen::readSeriesCounts() {
    lesson.readSeriesCounts();
    setLabelText(lessonRangeLabel, QStringLiteral("(1-") + lesson.lessonCount() + u')');
}

bool PracticeScreen::canPractise() const {
    return lesson.isOpen() && lesson.isPositioned();
}

QString PracticeScreen::lessonKey() const {
    return perLessonKey(services.settings, lessonBox->text());
}

// Finding a lesson ends the run of the one before; a run left after a sentence or more is still recorded.
bool PracticeScreen::positionAtLesson() {
    recorder.abandon();
    if (!lesson.positionAtLesson(lessonBox->text())) {
        showMessage(lesson.missingLessonMessage(lessonBox->text()));
        refusalShown = true;
        // The next digits replace the refused number instead of being added to it.
        lessonBox->selectAll();
        practiceCount.clear();
        setLabelText(practiceCountLabel, QString());
        setLabelText(progressLabel, QString());
        return false;
    }
    if (refusalShown) {
        refusalShown = false;
        showMessage(QString());
    }
    practiceCount.load(services.settings.getSetting(countSection, lessonKey()));
    const QString shown = practiceCount.shownText();
    setLabelText(practiceCountLabel, shown.isEmpty() && zeroCountShown ? QStringLiteral("0") : shown);
    return true;
}

bool PracticeScreen::positionAtStoredLesson() {
    if (!lesson.positionAtLesson(lessonBox->text())) {
        if (const QString first = lesson.firstLessonText(); !first.isEmpty())
            lessonBox->setText(first);
    }
    return positionAtLesson();
}

void PracticeScreen::startLesson() {
    if (positionAtLesson())
        beginLesson();
    else
        stopLesson();
}

void PracticeScreen::nextLesson() {
    if (!lesson.isOpen())
        return;
    lesson.stopPlayback();
    lessonBox->setText(BoxFilters::nextLessonText(lessonBox->text(), lesson.lessonCount()));
    startLesson();
}

void PracticeScreen::moveToNextSentence() {
    recorder.sentenceDone();
    lesson.stopPlayback();
    lesson.moveToNextSentence();
    startSentence();
}

void PracticeScreen::recordSentenceStart() {
    if (!recorder.isRecording())
        recorder.begin(kind, perSeriesKey(services.settings), int(numberFromText(lessonBox->text())));
}

void PracticeScreen::recordLessonEnd(int score) {
    recorder.sentenceDone();
    recorder.finish(score);
}

bool PracticeScreen::lessonBoxKey(QChar key) {
    // A selected number (a refused one) gives way to the key.
    QString kept = lessonBox->text();
    if (lessonBox->hasSelectedText())
        kept.remove(lessonBox->selectionStart(), lessonBox->selectedText().size());
    if (!BoxFilters::lessonBoxAccepts(kept, key))
        return false;
    if (key == BoxFilters::enter && lesson.isOpen())
        lessonEntered();
    return true;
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
    QMetaObject::invokeMethod(this, &PracticeScreen::becomeActive, Qt::QueuedConnection);
}

void PracticeScreen::closeEvent(QCloseEvent* event) {
    if (!left) {
        left = true;
        recorder.abandon();
        leave();
    }
    QWidget::closeEvent(event);
}

// The first showing and the window system's activation that may follow it are one activation.
void PracticeScreen::becomeActive() {
    if (active)
        return;
    active = true;
    everyActivation();
    if (setUpDone)
        return;
    setUpDone = true;
    setUp();
    tellWhenNoSoundCanBePlayed();
}

// Said once, as the screen opens: without it the learner waits for a recording that never comes.
void PracticeScreen::tellWhenNoSoundCanBePlayed() {
    if (lesson.isOpen() && !refusalShown && !services.players.soundOutputAvailable())
        showMessage(QStringLiteral("这台电脑现在无法播放声音（没有声音服务或声卡），听不到课文录音。"));
}

void setupPracticeWindow(QWidget* form, const QString& title) {
    setupScreenWindow(form, title, QColor(0x40, 0x40, 0x40));
    auto* background = new QLabel(form);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(QRect(QPoint(0, 0), screenSize));
    background->setScaledContents(true);
    background->setPixmap(Artwork::practiceBackground(form->devicePixelRatioF()));
    background->lower();
}

void addBoxFrame(QWidget* parent, QRect box, int thickness) {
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
    style->setParent(box);
    box->setStyle(style);
}
