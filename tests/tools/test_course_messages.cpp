#include "course_messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Every message the course library can give has a Chinese form: the translation kept with the sources holds
// each message the sources ask for, translated, with the same place-holders, and the library tells it once
// Chinese is chosen; no message is written as a plain English literal that no translation reaches.

namespace {

struct Message {
    QString source;
    QString translation;
    bool unfinished = false;
};

QList<Message> messagesIn(const QString& tsPath) {
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"message") {
            messages.append(Message{});
        } else if (xml.name() == u"source" && !messages.isEmpty()) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            messages.last().unfinished = xml.attributes().value(QStringLiteral("type")) == u"unfinished";
            messages.last().translation = xml.readElementText();
        }
    }
    return messages;
}

QStringList placeHolders(const QString& text) {
    static const QRegularExpression placeHolder(QStringLiteral("%\\d"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeHolder.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// Chinese characters, or the full-width punctuation that joins Chinese parts ("%1：%2").
bool hasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'\u4e00' && c <= u'\u9fff') || (c >= u'\uff00' && c <= u'\uffef');
    });
}

const QString sources = QStringLiteral(LEXORIN_COURSE_SOURCES);
const QString keptTranslation = sources + QStringLiteral("/translations/lexorin-course_zh_CN.ts");

} // namespace

class TestCourseMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The messages gathered from the sources now, against the translation kept: a message added without
    // its Chinese form fails here.
    void everyMessageOfTheSourcesIsTranslated() {
        QTemporaryDir folder;
        const QString gathered = folder.filePath("gathered.ts");
        QVERIFY(QFile::copy(keptTranslation, gathered));
        QFile::setPermissions(gathered, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.start(QStringLiteral(LEXORIN_LUPDATE), {sources, "-extensions", "cpp,h", "-ts", gathered,
                                                        "-no-obsolete", "-locations", "none", "-silent"});
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);
        const QList<Message> messages = messagesIn(gathered);
        QVERIFY(messages.size() > 100);
        QStringList faults;
        for (const Message& message : messages) {
            if (message.unfinished || message.translation.isEmpty())
                faults << QStringLiteral("untranslated: %1").arg(message.source);
            else if (!hasChinese(message.translation))
                faults << QStringLiteral("not Chinese: %1").arg(message.translation);
            else if (placeHolders(message.source) != placeHolders(message.translation))
                faults << QStringLiteral("place-holders differ: %1 / %2")
                              .arg(message.source, message.translation);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The library itself tells each kept message in Chinese once it is chosen.
    void theLibraryTellsEachMessageInChinese() {
        const QList<Message> messages = messagesIn(keptTranslation);
        QVERIFY(messages.size() > 100);
        QCOMPARE(CourseMessages::tr("no such file"), QString("no such file"));
        speakChinese();
        QStringList faults;
        for (const Message& message : messages) {
            const QString told = CourseMessages::tr(message.source.toUtf8().constData());
            if (told != message.translation)
                faults << QStringLiteral("%1 told as %2").arg(message.source, told);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(CourseMessages::tr("%1:%2").arg(shownFile("/home/learner/nce/unit.lrc")).arg(12),
                 QString("unit.lrc 第 12 行"));
    }

    // An English phrase in a plain literal reaches the learner untranslated. The command line's own
    // syntax (its usage forms and option names) is no message and stays as typed.
    void noPhraseIsLeftOutOfTheTranslation() {
        static const QRegularExpression plainPhrase(
            QStringLiteral("QStringLiteral\\(\\s*\"([^\"]*[A-Za-z]{2,}[ ,;:][^\"]*[A-Za-z]{2,}[^\"]*)\""));
        QStringList faults;
        const QDir folder(sources);
        for (const QString& name : folder.entryList({"*.cpp"}, QDir::Files)) {
            if (name == u"main.cpp")
                continue;
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : plainPhrase.globalMatch(text))
                faults << QStringLiteral("%1: %2").arg(name, match.captured(1));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(TestCourseMessages)
#include "test_course_messages.moc"
