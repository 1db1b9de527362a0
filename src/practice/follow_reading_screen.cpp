#include "follow_reading_screen.h"

#include "box_filters.h"
#include "content/near_miss_tip.h"
#include "key_press_filter.h"
#include "sentence_box.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShortcut>
#include <algorithm>
#include <cmath>

namespace {
using ScreenColours::cyan;

// Words the recogniser did not hear stand out from the sentence's own colour; both read clearly (7:1 and
// more) on the words line's dark strip.
const QString missedColour = QStringLiteral("#FFD75E");
const QString heardColour = QStringLiteral("#80FFFF");
const QString wordsLineBack = QStringLiteral("#004848");

// The meter shows the voice as the ear hears it: 60 dB below full scale to full scale, in decibels, so a
// quiet voice moves it as well as a loud one.
int meterValue(double level) {
    constexpr double floorDb = -60;
    if (level <= 0)
        return 0;
    const double db = 20 * std::log10(level);
    return int(std::lround(std::clamp((db - floorDb) / -floorDb, 0.0, 1.0) * 100));
}

QString wordsHeardHtml(const SpokenScore& score) {
    if (!score.percent)
        return QStringLiteral("<span style='color:%1'>没听清：</span>%2")
            .arg(missedColour, score.sentence.toHtmlEscaped());
    QStringList words;
    for (const WordHeard& word : score.words) {
        const QString text = word.word.toHtmlEscaped();
        words.append(word.heard ? text
                                : QStringLiteral("<u style='color:%1'>%2</u>").arg(missedColour, text));
    }
    const QStringList notes = nearMissNotes(score);
    return words.join(u' ') + QStringLiteral("　听到 %1%").arg(*score.percent) +
           (notes.isEmpty() ? QString() : QStringLiteral("<br>") + notes.join(u'；').toHtmlEscaped());
}

// The same for a screen reader: which words came through and which did not.
QString wordsHeardSaid(const SpokenScore& score) {
    if (!score.percent)
        return QStringLiteral("没听清：") + score.sentence;
    QStringList heard;
    QStringList missed;
    for (const WordHeard& word : score.words)
        (word.heard ? heard : missed).append(word.word);
    const QStringList notes = nearMissNotes(score);
    return QStringLiteral("听到 %1%：%2；没听到：%3")
               .arg(*score.percent)
               .arg(heard.join(u' '), missed.join(u' ')) +
           (notes.isEmpty() ? QString() : QStringLiteral("；") + notes.join(u'；'));
}

} // namespace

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
    setTabOrder(nextLessonButton, backButton);
    session = new FollowReadingSession(services, *this, this);
    setKeyboardPlaces(nullptr, startButton, nullptr);
    onStayingButton(startButton, [this] { session->start(); });
    onStayingButton(nextLessonButton, [this] { session->nextLesson(); });
    onStayingButton(ownVoiceButton, [this] { session->playOwnVoice(); });
    addListeningKeys();
    connect(readTimesBox, &QLineEdit::textChanged, session, &FollowReadingSession::readTimesEdited);
    connect(followTimesBox, &QLineEdit::textChanged, session, &FollowReadingSession::followTimesEdited);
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
    for (QLineEdit* box : {lessonBox, followTimesBox})
        hideCaret(box);

    const QRect sentencePlace = twipsRect(240, 1920, 11415, 4335);
    sentenceBox = new SentenceBox(this);
    sentenceBox->setObjectName(QString::fromLatin1(FollowReadingControls::sentence));
    sentenceBox->setGeometry(sentencePlace);
    sentenceBox->setFont(screenFont(QStringLiteral("Georgia"), 15.75));
    sentenceBox->setStyleSheet(QStringLiteral("color: #80FFFF; background: #008080; padding: 8px;"));
    addBoxFrame(this, sentencePlace);
    buildListeningControls(sentencePlace);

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
    ownVoiceButton->setEnabled(false);
    backButton = addPictureButton(this, QString::fromLatin1(FollowReadingControls::back),
                                  twipsRect(8760, 8040, 1215, 375), QStringLiteral("返回"));

    connect(backButton, &PictureButton::clicked, this, &QWidget::close);
    KeyPressFilter::install(followTimesBox, [this](QChar key) {
        return BoxFilters::followBoxAccepts(followTimesBox->text(), key);
    });
    KeyPressFilter::install(
        readTimesBox, [this](QChar key) { return BoxFilters::readBoxAccepts(readTimesBox->text(), key); });
}

// The words heard stand in the sentence box's foot; the meter runs along its lower edge.
void FollowReadingScreen::buildListeningControls(QRect sentencePlace) {
    wordsHeardLabel = new QLabel(this);
    wordsHeardLabel->setObjectName(QString::fromLatin1(FollowReadingControls::wordsHeard));
    wordsHeardLabel->setGeometry(sentencePlace.left() + 8, sentencePlace.bottom() - 44,
                                 sentencePlace.width() - 16, 40);
    wordsHeardLabel->setFont(screenFont(QStringLiteral("Georgia"), 12));
    wordsHeardLabel->setStyleSheet(
        QStringLiteral("color: %1; background: %2; padding: 0 4px;").arg(heardColour, wordsLineBack));
    wordsHeardLabel->setTextFormat(Qt::RichText);
    wordsHeardLabel->setAccessibleName(QStringLiteral("听到的词"));
    wordsHeardLabel->hide();
    wordsHeardLabel->raise();

    constexpr int meterHeight = 12;
    voiceLevelMeter = new QProgressBar(this);
    voiceLevelMeter->setObjectName(QString::fromLatin1(FollowReadingControls::voiceLevel));
    voiceLevelMeter->setGeometry(sentencePlace.left(), sentencePlace.bottom() + 6,
                                 sentencePlace.width() - 140, meterHeight);
    voiceLevelMeter->setRange(0, 100);
    voiceLevelMeter->setValue(0);
    voiceLevelMeter->setTextVisible(false);
    voiceLevelMeter->setAccessibleName(QStringLiteral("跟读音量"));
    voiceLevelMeter->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid %1; background: #002828; }"
                       " QProgressBar::chunk { background: %1; }")
            .arg(heardColour));

    inputTroubleLabel = new QLabel(this);
    inputTroubleLabel->setObjectName(QString::fromLatin1(FollowReadingControls::inputTrouble));
    inputTroubleLabel->setGeometry(sentencePlace.right() - 130, sentencePlace.bottom() + 1, 130, 22);
    inputTroubleLabel->setFont(kaiFont(12, true));
    inputTroubleLabel->setStyleSheet(
        QStringLiteral("color: %1; background: %2;").arg(missedColour, wordsLineBack));
    inputTroubleLabel->setAlignment(Qt::AlignCenter);
    inputTroubleLabel->setAccessibleName(QStringLiteral("跟读声音提示"));
    inputTroubleLabel->hide();
}

// R plays the learner's repetition back; the arrows go through the lesson's repeated sentences. A box being
// typed in keeps its keys.
void FollowReadingScreen::addListeningKeys() {
    const auto addKey = [this](Qt::Key key, auto action) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addKey(Qt::Key_R, [this] { session->playOwnVoice(); });
    addKey(Qt::Key_Left, [this] { session->showRepeatedSentence(-1); });
    addKey(Qt::Key_Right, [this] { session->showRepeatedSentence(1); });
}

void FollowReadingScreen::enableOwnPlayback(bool enabled) {
    ownVoiceButton->setEnabled(enabled);
}

void FollowReadingScreen::showVoiceLevel(double level) {
    voiceLevelMeter->setValue(meterValue(level));
}

void FollowReadingScreen::showWordsHeard(const SpokenScore& score) {
    const bool shown = !score.sentence.isEmpty();
    showWordsLine(shown ? wordsHeardHtml(score) : QString(), shown ? wordsHeardSaid(score) : QString());
}

void FollowReadingScreen::showCannotHear() {
    const QString told = QStringLiteral("听不到你的声音（没有可用的麦克风），跟读照常进行，但不会评分。");
    showWordsLine(told.toHtmlEscaped(), told);
}

void FollowReadingScreen::showInputTrouble(InputTrouble trouble) {
    const QString word = trouble == InputTrouble::TooLoud    ? QStringLiteral("声音太大")
                         : trouble == InputTrouble::TooNoisy ? QStringLiteral("环境太吵")
                                                             : QString();
    inputTroubleLabel->setText(word);
    inputTroubleLabel->setAccessibleDescription(word);
    inputTroubleLabel->setVisible(!word.isEmpty());
}

void FollowReadingScreen::showPlayingBack(int sentenceNumber) {
    const QString told = QStringLiteral("回放第 %1 句：先放原声，再放你的跟读").arg(sentenceNumber);
    showWordsLine(told.toHtmlEscaped(), told);
}

// The line is shown only with something on it, on a strip of its own over the sentence box.
void FollowReadingScreen::showWordsLine(const QString& html, const QString& said) {
    wordsHeardLabel->setText(html);
    wordsHeardLabel->setAccessibleDescription(said);
    wordsHeardLabel->setVisible(!html.isEmpty());
}

void FollowReadingScreen::showMessage(const QString& text) {
    sentenceBox->setPlainText(text);
}

// Beside the sentence, where the microphone's notice goes: the sentence box keeps the sentence.
void FollowReadingScreen::showSoundLost(const QString& text) {
    showWordsLine(text.toHtmlEscaped(), text);
}

void FollowReadingScreen::showSentence(const QString& text) {
    sentenceBox->setPlainText(text);
}

void FollowReadingScreen::showReadTimes(const QString& text) {
    readTimesBox->setText(text);
}

void FollowReadingScreen::showFollowTimes(const QString& text) {
    followTimesBox->setText(text);
}
