#include "follow_reading_screen.h"

#include "box_filters.h"
#include "follow_timing.h"
#include "key_press_filter.h"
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

namespace {
using ScreenColours::cyan;
} // namespace

FollowReadingScreen::FollowReadingScreen(Services& services, QWidget* parent)
    : PracticeScreen(services, PracticeKind::FollowReading, Sections::followReadingCount, true, parent) {
    setObjectName(QStringLiteral("Form2"));
    setupPracticeWindow(this, QStringLiteral("句子跟读"));
    buildControls();
    advanceTimer = services.timers.createTimer(this);
    repeatTimer = services.timers.createTimer(this);
    advanceTimer->setObjectName(QStringLiteral("Timer1"));
    repeatTimer->setObjectName(QStringLiteral("Timer2"));
    connect(advanceTimer, &ScreenTimer::timeout, this, &FollowReadingScreen::advanceTick);
    connect(repeatTimer, &ScreenTimer::timeout, this, [this] { lesson.replaySentence(); });
    completeConstruction(startTimeLabel, sentenceBox);
}

void FollowReadingScreen::buildControls() {
    addLabel(this, QStringLiteral("Label2_4"), {twips(9960), twips(600)}, QStringLiteral("口语练习"),
             kaiFont(21.75, true), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label2_0"), {twips(1800), twips(600)}, QStringLiteral("请选择课文"),
             kaiFont(15.75), ScreenColours::caption);
    lessonBox = addTextBox(this, QStringLiteral("Text3"), twipsRect(3480, 600, 735, 390), QStringLiteral("1"),
                           songFont(15.75, true), Qt::black, ScreenColours::lightTeal);
    lessonRangeLabel = addLabel(this, QStringLiteral("Label3"), {twips(4320), twips(660)}, QString(),
                                songFont(15.75, true), ScreenColours::caption);
    addLabel(this, QStringLiteral("Label2_1"), {twips(5640), twips(645)}, QStringLiteral("朗读遍数"),
             kaiFont(15.75), ScreenColours::caption);
    readTimesBox =
        addTextBox(this, QStringLiteral("Text2"), twipsRect(7080, 600, 495, 375), QStringLiteral("1"),
                   songFont(15.75, true), Qt::black, ScreenColours::lightTeal);
    addLabel(this, QStringLiteral("Label2_2"), {twips(7800), twips(645)}, QStringLiteral("跟读遍数"),
             kaiFont(15.75), ScreenColours::caption);
    followTimesBox =
        addTextBox(this, QStringLiteral("Text4"), twipsRect(9240, 600, 495, 375), QStringLiteral("1"),
                   songFont(15.75, true), Qt::black, ScreenColours::lightTeal);
    for (QLineEdit* box : {lessonBox, followTimesBox})
        hideCaret(box);

    const QRect sentencePlace = twipsRect(240, 1920, 11415, 4335);
    sentenceBox = new SentenceBox(this);
    sentenceBox->setObjectName(QStringLiteral("Text1"));
    sentenceBox->setGeometry(sentencePlace);
    sentenceBox->setFont(screenFont(QStringLiteral("Georgia"), 15.75));
    sentenceBox->setStyleSheet(QStringLiteral("color: #80FFFF; background: #008080; padding: 8px;"));
    addBoxFrame(this, sentencePlace);

    progressLabel = addLabel(this, QStringLiteral("Label4"), {twips(840), twips(6720)}, QString(),
                             songFont(15.75), cyan, LabelBack::Outlined);
    addLabel(this, QStringLiteral("Label2_3"), {twips(6720), twips(7200)}, QStringLiteral("已练次数"),
             kaiFont(15.75), ScreenColours::caption);
    practiceCountLabel = addLabel(this, QStringLiteral("Label6"), {twips(8280), twips(7200)}, QString(),
                                  songFont(15.75), cyan, LabelBack::Outlined);
    startTimeLabel = addLabel(this, QStringLiteral("Label1"), {twips(9600), twips(8520)}, QString(),
                              songFont(14.25), cyan, LabelBack::Outlined);

    startButton = addPictureButton(this, QStringLiteral("Command1"), twipsRect(1920, 8040, 1095, 375),
                                   QStringLiteral("开始"));
    nextLessonButton = addPictureButton(this, QStringLiteral("Command3"), twipsRect(5280, 8040, 1095, 375),
                                        QStringLiteral("下一课"));
    backButton = addPictureButton(this, QStringLiteral("Command2"), twipsRect(8760, 8040, 1215, 375),
                                  QStringLiteral("返回"));

    onStayingButton(startButton, [this] {
        if (canPractise())
            startSentence();
    });
    onStayingButton(nextLessonButton, [this] { nextLesson(); });
    connect(backButton, &PictureButton::clicked, this, &QWidget::close);
    KeyPressFilter::install(followTimesBox, [this](QChar key) {
        return BoxFilters::followBoxAccepts(followTimesBox->text(), key);
    });
    KeyPressFilter::install(
        readTimesBox, [this](QChar key) { return BoxFilters::readBoxAccepts(readTimesBox->text(), key); });
}

void FollowReadingScreen::setUp() {
    const QString series = perSeriesKey(services.settings);
    const auto restore = [&](QLineEdit* box, const QString& section) {
        const QString stored = services.settings.getSetting(section, series);
        if (!stored.isEmpty())
            box->setText(stored);
    };
    restore(lessonBox, Sections::followReadingLesson);
    restore(readTimesBox, Sections::followReadingPlays);
    restore(followTimesBox, Sections::followReadingRepeats);
    readSeriesCounts();
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    if (lesson.isOpen())
        positionAtLesson();
}

// Nothing is typed here: the keyboard rests on the start button, or on the lesson box when the lesson in it
// cannot be practised.
QWidget* FollowReadingScreen::keyboardHome() const {
    return canPractise() ? static_cast<QWidget*>(startButton) : lessonBox;
}

void FollowReadingScreen::showMessage(const QString& text) {
    sentenceBox->setPlainText(text);
}

void FollowReadingScreen::startSentence() {
    lesson.stopPlayback();
    setLabelText(progressLabel, lesson.progressLine());
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    sentenceBox->setPlainText(lesson.sentenceShown());
    lesson.playSentence();
    settleReadCount();
    setTimerIntervals();
    repeatTimer->setEnabled(true);
    advanceTimer->setEnabled(true);
    lesson.countStart();
    recordSentenceStart();
    recorder.setFollowCounts(int(numberFromText(readTimesBox->text())),
                             int(numberFromText(followTimesBox->text())));
    services.pointer.hide();
}

// Fewer plays than one (an emptied box, or a count an older version stored) would leave no time before the
// next sentence, which then never came: the sentence is heard once, and the box says so.
void FollowReadingScreen::settleReadCount() {
    if (!(numberFromText(readTimesBox->text()) >= 1))
        readTimesBox->setText(QStringLiteral("1"));
}

// A recording that cannot be played still leaves the learner time to read the sentence aloud.
void FollowReadingScreen::setTimerIntervals() {
    qint64 length = lesson.recordingLength();
    if (length <= 0)
        length = estimatedSpeechLength(lesson.sentence());
    const FollowTiming timing =
        followTiming(length, lesson.normalSpeed(), numberFromText(followTimesBox->text()),
                     numberFromText(readTimesBox->text()));
    repeatTimer->setInterval(timing.repeatInterval);
    advanceTimer->setInterval(timing.advanceInterval);
}

void FollowReadingScreen::advanceTick() {
    if (lesson.onLastSentence())
        finishLesson();
    else
        moveToNextSentence();
}

void FollowReadingScreen::finishLesson() {
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    const double lessonNumber = numberFromText(lessonBox->text());
    const QString next = numberFromText(lesson.lessonCount()) != lessonNumber
                             ? plainNumberText(lessonNumber + 1)
                             : QStringLiteral("1");
    services.settings.saveSetting(Sections::followReadingLesson, perSeriesKey(services.settings), next);
    // The count grows by the times each sentence was played (朗读遍数).
    services.settings.saveSetting(Sections::followReadingCount, lessonKey(),
                                  practiceCount.after(numberFromText(readTimesBox->text())));
    // After the progress the learner relies on: a kill in between loses the record of the run, not the count.
    recordLessonEnd();
    positionAtLesson();
}

// Enter chooses the lesson in the box; a lesson that was playing stops, so that nothing of it goes on.
void FollowReadingScreen::lessonEntered() {
    stopLesson();
    positionAtLesson();
}

void FollowReadingScreen::stopLesson() {
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    lesson.stopPlayback();
}

void FollowReadingScreen::leave() {
    services.pointer.show();
    stopLesson();
    const QString series = perSeriesKey(services.settings);
    services.settings.saveSetting(Sections::followReadingPlays, series, readTimesBox->text());
    services.settings.saveSetting(Sections::followReadingRepeats, series, followTimesBox->text());
    lesson.close();
    Q_EMIT returnToMenu();
}
