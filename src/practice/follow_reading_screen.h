#pragma once

// The follow-reading screen (object name "Form2"): each sentence shown and played, with time to repeat it.

#include "follow_reading_session.h"
#include "practice_screen.h"

class PictureButton;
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
} // namespace FollowReadingControls

class FollowReadingScreen : public PracticeScreen, public FollowReadingView {
    Q_OBJECT
public:
    explicit FollowReadingScreen(Services& services, QWidget* parent = nullptr);

    void showMessage(const QString& text) override;
    void showSentence(const QString& text) override;
    void showReadTimes(const QString& text) override;
    void showFollowTimes(const QString& text) override;

protected:
private:
    void buildControls();

    FollowReadingSession* session = nullptr;

    QLineEdit* readTimesBox = nullptr;
    QLineEdit* followTimesBox = nullptr;
    SentenceBox* sentenceBox = nullptr;
    PictureButton* startButton = nullptr;
    PictureButton* backButton = nullptr;
    PictureButton* nextLessonButton = nullptr;
};
