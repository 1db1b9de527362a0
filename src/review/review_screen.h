#pragma once

// 复习 (object name "reviewScreen"): today's review items, one at a time, heard and typed or heard and said.

#include "review_session.h"

#include <QWidget>
#include <memory>

class AnswerBox;
class ListeningLine;
class PictureButton;
class QLabel;
struct Services;

// The object names of the screen's controls, by their role.
namespace ReviewControls {
inline constexpr char skill[] = "skillLabel";
inline constexpr char place[] = "placeLabel";
inline constexpr char message[] = "messageLabel";
inline constexpr char box[] = "reviewBox";
inline constexpr char verdict[] = "verdictLabel";
inline constexpr char progress[] = "progressLabel";
inline constexpr char next[] = "nextButton";
inline constexpr char retire[] = "retireButton";
inline constexpr char back[] = "backButton";
} // namespace ReviewControls

class ReviewScreen : public QWidget, public ReviewView {
    Q_OBJECT
public:
    explicit ReviewScreen(Services& services, QWidget* parent = nullptr);
    ~ReviewScreen() override;

    void showItem(const QString& skill, const QString& place, const QString& progress) override;
    void showTyped(const QString& text) override;
    void showSentence(const QString& text) override;
    void showVerdict(const QString& text) override;
    void showMessage(const QString& text) override;
    void showNextCaption(const QString& caption) override;
    void enableRetire(bool enabled) override;
    void moveKeyboardTo(ReviewPlace place) override;
    void showVoiceLevel(double level) override;
    void showWordsHeard(const SpokenScore& score) override;
    void showCannotHear() override;
    void showInputTrouble(InputTrouble trouble) override;

Q_SIGNALS:
    // The screen has let go of every lesson file and wants the menu back.
    void returnToMenu();
    // An outcome could not be added to the learning record, for the reason given.
    void historyNotWritten(const QString& reason);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();

    QLabel* skillLabel = nullptr;
    QLabel* placeLabel = nullptr;
    QLabel* messageLabel = nullptr;
    AnswerBox* box = nullptr;
    QLabel* verdictLabel = nullptr;
    QLabel* progressLabel = nullptr;
    PictureButton* nextButton = nullptr;
    PictureButton* retireButton = nullptr;
    PictureButton* backButton = nullptr;
    std::unique_ptr<ListeningLine> listening;
    ReviewSession* session = nullptr;
    bool left = false;
};
