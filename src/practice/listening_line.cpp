#include "listening_line.h"

#include "content/near_miss_tip.h"
#include "ui/fonts.h"

#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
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

// The words heard stand in the sentence box's foot; the meter runs along its lower edge.
ListeningLine::ListeningLine(QWidget* parent, QRect sentencePlace) {
    wordsHeardLabel = new QLabel(parent);
    wordsHeardLabel->setObjectName(QString::fromLatin1(wordsHeardName));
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
    voiceLevelMeter = new QProgressBar(parent);
    voiceLevelMeter->setObjectName(QString::fromLatin1(voiceLevelName));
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

    inputTroubleLabel = new QLabel(parent);
    inputTroubleLabel->setObjectName(QString::fromLatin1(inputTroubleName));
    inputTroubleLabel->setGeometry(sentencePlace.right() - 130, sentencePlace.bottom() + 1, 130, 22);
    inputTroubleLabel->setFont(kaiFont(12, true));
    inputTroubleLabel->setStyleSheet(
        QStringLiteral("color: %1; background: %2;").arg(missedColour, wordsLineBack));
    inputTroubleLabel->setAlignment(Qt::AlignCenter);
    inputTroubleLabel->setAccessibleName(QStringLiteral("跟读声音提示"));
    inputTroubleLabel->hide();
}

void ListeningLine::setShown(bool shown) {
    voiceLevelMeter->setVisible(shown);
    if (!shown) {
        wordsHeardLabel->hide();
        inputTroubleLabel->hide();
    }
}

void ListeningLine::showVoiceLevel(double level) {
    voiceLevelMeter->setValue(meterValue(level));
}

void ListeningLine::showWordsHeard(const SpokenScore& score) {
    const bool shown = !score.sentence.isEmpty();
    showWordsLine(shown ? wordsHeardHtml(score) : QString(), shown ? wordsHeardSaid(score) : QString());
}

void ListeningLine::showCannotHear() {
    const QString told = QStringLiteral("听不到你的声音（没有可用的麦克风），跟读照常进行，但不会评分。");
    showWordsLine(told.toHtmlEscaped(), told);
}

void ListeningLine::showInputTrouble(InputTrouble trouble) {
    const QString word = trouble == InputTrouble::TooLoud    ? QStringLiteral("声音太大")
                         : trouble == InputTrouble::TooNoisy ? QStringLiteral("环境太吵")
                                                             : QString();
    inputTroubleLabel->setText(word);
    inputTroubleLabel->setAccessibleDescription(word);
    inputTroubleLabel->setVisible(!word.isEmpty());
}

// The line is shown only with something on it, on a strip of its own over the sentence box.
void ListeningLine::showWordsLine(const QString& html, const QString& said) {
    wordsHeardLabel->setText(html);
    wordsHeardLabel->setAccessibleDescription(said);
    wordsHeardLabel->setVisible(!html.isEmpty());
}
