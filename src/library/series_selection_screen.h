#pragma once

// The series selection screen (object name "Form3"): which course series is practised.

#include "library/series_selection.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <thread>

class CourseImportWindow;
class PictureLabel;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class SeriesOptionButton;
struct SelectionOption;
struct Services;

class SeriesSelectionScreen : public QWidget {
    Q_OBJECT
public:
    // Builds the screen and runs its loading steps: the active file gets its library name back.
    explicit SeriesSelectionScreen(Services& services, QWidget* parent = nullptr);
    // Waits for the reading of the courses' names.
    ~SeriesSelectionScreen() override;

    // Opens the import window over the screen, holding `files` when given (the program was asked to open
    // them); an open import window takes them.
    CourseImportWindow* openImportWindow(const QStringList& files = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closed by the window system (its close button, Alt+F4), the screen cancels as its own button would.
    void closeEvent(QCloseEvent* event) override;

Q_SIGNALS:
    // Confirming or cancelling has finished every rename and write; the screen closes right after.
    void returnToMenu();

private:
    void buildControls();
    void buildFrames();
    void buildOptions();
    void load();
    void confirm();
    void cancel();
    void leave();
    void endImport();
    void showCourseMade(const QString& seriesCode);
    void refreshAvailability();
    void readCourseNames();
    void showCourseNames(const QHash<QString, QString>& namesBySeries);
    void showChosenCourseName();
    void explainUnavailable(const SelectionOption& option);
    const SelectionOption& selectedOption() const;
    SeriesOptionButton* optionButton(const SelectionOption& option) const;

    Services& services;
    SeriesSelection selection;
    QLabel* titleLabel = nullptr;
    PictureLabel* homepageLink = nullptr;
    PictureLabel* forumLink = nullptr;
    QFrame* optionFrame = nullptr;
    QFrame* borderFrame = nullptr;
    QLabel* leftDecoration = nullptr;
    QLabel* rightDecoration = nullptr;
    bool left = false;
    std::array<SeriesOptionButton*, 84> optionButtons{};
    QButtonGroup* optionGroup = nullptr;
    QPushButton* confirmButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* importButton = nullptr;
    QPointer<CourseImportWindow> importWindow;
    // Learners' own names of the courses in the folder, by series code; read away from the screen.
    QHash<QString, QString> courseNames;
    std::thread nameReader;
    QLabel* courseNameLabel = nullptr;
};
