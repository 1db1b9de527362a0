/*
 * Declares the follow-reading screen, which is both a practice screen and the FollowReadingView
 * that a FollowReadingSession reports to. The session calls the show and enable methods through
 * its view reference, and the screen puts what they carry into its boxes, labels and buttons.
 * FollowReadingControls gives each control's object name by its role, so the control can be looked
 * up by that name.
 */
#pragma once

// The follow-reading screen (object name "Form2"): each sentence shown and played, with time to repeat it.

#include "follow_reading_session.h"
#include "listening_line.h"
#include "practice_screen.h"

#include <memory>

class PictureButton;
class QLabel;
class SentenceBox;

// The object names of the screen's controls, by their role.
namespace FollowReadingControls {
inline constexpr char lessonBox[] = "Text3";
inline constexpr char lessonRange[] = "Label3";
inline constexpr char readTimes[] = "Text2";
inline constexpr char followTimes[] = "Text4";
inline constexpr char sentence[] = "Text1";
inline constexpr char progress[] = "Label4";
inline constexpr char practiceCount[] = "Label6";
inline constexpr char startTime[] = "Label1";
inline constexpr char start[] = "Command1";
inline constexpr char nextLesson[] = "Command3";
inline constexpr char back[] = "Command2";
inline constexpr char ownVoice[] = "ownVoiceButton";
inline constexpr char addToReview[] = "addToReviewButton";
// These three entries point at ListeningLine's own name strings, so the listening controls keep
// whatever names ListeningLine gives them.
inline constexpr const char* wordsHeard = ListeningLine::wordsHeardName;
inline constexpr const char* voiceLevel = ListeningLine::voiceLevelName;
inline constexpr const char* inputTrouble = ListeningLine::inputTroubleName;
} // namespace FollowReadingControls

class FollowReadingScreen : public PracticeScreen, public FollowReadingView {
    Q_OBJECT
public:
    explicit FollowReadingScreen(Services& services, QWidget* parent = nullptr);

    // The FollowReadingView side of the screen: each of these answers a call the session makes
    // while a drill runs or between drills.
    void showMessage(const QString& text) override;
    void showSoundLost(const QString& text) override;
    void showSentence(const QString& text) override;
    void showReadTimes(const QString& text) override;
    void showFollowTimes(const QString& text) override;
    void enableOwnPlayback(bool enabled) override;
    void showVoiceLevel(double level) override;
    void showWordsHeard(const SpokenScore& score) override;
    void showCannotHear() override;
    void showInputTrouble(InputTrouble trouble) override;
    void showPlayingBack(int sentenceNumber) override;

private:
    void buildControls();
    void addListeningKeys();

    FollowReadingSession* session = nullptr;

    QLineEdit* readTimesBox = nullptr;
    QLineEdit* followTimesBox = nullptr;
    SentenceBox* sentenceBox = nullptr;
    PictureButton* startButton = nullptr;
    PictureButton* backButton = nullptr;
    PictureButton* nextLessonButton = nullptr;
    PictureButton* ownVoiceButton = nullptr;
    QAbstractButton* addToReviewButton = nullptr;
    // Held by unique_ptr, so the listening line goes with the screen.
    std::unique_ptr<ListeningLine> listening;
};
