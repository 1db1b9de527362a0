/*
 * Runs the sentence follow-reading screen, with its controls under single-letter-and-number object
 * names. A lesson object plays the sentences, and two timers pace them: Timer2 replays the current
 * sentence every repeat interval, and Timer1 moves to the next sentence every advance interval.
 * The first activation restores the three boxes from settings and finds the lesson. The start
 * button then starts the first sentence. A finished lesson stores the next lesson number and the
 * new practice count, and leaving stores the two count boxes before returning to the menu.
 */
#include "form2.h"

#include "box_filters.h"
#include "follow_timing.h"
#include "key_press_filter.h"
#include "platform/clock.h"
#include "platform/pointer.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "practice_screen.h"
#include "sentence_box.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_button.h"

#include <QLabel>
#include <QLineEdit>

namespace {
using ScreenColours::cyan;
} // namespace

Form2::Form2(Services& services, QWidget* parent)
    : PracticeWindow(parent), services(services), lesson(services) {
    setObjectName(QStringLiteral("Form2"));
    setupPracticeWindow(this, QStringLiteral("句子跟读"));
    buildControls();
    Timer1 = services.timers.createTimer(this);
    Timer2 = services.timers.createTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer1, &ScreenTimer::timeout, this, &Form2::advanceTick);
    connect(Timer2, &ScreenTimer::timeout, this, &Form2::repeatTick);
    // The time-of-day label is set once, here, and not updated by any code in this file.
    setLabelText(Label1, services.clock.timeOfDayText());
    // When the lesson cannot be opened, the sentence box shows why; canPractise then stays false,
    // so the start button does nothing.
    if (!lesson.isOpen())
        Text1->setPlainText(lesson.openErrorMessage());
}

void Form2::buildControls() {
    addLabel(this, QStringLiteral("Label2_4"), {twips(9960), twips(600)}, QStringLiteral("口语练习"),
             kaiFont(21.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label2_0"), {twips(1800), twips(600)}, QStringLiteral("请选择课文"),
             kaiFont(15.75), ScreenColours::caption);
    Text3 = addTextBox(this, QStringLiteral("Text3"), twipsRect(3480, 600, 735, 390), QStringLiteral("1"),
                       songFont(15.75, true), Qt::black, ScreenColours::lightTeal);
    Label3 = addLabel(this, QStringLiteral("Label3"), {twips(4320), twips(660)}, QString(),
                      songFont(15.75, true), ScreenColours::caption);
    addLabel(this, QStringLiteral("Label2_1"), {twips(5640), twips(645)}, QStringLiteral("朗读遍数"),
             kaiFont(15.75), ScreenColours::caption);
    Text2 = addTextBox(this, QStringLiteral("Text2"), twipsRect(7080, 600, 495, 375), QStringLiteral("1"),
                       songFont(15.75, true), Qt::black, ScreenColours::lightTeal);
    addLabel(this, QStringLiteral("Label2_2"), {twips(7800), twips(645)}, QStringLiteral("跟读遍数"),
             kaiFont(15.75), ScreenColours::caption);
    Text4 = addTextBox(this, QStringLiteral("Text4"), twipsRect(9240, 600, 495, 375), QStringLiteral("1"),
                       songFont(15.75, true), Qt::black, ScreenColours::lightTeal);
    for (QLineEdit* box : {Text3, Text4})
        hideCaret(box);

    // The sentence box and its frame share one rectangle, so the frame from addBoxFrame sits
    // exactly around the box.
    const QRect sentenceBox = twipsRect(240, 1920, 11415, 4335);
    Text1 = new SentenceBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(sentenceBox);
    Text1->setFont(screenFont(QStringLiteral("Georgia"), 15.75));
    Text1->setStyleSheet(QStringLiteral("color: #80FFFF; background: #008080; padding: 8px;"));
    addBoxFrame(this, sentenceBox);

    Label4 = addLabel(this, QStringLiteral("Label4"), {twips(840), twips(6720)}, QString(), songFont(15.75),
                      cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label2_3"), {twips(6720), twips(7200)}, QStringLiteral("已练次数"),
             kaiFont(15.75), ScreenColours::caption);
    Label6 = addLabel(this, QStringLiteral("Label6"), {twips(8280), twips(7200)}, QString(), songFont(15.75),
                      cyan, LabelBack::Outlined);
    Label1 = addLabel(this, QStringLiteral("Label1"), {twips(9600), twips(8520)}, QString(), songFont(14.25),
                      cyan, LabelBack::Outlined);

    Command1 = addPictureButton(this, QStringLiteral("Command1"), twipsRect(1920, 8040, 1095, 375),
                                QStringLiteral("开始"));
    Command3 = addPictureButton(this, QStringLiteral("Command3"), twipsRect(5280, 8040, 1095, 375),
                                QStringLiteral("下一课"));
    Command2 = addPictureButton(this, QStringLiteral("Command2"), twipsRect(8760, 8040, 1215, 375),
                                QStringLiteral("返回"));

    // A click is ignored unless the lesson is open and positioned at the lesson in Text3.
    connect(Command1, &PictureButton::clicked, this, [this] {
        if (canPractise())
            startSentence();
    });
    connect(Command3, &PictureButton::clicked, this, &Form2::nextLesson);
    connect(Command2, &PictureButton::clicked, this, &QWidget::close);
    // startSentence hides the pointer at each sentence; moving the mouse over the sentence box
    // brings it back.
    connect(Text1, &SentenceBox::mouseMoved, this, [this] { this->services.pointer.show(); });
    // Each filter returns whether the key goes into the box; the lesson box's filter also acts on
    // Enter.
    KeyPressFilter::install(Text3, [this](QChar key) { return lessonBoxKey(key); });
    KeyPressFilter::install(Text4,
                            [this](QChar key) { return BoxFilters::followBoxAccepts(Text4->text(), key); });
}

// Activation can come many times, but setUp runs only on the first, so later activations keep what
// the learner has typed.
void Form2::activated() {
    if (activatedOnce)
        return;
    activatedOnce = true;
    setUp();
}

void Form2::setUp() {
    lesson.readSeriesCounts();
    const QString series = perSeriesKey(services.settings);
    // An empty stored value leaves the box's starting text of "1".
    const auto restore = [&](QLineEdit* box, const QString& section) {
        const QString stored = services.settings.getSetting(section, series);
        if (!stored.isEmpty())
            box->setText(stored);
    };
    restore(Text3, Sections::listenLesson);
    restore(Text2, Sections::readLesson);
    restore(Text4, Sections::followLesson);
    // With a lesson count of "12" the label reads "(1-12)".
    setLabelText(Label3, QStringLiteral("(1-") + lesson.lessonCount() + u')');
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    if (lesson.isOpen())
        positionAtLesson();
}

bool Form2::canPractise() const {
    return lesson.isOpen() && lesson.isPositioned();
}

// The practice count is stored per lesson key made from the lesson box text, so changing Text3
// changes which count is read and written.
QString Form2::readTimesKey() const {
    return perLessonKey(services.settings, Text3->text());
}

// When no lesson matches the box, the sentence box shows the message and false is returned;
// otherwise Label6 shows the stored count, or "0" when none is stored.
bool Form2::positionAtLesson() {
    if (!lesson.positionAtLesson(Text3->text())) {
        Text1->setPlainText(lesson.missingLessonMessage(Text3->text()));
        return false;
    }
    const QString practised =
        shownNumberText(services.settings.getSetting(Sections::readTimes, readTimesKey()));
    setLabelText(Label6, practised.isEmpty() ? QStringLiteral("0") : practised);
    return true;
}

// Both timers are stopped before the new intervals are set, and started again only after the new
// play begins, so both count from the start of this sentence.
void Form2::startSentence() {
    lesson.stopPlayback();
    setLabelText(Label4, lesson.progressLine());
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Text1->setPlainText(lesson.sentenceShown());
    lesson.playSentence();
    setTimerIntervals();
    Timer2->setEnabled(true);
    Timer1->setEnabled(true);
    lesson.countStart();
    services.pointer.hide();
}

// A recording that cannot be played still leaves the learner time to read the sentence aloud.
void Form2::setTimerIntervals() {
    qint64 length = lesson.recordingLength();
    if (length <= 0)
        length = estimatedSpeechLength(lesson.sentence());
    // With a recording of 2000 ms that is not at normal speed, Text4 at "1" and Text2 at "3", the
    // sentence replays every 4000 ms and the next one comes at 12000 ms.
    const FollowTiming timing = followTiming(length, lesson.normalSpeed(), numberFromText(Text4->text()),
                                             numberFromText(Text2->text()));
    Timer2->setInterval(timing.repeatInterval);
    Timer1->setInterval(timing.advanceInterval);
}

void Form2::repeatTick() {
    lesson.replaySentence();
}

// The current recording is stopped before moving on, so two sentences never sound together.
void Form2::advanceTick() {
    if (!lesson.onLastSentence()) {
        lesson.stopPlayback();
        lesson.moveToNextSentence();
        startSentence();
        return;
    }
    finishLesson();
}

// With a lesson count of 12, a box reading "12" stores "1" as the next lesson and "5" stores "6".
// The count adds the plays per sentence: Label6 at "4" plus Text2 at "2" stores 6. The closing
// positionAtLesson reads the count back into Label6.
void Form2::finishLesson() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    const double lessonNumber = numberFromText(Text3->text());
    const QString next = numberFromText(lesson.lessonCount()) != lessonNumber
                             ? plainNumberText(lessonNumber + 1)
                             : QStringLiteral("1");
    services.settings.saveSetting(Sections::listenLesson, perSeriesKey(services.settings), next);
    const double practised = numberFromText(Label6->text()) + numberFromText(Text2->text());
    services.settings.saveSetting(Sections::readTimes, readTimesKey(), signBlankNumberText(practised));
    positionAtLesson();
}

// Nothing happens without an open lesson. A lesson found from the advanced box text starts at
// once; otherwise the timers and playback stop.
void Form2::nextLesson() {
    if (!lesson.isOpen())
        return;
    lesson.stopPlayback();
    Text3->setText(BoxFilters::nextLessonText(Text3->text(), lesson.lessonCount()));
    if (positionAtLesson())
        startSentence();
    else
        stopLesson();
}

// Enter chooses the lesson in the box; a lesson that was playing stops, so that nothing of it goes on.
bool Form2::lessonBoxKey(QChar key) {
    // A rejected key never reaches the box. Enter is still accepted after it stops the lesson and
    // moves to the lesson typed.
    if (!BoxFilters::lessonBoxAccepts(Text3->text(), key))
        return false;
    if (key == BoxFilters::enter && lesson.isOpen()) {
        stopLesson();
        positionAtLesson();
    }
    return true;
}

void Form2::stopLesson() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    lesson.stopPlayback();
}

// The pointer is shown again because startSentence may have left it hidden. The lesson box is
// stored only by finishLesson, not here.
void Form2::leave() {
    services.pointer.show();
    stopLesson();
    const QString series = perSeriesKey(services.settings);
    services.settings.saveSetting(Sections::readLesson, series, Text2->text());
    services.settings.saveSetting(Sections::followLesson, series, Text4->text());
    lesson.close();
    Q_EMIT returnToMenu();
}
