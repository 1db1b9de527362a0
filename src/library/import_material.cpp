/*
 * Keeps the list of files a course is made from: recordings in lesson order, each with a timing or
 * script file, or else a single text. A file's kind comes from its lower-cased suffix. addFiles
 * sorts a dropped batch into recordings, timing files and a text, and matches the timing files to
 * recordings by folder and base name only after every recording of the batch is listed. Lesson
 * order comes from lessonOrderKey and is kept while ordering by numbers is on; move lets the
 * learner reorder by hand.
 */
#include "import_material.h"

#include "number_in_name.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// Folder plus base name without the last suffix, so "a/Lesson 1.mp3" and "a/Lesson 1.lrc" give the
// same stem; the absolute folder lets relative and absolute paths to the same place match.
QString stemOf(const QString& path) {
    const QFileInfo file(path);
    return file.absoluteDir().filePath(file.completeBaseName());
}

} // namespace

QString timingFileBeside(const QString& recordingPath) {
    const QString suffix = QFileInfo(recordingPath).suffix();
    // The path with its last suffix and dot cut off, then a dot: "/a/Lesson 1.mp3" gives
    // "/a/Lesson 1.", and a name without a suffix keeps its whole path before the dot.
    const QString stem =
        recordingPath.left(recordingPath.size() - suffix.size() - (suffix.isEmpty() ? 0 : 1)) + u'.';
    // Tried in this order, lower case before capitals, so "Lesson 1.lrc" wins over "Lesson 1.srt"
    // when both exist.
    for (const QString& timing : {QStringLiteral("lrc"), QStringLiteral("srt"), QStringLiteral("vtt")}) {
        for (const QString& path : {stem + timing, stem + timing.toUpper()}) {
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

QStringList ImportMaterial::recordingSuffixes() {
    const QStringList audio{QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("flac"),
                            QStringLiteral("ogg"), QStringLiteral("oga"), QStringLiteral("opus"),
                            QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("mka"),
                            QStringLiteral("wma")};
    return audio + videoSuffixes();
}

QStringList ImportMaterial::videoSuffixes() {
    return {QStringLiteral("mp4"),  QStringLiteral("m4v"), QStringLiteral("mkv"),
            QStringLiteral("webm"), QStringLiteral("mov"), QStringLiteral("avi")};
}

bool ImportMaterial::isVideo(const QString& path) {
    return videoSuffixes().contains(QFileInfo(path).suffix().toLower());
}

ImportMaterial::Kind ImportMaterial::kindOf(const QString& path) {
    // Lower-cased, so "LESSON.MP3" and "lesson.mp3" are the same kind.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (recordingSuffixes().contains(suffix))
        return Kind::Recording;
    if (QStringList{QStringLiteral("lrc"), QStringLiteral("srt"), QStringLiteral("vtt")}.contains(suffix))
        return Kind::Timing;
    if (suffix == u"txt" || suffix == u"text")
        return Kind::Text;
    return Kind::Unknown;
}

// Recordings already listed, their numbers and timing files are found once, so that a long list takes
// little more than linear time.
QList<ImportMaterial::NotTaken> ImportMaterial::addFiles(const QStringList& paths) {
    using Reason = NotTaken::Reason;
    // Absolute paths, so a file dropped again by another path is still caught as already listed.
    QSet<QString> listed;
    for (const RecordingFiles& recording : recordingList)
        listed.insert(QFileInfo(recording.audioPath).absoluteFilePath());
    // Runs parallel to recordingList, so each insertion finds its place without working out every
    // key again.
    QList<qint64> keys;
    for (const RecordingFiles& recording : recordingList)
        keys.append(lessonOrderKey(recording.audioPath));
    QStringList timings;
    QList<NotTaken> notTaken;
    for (const QString& path : paths) {
        switch (kindOf(path)) {
        case Kind::Recording: {
            const QString absolute = QFileInfo(path).absoluteFilePath();
            // A course is either recordings or a text: once a text is listed, every recording is
            // refused.
            if (!text.isEmpty()) {
                notTaken.append({path, Reason::RecordingBesideText});
            } else if (listed.contains(absolute)) {
                notTaken.append({path, Reason::AlreadyListed});
            } else {
                listed.insert(absolute);
                const qint64 key = lessonOrderKey(path);
                // With ordering by numbers on, this walks back from the end past every larger key,
                // so keys {1, 3, 9} and a new 3 give place 2, after the existing 3. With it off
                // the recording is appended.
                qsizetype place = keys.size();
                if (byNumbers)
                    while (place > 0 && keys[place - 1] > key)
                        --place;
                keys.insert(place, key);
                recordingList.insert(place, {path, timingFileBeside(path), {}});
            }
            break;
        }
        case Kind::Timing:
            timings.append(path); // once every recording dropped with it is listed
            break;
        case Kind::Text:
            // Refused even when the recordings came earlier in this same batch.
            if (!recordingList.isEmpty())
                notTaken.append({path, Reason::TextBesideRecordings});
            else if (!text.isEmpty())
                notTaken.append({path, Reason::SecondText});
            else
                text = path;
            break;
        case Kind::Unknown:
            notTaken.append({path, Reason::UnknownKind});
        }
    }
    QHash<QString, qsizetype> recordingOfStem;
    // Walking from the end, an earlier index overwrites a later one, so when two recordings share
    // a stem the first one listed gets the timing file.
    for (qsizetype index = recordingList.size() - 1; index >= 0; --index)
        recordingOfStem.insert(stemOf(recordingList[index].audioPath), index);
    // Matched against the whole list, including recordings listed before this call.
    for (const QString& path : timings) {
        const auto recording = recordingOfStem.constFind(stemOf(path));
        if (recording == recordingOfStem.cend())
            notTaken.append({path, Reason::NoRecordingForTiming});
        else
            recordingList[*recording].timingPath = path;
    }
    return notTaken;
}

void ImportMaterial::setTiming(qsizetype recording, const QString& timingPath) {
    // Rebuilt with an empty script, because a timing file and a script exclude each other. An
    // index outside the list is ignored.
    if (recording >= 0 && recording < recordingList.size())
        recordingList[recording] = {recordingList[recording].audioPath, timingPath, {}};
}

void ImportMaterial::setScript(qsizetype recording, const QString& scriptPath) {
    if (recording >= 0 && recording < recordingList.size())
        recordingList[recording] = {recordingList[recording].audioPath, {}, scriptPath};
}

void ImportMaterial::remove(qsizetype recording) {
    if (recording >= 0 && recording < recordingList.size())
        recordingList.removeAt(recording);
}

void ImportMaterial::setOrderByNumbers(bool on) {
    byNumbers = on;
    // Turning it off leaves the current order as it is; turning it on sorts at once.
    if (!on)
        return;
    QList<std::pair<qint64, RecordingFiles>> keyed;
    for (const RecordingFiles& recording : recordingList)
        keyed.append({lessonOrderKey(recording.audioPath), recording});
    // The stable sort keeps recordings of equal key in their current order, including all those
    // without a number, whose key is the maximum.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    recordingList.clear();
    for (const auto& [key, recording] : keyed)
        recordingList.append(recording);
}

bool ImportMaterial::move(qsizetype recording, int step) {
    const qsizetype target = recording + step;
    // Both ends must lie in the list: moving index 0 by -1 gives target -1 and returns false,
    // leaving the list unchanged.
    if (recording < 0 || recording >= recordingList.size() || target < 0 || target >= recordingList.size())
        return false;
    recordingList.move(recording, target);
    return true;
}

void ImportMaterial::clear() {
    recordingList.clear();
    text.clear();
}

QString ImportMaterial::suggestedName() const {
    // The text's base name comes first. Otherwise it is the folder holding the first recording:
    // "/m/Book 2/01.mp3" gives "Book 2".
    if (!text.isEmpty())
        return QFileInfo(text).completeBaseName();
    if (recordingList.isEmpty())
        return {};
    return QFileInfo(recordingList.front().audioPath).absoluteDir().dirName();
}

qsizetype ImportMaterial::firstWithoutTiming() const {
    // Videos are passed over because they may carry their own subtitle track.
    for (qsizetype index = 0; index < recordingList.size(); ++index)
        if (recordingList[index].timingPath.isEmpty() && recordingList[index].scriptPath.isEmpty() &&
            !isVideo(recordingList[index].audioPath))
            return index;
    return -1;
}
