#pragma once

// The import window's check before writing (object name "sentencePreview"): every sentence the import
// found, with its lesson, text, clip and what listening to it found, to be heard, edited, moved, joined
// or dropped before the course is written. Thin: the edits themselves are sentence_edits'.

#include "course_maker.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <thread>

class MediaPlayer;
class MediaPlayerFactory;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class SentencePreview : public QWidget {
    Q_OBJECT
public:
    SentencePreview(CourseMaker& maker, MediaPlayerFactory& players, const QString& lessonFolder,
                    QWidget* parent);
    ~SentencePreview() override;

    // Shows the sentences, the first one chosen and the list focused.
    void showSentences(const QList<PreparedSentence>& sentences);
    // The sentences as the learner left them, in the course's order.
    const QList<PreparedSentence>& sentences() const { return edited; }
    // Stops the sentence playing and removes its clip.
    void stopPlaying();

Q_SIGNALS:
    void writeAsked();
    void backAsked();

private:
    void buildButtons();
    void addKeys();
    void fillTable();
    // The sentence chosen in the list, by its place in the course; -1 when none is.
    qsizetype chosen() const;
    void choose(qsizetype sentence);
    void play();
    void readClip(const PreparedSentence& sentence);
    void clipRead(const QByteArray& wav);
    void moveClip(bool start, int steps);
    void joinChosen();
    void dropChosen();
    void takeText(QTableWidgetItem* item);
    void showSummary();
    void enableEdits();

    CourseMaker& maker;
    std::unique_ptr<MediaPlayer> player;
    QString clipFolder; // in the lesson folder, named as a build is: a killed program's is removed later
    std::thread clipReading;
    bool readingClip = false;
    bool clipWanted = false;                  // false once stopped: a clip read meanwhile is not played
    std::optional<PreparedSentence> nextClip; // asked while another was being read
    QList<PreparedSentence> edited;
    QList<qsizetype> order; // the course's places of the sentences, as the list shows them

    QLabel* summaryLabel = nullptr;
    QCheckBox* unconfirmedFirstBox = nullptr;
    QTableWidget* table = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* startEarlierButton = nullptr;
    QPushButton* startLaterButton = nullptr;
    QPushButton* endEarlierButton = nullptr;
    QPushButton* endLaterButton = nullptr;
    QPushButton* joinButton = nullptr;
    QPushButton* dropButton = nullptr;
    QPushButton* writeButton = nullptr;
    QPushButton* backButton = nullptr;
};
