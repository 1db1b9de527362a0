#pragma once

// The main menu (object name "Form1"), the hub of the program.

#include "library/series_swap.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>

class CourseNameReading;
class DrawnTextLabel;
class PictureLabel;
class QLabel;
class RecordWindow;
class SeriesSelectionScreen;
class ScreenTimer;
struct Services;

class MainMenu : public QWidget {
    Q_OBJECT
public:
    explicit MainMenu(Services& services, QWidget* parent = nullptr);
    ~MainMenu() override;
    // SIGTERM, SIGHUP and SIGINT end the program as its exit button does.
    void endOnTerminationSignals();

public Q_SLOTS:
    // Shows the menu; its entry steps run afterwards, once the handler that called this has finished.
    void showMenu();
    // Ends the program from wherever the learner is: every open window closes first, keeping what leaving
    // it keeps, then the menu gives the active lesson file its library name back.
    void quitProgram();
    // Opens the import window with the files, over the selection screen, once the handler that called
    // this has finished, and tells how many more were left out; while a practice screen is open it says
    // why it cannot, one notice at a time.
    void openFiles(const QStringList& files, qsizetype leftOut = 0);
    // Warns, once a program run, that practice runs cannot be added to the history, and why.
    void tellOnceWhenHistoryCannotBeWritten(const QString& reason);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

Q_SIGNALS:
    // After the entry steps have made a series active (or found none).
    void entryStepsDone();

private:
    enum class Screen { Selection, Typing, Listening, Speaking, Record, Review };

    void buildControls();
    PictureLabel* addButton(const QString& name, const QString& caption, int left, int highlightedPicture,
                            int top = 6120);
    void takeKeyboardBack();
    void runEntrySteps();
    void tellOnceWhenProgressCannotBeSaved();
    void tellOnceWhenActiveFileKeepsItsName();
    QString lessonFileProblem() const;
    void setPointers();
    void showNormalPictures();
    void setButtonPicture(PictureLabel* button, int picture);
    void openScreen(Screen screen);
    template <typename ScreenForm> void showScreen(ScreenForm* screen, bool hideMenu);
    void showRecord();
    void countDueItems();
    void nameActiveCourse();
    void showActiveCourseName(const QString& courseName);
    SeriesSelectionScreen* openSelectionScreen();
    void showLogoFrame();
    const QPixmap& buttonPicture(int index);
    const QPixmap& logoPicture(int frame);

    Services& services;
    SeriesSwap swap;
    qint16 logoFrame = 1;
    bool pointersSet = false;
    // The entry steps ran before the first paint: the course's name is read after it.
    bool courseNameWanted = false;
    std::array<QPixmap, 14> buttonPictures;
    std::array<QPixmap, 6> logoFrames;
    bool lessonFileActive = false;
    bool settingsProblemTold = false;
    bool historyProblemTold = false;
    bool activeFileProblemTold = false;
    bool practiceImportNoticeOpen = false;
    // Set once the program is ending: no screen brings the menu back then.
    bool quitting = false;
    ScreenTimer* logoTimer = nullptr;
    PictureLabel* background = nullptr;
    QLabel* logo = nullptr;
    PictureLabel* selectionButton = nullptr;
    PictureLabel* typingButton = nullptr;
    PictureLabel* dictationButton = nullptr;
    PictureLabel* exitButton = nullptr;
    PictureLabel* followReadingButton = nullptr;
    PictureLabel* recordButton = nullptr;
    PictureLabel* reviewButton = nullptr;
    // 复习's count of the items due today, told once the menu is painted.
    DrawnTextLabel* dueCountLabel = nullptr;
    // The reading of the active course's name whose answer is shown; earlier ones are passed over.
    QPointer<CourseNameReading> courseNameReading;
    QLabel* homepageLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* lessonFileNotice = nullptr;
    QPointer<RecordWindow> record;
    // The control that opened the window in front, which gets the keyboard back when it closes.
    QPointer<QWidget> opener;
};
