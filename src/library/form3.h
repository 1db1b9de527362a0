#pragma once

// Form3: the lesson selection screen.

#include "library/series_selection.h"

#include <QWidget>
#include <array>

class PictureLabel;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
struct SelectionOption;
struct Services;

class Form3 : public QWidget {
    Q_OBJECT
public:
    // Builds the screen and runs its loading steps: the active file gets its library name back.
    explicit Form3(Services& services, QWidget* parent = nullptr);

protected:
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
    const SelectionOption& selectedOption() const;
    QRadioButton* optionButton(const SelectionOption& option) const;

    Services& services;
    SeriesSelection selection;
    QLabel* Label1 = nullptr;
    PictureLabel* Label2 = nullptr;
    PictureLabel* Label3 = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    bool left = false;
    std::array<QRadioButton*, 84> Option1{};
    QButtonGroup* optionGroup = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};
