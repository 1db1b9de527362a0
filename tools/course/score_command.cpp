#include "console.h"
#include "content/band_limited_resampling.h"
#include "course_commands.h"
#include "course_messages.h"
#include "recording_reader.h"
#include "speech/speech_scorer.h"
#include "speech/spoken_words.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// What can be a spoken repetition of one sentence; anything beyond is refused before it is decoded, so that
// time and memory stay bounded whatever the file's header claims.
const int lowestSampleRate = 4000;
const int highestSampleRate = 192000;
const int mostChannels = 8;
const int longestSeconds = 60;
const int mostWords = 120;
const int mostCharacters = 1000;
// Samples read at a time: a block of every channel stays small.
const qsizetype readBlock = 16384;

// Why the recording cannot be a spoken repetition; empty when it can.
QString recordingRefusal(const RecordingReader& reader) {
    if (reader.sampleRate() < lowestSampleRate || reader.sampleRate() > highestSampleRate)
        return CourseMessages::tr("a sample rate of %1 Hz cannot be speech (%2 to %3 Hz)")
            .arg(reader.sampleRate())
            .arg(lowestSampleRate)
            .arg(highestSampleRate);
    if (reader.channelCount() > mostChannels)
        return CourseMessages::tr("%1 channels; a repetition has at most %2")
            .arg(reader.channelCount())
            .arg(mostChannels);
    if (reader.sampleCount() > qint64(longestSeconds) * reader.sampleRate())
        return CourseMessages::tr("it lasts %1; a repetition lasts at most %2 seconds")
            .arg(durationText(reader.sampleCount() * 1000 / reader.sampleRate()))
            .arg(longestSeconds);
    return {};
}

// Why the sentence cannot be scored before anything is decoded; empty when it can.
QString sentenceRefusal(const QString& sentence) {
    const qsizetype words = spokenWords(sentence).size();
    if (words == 0)
        return CourseMessages::tr("the sentence has no words to score");
    if (words > mostWords || sentence.size() > mostCharacters)
        return CourseMessages::tr(
                   "the sentence is too long to be said at once (at most %1 words and %2 characters)")
            .arg(mostWords)
            .arg(mostCharacters);
    return {};
}

// The recording as mono samples at the recogniser's rate, its first minute at most; nothing, with the
// reason printed, when it cannot be a spoken repetition.
std::optional<std::vector<qint16>> readSpeech(const QString& path) {
    QString error;
    const std::unique_ptr<RecordingReader> reader = openRecording(path, &error);
    if (reader)
        error = recordingRefusal(*reader);
    if (!error.isEmpty()) {
        printError(CourseMessages::tr("%1: %2").arg(path, error));
        return std::nullopt;
    }
    std::vector<qint16> recorded(
        size_t(std::min(reader->sampleCount(), qint64(longestSeconds) * reader->sampleRate())));
    qsizetype filled = 0;
    while (filled < qsizetype(recorded.size())) {
        const qsizetype read = reader->read(
            recorded.data() + filled, std::min<qsizetype>(readBlock, qsizetype(recorded.size()) - filled));
        if (read == 0)
            break;
        filled += read;
    }
    recorded.resize(size_t(filled));
    return bandLimitedResampling(recorded, reader->sampleRate(), speechSampleRate);
}

// A string as JSON writes it, quotes included.
QString jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2));
}

// One line, the keys in the order a reader expects them: the sentence, its score, then its words, each
// with the learner's likely slip it was heard as, if any.
QString scoreJson(const SpokenScore& score) {
    QStringList words;
    for (const WordHeard& word : score.words) {
        QString json =
            QStringLiteral(R"({"word":%1,"heard":%2)")
                .arg(jsonString(word.word), word.heard ? QStringLiteral("true") : QStringLiteral("false"));
        if (!word.nearMiss.isEmpty())
            json += QStringLiteral(R"(,"near_miss":%1)").arg(jsonString(word.nearMiss));
        words.append(json + u'}');
    }
    return QStringLiteral(R"({"sentence":%1,"score":%2,"words":[%3]})")
        .arg(jsonString(score.sentence),
             score.percent ? QString::number(*score.percent) : QStringLiteral("null"), words.join(u','));
}

} // namespace

int scoreRecording(const QString& sentence, const QString& recordingPath) {
    if (const QString refusal = sentenceRefusal(sentence); !refusal.isEmpty()) {
        printError(refusal);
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
    if (!scorer.knowsAnyWord(sentence)) {
        printError(
            CourseMessages::tr("the recogniser knows none of the sentence's words: it hears English only"));
        return Failure;
    }
    printLine(scoreJson(scorer.score(sentence, *speech)));
    return Success;
}
