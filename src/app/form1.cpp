/*
 * Builds the main menu and sends the learner on from it. The constructor lays out a background, a
 * logo animated by Timer1 every 180 ms, five picture buttons and a notice; pictures are drawn when
 * first needed and then cached. A button shows its highlighted picture when the mouse moves over
 * it, and all buttons revert when the mouse moves over the background. showMenu queues
 * runEntrySteps, whose SeriesSwap calls decide whether a lesson file is active; only then do the
 * typing, listening and speaking screens open, and every close of the menu calls myawaytolib.
 */
#include "form1.h"

#include "library/form3.h"
#include "platform/dialogs.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "practice/form2.h"
#include "practice/form4.h"
#include "practice/form5.h"
#include "settings/settings_store.h"
#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_label.h"
#include "ui/screen_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <array>

namespace {

// The ten button pictures: captions and colours, numbered from 1.
struct ButtonPicture {
    const char16_t* caption;
    bool highlighted;
};
// Numbered from picture 1, the table does not pair neighbouring entries: the normal pictures are
// 2, 8, 9, 10 and 1, and their highlighted forms are 3, 4, 6, 7 and 5.
constexpr std::array<ButtonPicture, 10> buttonCaptions{{{u"退出", false},
                                                        {u"课文选择", false},
                                                        {u"课文选择", true},
                                                        {u"打字练习", true},
                                                        {u"退出", true},
                                                        {u"听力练习", true},
                                                        {u"口语练习", true},
                                                        {u"打字练习", false},
                                                        {u"听力练习", false},
                                                        {u"口语练习", false}}};

QPixmap drawButtonPicture(int index) {
    static const QColor normal(193, 96, 49), highlight(234, 192, 172);
    // at() throws for an index outside 1 to 10.
    const ButtonPicture& picture = buttonCaptions.at(index - 1);
    return Artwork::menuButton(QString::fromUtf16(picture.caption), picture.highlighted ? highlight : normal);
}

} // namespace

Form1::Form1(Services& services, QWidget* parent)
    : QWidget(parent), services(services), swap(services.programFolder, services.settings),
      buttonPointer(Artwork::buttonPointer()) {
    setObjectName(QStringLiteral("Form1"));
    setupScreenWindow(this, QStringLiteral("Lexorin"), QColor(64, 64, 64));
    buildControls();
    // The timer comes from the services; each tick advances the logo one frame.
    Timer1 = services.timers.createTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &ScreenTimer::timeout, this, &Form1::showLogoFrame);
    Timer1->setInterval(180);
    Timer1->setEnabled(true);
}

void Form1::buildControls() {
    Image1 = new PictureLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(0, 0, 12000, 9000));
    Image1->setScaledContents(true);
    Image1->setPixmap(Artwork::menuBackground());
    Image1->setCursor(Artwork::backgroundPointer());
    // The background fills the window, so moving over it puts every button back to its normal
    // picture.
    connect(Image1, &PictureLabel::mouseMoved, this, &Form1::showNormalPictures);

    Image8 = new QLabel(this);
    Image8->setObjectName(QStringLiteral("Image8"));
    Image8->setGeometry(twipsRect(360, 310, 1395, 1095));
    Image8->setScaledContents(true);
    Image8->setPixmap(logoPicture(1));
    // Mouse events pass through the logo to the background beneath, so moving over the logo still
    // clears the highlights.
    Image8->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image2 = addButton(QStringLiteral("Image2"), 960, 3);
    Image3 = addButton(QStringLiteral("Image3"), 3240, 4);
    Image4 = addButton(QStringLiteral("Image4"), 5520, 6);
    Image6 = addButton(QStringLiteral("Image6"), 7680, 7);
    Image5 = addButton(QStringLiteral("Image5"), 9720, 5);
    connect(Image2, &PictureLabel::pressed, this, [this] { openScreen(Screen::Selection); });
    connect(Image3, &PictureLabel::pressed, this, [this] { openScreen(Screen::Typing); });
    connect(Image4, &PictureLabel::pressed, this, [this] { openScreen(Screen::Listening); });
    connect(Image6, &PictureLabel::pressed, this, [this] { openScreen(Screen::Speaking); });
    connect(Image5, &PictureLabel::pressed, this, &Form1::quitProgram);

    Label3 =
        addLabel(this, QStringLiteral("Label3"), QPoint(twips(9360), twips(5400)), QStringLiteral("V7.3"),
                 screenFont(QStringLiteral("楷体_GB2312"), 21.75, true), QColor(255, 255, 192));
    Label2 = addLabel(this, QStringLiteral("Label2"), QPoint(twips(8880), twips(600)),
                      QUrl(QStringLiteral(LEXORIN_HOMEPAGE_URL)).host(),
                      screenFont(QStringLiteral("宋体"), 12, false), QColor(0, 255, 255));
    for (QLabel* label : {Label2, Label3})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Hidden until runEntrySteps finds no active lesson file; it spans the window's width at pixel
    // row 452.
    lessonFileNotice = addLabel(this, QStringLiteral("lessonFileNotice"), QPoint(0, 452), QString(),
                                screenFont(QStringLiteral("宋体"), 12, true), QColor(255, 224, 130));
    lessonFileNotice->setGeometry(0, 452, screenSize.width(), 26);
    lessonFileNotice->setStyleSheet(QStringLiteral("color: #ffe082; background: rgba(4, 24, 28, 200);"));
    lessonFileNotice->setAlignment(Qt::AlignCenter);
    lessonFileNotice->hide();
}

PictureLabel* Form1::addButton(const QString& name, int left, int highlightedPicture) {
    auto* button = new PictureLabel(this);
    button->setObjectName(name);
    button->setGeometry(twipsRect(left, 6120, 1620, 345));
    button->setScaledContents(true);
    button->setCursor(buttonPointer);
    setButtonPicture(button, highlightedPicture);
    connect(button, &PictureLabel::mouseMoved, this,
            [this, button, highlightedPicture] { setButtonPicture(button, highlightedPicture); });
    return button;
}

void Form1::setButtonPicture(PictureLabel* button, int picture) {
    // The current picture is kept in the dynamic property pictureIndex; an unset property reads as
    // 0, so the first call always sets a picture.
    if (button->property("pictureIndex").toInt() == picture)
        return;
    button->setProperty("pictureIndex", picture);
    button->setPixmap(buttonPicture(picture));
}

// Pictures are drawn when first shown and kept: the logo changes every 180 ms and the buttons at every hover.
const QPixmap& Form1::buttonPicture(int index) {
    QPixmap& picture = buttonPictures.at(index - 1);
    // A null pixmap marks a picture not yet drawn; once drawn it stays in buttonPictures for the
    // menu's life.
    if (picture.isNull())
        picture = drawButtonPicture(index);
    return picture;
}

const QPixmap& Form1::logoPicture(int frame) {
    QPixmap& picture = logoFrames.at(frame - 1);
    if (picture.isNull())
        picture = Artwork::logoFrame(frame);
    return picture;
}

void Form1::showNormalPictures() {
    setButtonPicture(Image2, 2);
    setButtonPicture(Image3, 8);
    setButtonPicture(Image4, 9);
    setButtonPicture(Image6, 10);
    setButtonPicture(Image5, 1);
}

void Form1::showLogoFrame() {
    // logoFrame runs from 1 to 6: after frame 6 is shown it becomes 7, and the next tick starts
    // again at 1, which keeps logoFrames.at() in range. The first tick repeats frame 1, which the
    // constructor already showed.
    if (logoFrame == 7)
        logoFrame = 1;
    Image8->setPixmap(logoPicture(logoFrame));
    Image8->setProperty("logoFrame", int(logoFrame));
    ++logoFrame;
}

void Form1::showMenu() {
    show();
    raise();
    activateWindow();
    QMetaObject::invokeMethod(this, &Form1::runEntrySteps, Qt::QueuedConnection);
}

void Form1::runEntrySteps() {
    // myawaytolib runs first, then libtomyaway; the second call's result decides whether the
    // practice screens open and whether the notice shows.
    swap.myawaytolib();
    lessonFileActive = swap.libtomyaway();
    lessonFileNotice->setText(lessonFileProblem());
    lessonFileNotice->setVisible(!lessonFileActive);
    tellOnceWhenProgressCannotBeSaved();
    Q_EMIT entryStepsDone();
}

// In a folder that cannot be written no lesson file can take the active name, present or not.
QString Form1::lessonFileProblem() const {
    if (!QFileInfo(services.programFolder).isWritable())
        return QStringLiteral("程序文件夹 %1 不能写入，课文文件无法换名：请把程序放到可以写入的文件夹里。")
            .arg(QDir::toNativeSeparators(services.programFolder));
    // Otherwise the lesson file is taken to be absent, and the text tells the learner to put one
    // in the program folder and choose it under 课文选择.
    return QStringLiteral("找不到课文文件：请把课文文件放进程序文件夹，再从“课文选择”选一套课文。");
}

void Form1::tellOnceWhenProgressCannotBeSaved() {
    const QString problem = services.settings.writeProblem();
    // This runs on every return to the menu, but settingsProblemTold limits the warning to once
    // for the menu's life.
    if (settingsProblemTold || problem.isEmpty())
        return;
    settingsProblemTold = true;
    services.dialogs.warning(windowTitle(),
                             QStringLiteral("学习进度无法保存：%1。\n"
                                            "本次的练习记录在程序结束后不会留下，也不能换课文。")
                                 .arg(problem));
}

void Form1::quitProgram() {
    close();
}

// However the menu closes, with its exit button or by the window system, the active file gets its name back.
void Form1::closeEvent(QCloseEvent* event) {
    swap.myawaytolib();
    QWidget::closeEvent(event);
}

void Form1::openScreen(Screen screen) {
    switch (screen) {
    case Screen::Selection:
        // Lesson selection opens even without an active file, with the menu as its parent, and the
        // menu stays visible.
        showScreen(new Form3(services, this), false);
        break;
    case Screen::Typing:
        // Without an active lesson file the practice buttons do nothing.
        if (lessonFileActive) {
            auto* typing = new Form4(services);
            // The typing screen can end the whole program; it goes through the menu's quitProgram,
            // so closeEvent runs.
            connect(typing, &Form4::quitProgram, this, &Form1::quitProgram);
            showScreen(typing, true);
        }
        break;
    case Screen::Listening:
        if (lessonFileActive)
            showScreen(new Form5(services), true);
        break;
    case Screen::Speaking:
        if (lessonFileActive)
            showScreen(new Form2(services), true);
        break;
    }
}

// Every screen is made afresh when opened and deletes itself when it closes; it asks for the menu back with
// its returnToMenu() signal once it has let go of the active lesson file.
template <typename ScreenForm> void Form1::showScreen(ScreenForm* screen, bool hideMenu) {
    // Deleted on close, a screen is never reused; its returnToMenu shows the menu and queues the
    // entry steps again.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    connect(screen, &ScreenForm::returnToMenu, this, &Form1::showMenu);
    screen->show();
    if (hideMenu)
        hide();
}
