#include "console.h"
#include "content/mono_resampler.h"
#include "course_commands.h"
#include "course_messages.h"
#include "recording_reader.h"
#include "speech/speech_scorer.h"
#include "speech/spoken_words.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The whole recording as mono samples at the recogniser's rate; nothing, with the reason printed, when it
// cannot be read.
std::optional<std::vector<qint16>> readSpeech(const QString& path) {
    QString error;
    const std::unique_ptr<RecordingReader> reader = openRecording(path, &error);
    if (!reader) {
        printError(QStringLiteral("%1: %2").arg(path, error));
        return std::nullopt;
    }
    MonoResampler resampler(reader->sampleRate(), 1, speechSampleRate);
    std::vector<qint16> speech;
    std::vector<qint16> block(16384);
    while (const qsizetype read = reader->read(block.data(), qsizetype(block.size())))
        resampler.convert(std::span(block).first(size_t(read)), speech);
    return speech;
}

// A string as JSON writes it, quotes included.
QString jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2));
}

// One line, the keys in the order a reader expects them: the sentence, its score, then its words.
QString scoreJson(const SpokenScore& score) {
    QStringList words;
    for (const WordHeard& word : score.words)
        words.append(
            QStringLiteral(R"({"word":%1,"heard":%2})")
                .arg(jsonString(word.word), word.heard ? QStringLiteral("true") : QStringLiteral("false")));
    return QStringLiteral(R"({"sentence":%1,"score":%2,"words":[%3]})")
        .arg(jsonString(score.sentence),
             score.percent ? QString::number(*score.percent) : QStringLiteral("null"), words.join(u','));
}

} // namespace

int scoreRecording(const QString& sentence, const QString& recordingPath) {
    if (spokenWords(sentence).isEmpty()) {
        printError(CourseMessages::tr("the sentence has no words to score"));
        return Failure;
    }
    const std::optional<std::vector<qint16>> speech = readSpeech(recordingPath);
    if (!speech)
        return Failure;
    SpeechScorer scorer;
    if (!scorer.isReady()) {
        printError(scorer.error());
        return Failure;
    }
    printLine(scoreJson(scorer.score(sentence, *speech)));
    return Success;
}
