#pragma once

// Form1: the main menu, the hub of the program.

#include "library/series_swap.h"

#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <array>

class PictureLabel;
class QLabel;
class ScreenTimer;
struct Services;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Services& services, QWidget* parent = nullptr);

public Q_SLOTS:
    // Shows the menu; its entry steps run afterwards, once the handler that called this has finished.
    void showMenu();
    // Gives the active lesson file its library name back and ends the program.
    void quitProgram();

public:
    void myawaytolib() { swap.myawaytolib(); }
    qint16 nextLogoFrame() const { return logoFrame; }
    bool lessonFileAvailable() const { return lessonFileActive; }

protected:
    void closeEvent(QCloseEvent* event) override;

Q_SIGNALS:
    // After the entry steps have made a series active (or found none).
    void entryStepsDone();

private:
    enum class Screen { Selection, Typing, Listening, Speaking };

    void buildControls();
    PictureLabel* addButton(const QString& name, int left, int highlightedPicture);
    void runEntrySteps();
    void tellOnceWhenProgressCannotBeSaved();
    QString lessonFileProblem() const;
    void showNormalPictures();
    void setButtonPicture(PictureLabel* button, int picture);
    void openScreen(Screen screen);
    template <typename ScreenForm> void showScreen(ScreenForm* screen, bool hideMenu);
    void showLogoFrame();
    const QPixmap& buttonPicture(int index);
    const QPixmap& logoPicture(int frame);

    Services& services;
    SeriesSwap swap;
    qint16 logoFrame = 1;
    QCursor buttonPointer;
    std::array<QPixmap, 10> buttonPictures;
    std::array<QPixmap, 6> logoFrames;
    bool lessonFileActive = false;
    bool settingsProblemTold = false;
    ScreenTimer* Timer1 = nullptr;
    PictureLabel* Image1 = nullptr;
    QLabel* Image8 = nullptr;
    PictureLabel* Image2 = nullptr;
    PictureLabel* Image3 = nullptr;
    PictureLabel* Image4 = nullptr;
    PictureLabel* Image5 = nullptr;
    PictureLabel* Image6 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lessonFileNotice = nullptr;
};
