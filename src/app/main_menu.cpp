#include "main_menu.h"

#include "content/lesson_database.h"
#include "content/sentence_audio.h"
#include "history/record_window.h"
#include "library/course_name_reading.h"
#include "library/course_names.h"
#include "library/series_catalogue.h"
#include "library/series_selection_screen.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_handoff.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "platform/termination_signals.h"
#include "practice/dictation_screen.h"
#include "practice/follow_reading_screen.h"
#include "practice/typing_screen.h"
#include "review/due_count_reading.h"
#include "review/review_screen.h"
#include "review/review_store.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "ui/accessible_interfaces.h"
#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/drawn_text_label.h"
#include "ui/geometry.h"
#include "ui/picture_label.h"
#include "ui/pictures.h"
#include "ui/screen_window.h"
#include "ui/window_dragging.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <algorithm>
#include <array>

MainMenu::MainMenu(Services& services, QWidget* parent)
    : QWidget(parent), services(services), swap(services.lessonFolder, services.settings) {
    setObjectName(QStringLiteral("Form1"));
    setFocusPolicy(Qt::ClickFocus);
    setupScreenWindow(this, QStringLiteral("Lexorin"), QColor(64, 64, 64));
    setAccessibleName(QStringLiteral("主菜单"));
    installAccessibleInterfaces();
    buildControls();
    logoTimer = services.timers.createTimer(this);
    logoTimer->setObjectName(QStringLiteral("Timer1"));
    connect(logoTimer, &ScreenTimer::timeout, this, &MainMenu::showLogoFrame);
    logoTimer->setInterval(180);
    logoTimer->setEnabled(true);
}

// The record goes with the menu, which then has no keyboard to take back.
MainMenu::~MainMenu() {
    if (record)
        disconnect(record, nullptr, this, nullptr);
}

void MainMenu::buildControls() {
    background = new PictureLabel(this);
    background->setObjectName(QStringLiteral("Image1"));
    background->setGeometry(twipsRect(0, 0, 12000, 9000));
    background->setPixmap(Pictures::menuBackground(devicePixelRatioF()));
    connect(background, &PictureLabel::mouseMoved, this, &MainMenu::showNormalPictures);
    // The background takes presses of its own, which would not reach the window.
    WindowDragging::allowFrom(this, background);

    logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image8"));
    logo->setGeometry(twipsRect(360, 310, 1395, 1095));
    logo->setScaledContents(true);
    logo->setPixmap(logoPicture(1));
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);

    selectionButton = addButton(QStringLiteral("Image2"), QStringLiteral("课文选择"), 960, 3);
    typingButton = addButton(QStringLiteral("Image3"), QStringLiteral("打字练习"), 3240, 4);
    dictationButton = addButton(QStringLiteral("Image4"), QStringLiteral("听力练习"), 5520, 6);
    followReadingButton = addButton(QStringLiteral("Image6"), QStringLiteral("口语练习"), 7680, 7);
    exitButton = addButton(QStringLiteral("Image5"), QStringLiteral("退出"), 9720, 5);
    // In the middle below the row of five, clear of the lesson file notice under the row.
    recordButton = addButton(QStringLiteral("recordButton"), QStringLiteral("学习记录"), 5190, 12, 7440);
    reviewButton = addButton(QStringLiteral("reviewButton"), QStringLiteral("复习"), 5190, 14, 7920);
    connect(selectionButton, &PictureLabel::pressed, this, [this] { openScreen(Screen::Selection); });
    connect(typingButton, &PictureLabel::pressed, this, [this] { openScreen(Screen::Typing); });
    connect(dictationButton, &PictureLabel::pressed, this, [this] { openScreen(Screen::Listening); });
    connect(followReadingButton, &PictureLabel::pressed, this, [this] { openScreen(Screen::Speaking); });
    connect(exitButton, &PictureLabel::pressed, this, &MainMenu::quitProgram);
    connect(recordButton, &PictureLabel::pressed, this, [this] { openScreen(Screen::Record); });
    connect(reviewButton, &PictureLabel::pressed, this, [this] { openScreen(Screen::Review); });
    // Its text comes after the first paint, drawn from pieces drawn at build time: a font of its own would
    // cost the idle menu more memory than anything else it shows.
    dueCountLabel = new DrawnTextLabel(QString(), QPixmap(), this);
    dueCountLabel->setObjectName(QStringLiteral("dueCountLabel"));
    dueCountLabel->setAccessibleName(QStringLiteral("今日复习"));
    dueCountLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    dueCountLabel->hide();

    // Pictures drawn at build time, so that the menu's first paint needs no font.
    versionLabel = new DrawnTextLabel(QStringLiteral("V" LEXORIN_VERSION),
                                      Pictures::versionLabel(devicePixelRatioF()), this);
    versionLabel->setObjectName(QStringLiteral("Label3"));
    versionLabel->move(twips(9360), twips(5400));
    homepageLabel = new DrawnTextLabel(QUrl(QStringLiteral(LEXORIN_HOMEPAGE_URL)).host(),
                                       Pictures::hostLabel(devicePixelRatioF()), this);
    homepageLabel->setObjectName(QStringLiteral("Label2"));
    homepageLabel->move(twips(8880), twips(600));
    for (QLabel* label : {homepageLabel, versionLabel})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Its look, font and text are set when it is shown: most starts never need them.
    lessonFileNotice = new QLabel(this);
    lessonFileNotice->setObjectName(QStringLiteral("lessonFileNotice"));
    lessonFileNotice->setGeometry(0, 452, screenSize.width(), 26);
    lessonFileNotice->setAlignment(Qt::AlignCenter);
    // It names the lesson folder, whose path may hold anything and be long.
    lessonFileNotice->setTextFormat(Qt::PlainText);
    lessonFileNotice->setWordWrap(true);
    lessonFileNotice->hide();
}

PictureLabel* MainMenu::addButton(const QString& name, const QString& caption, int left,
                                  int highlightedPicture, int top) {
    auto* button = new PictureLabel(this);
    button->setObjectName(name);
    button->actAsButton(caption);
    button->setGeometry(twipsRect(left, top, 1620, 345));
    button->setScaledContents(true);
    setButtonPicture(button, highlightedPicture);
    const auto highlight = [this, button, highlightedPicture] {
        setButtonPicture(button, highlightedPicture);
    };
    connect(button, &PictureLabel::mouseMoved, this, highlight);
    // Tab moves the highlight as the pointer does: the button reached is the one lit.
    connect(button, &PictureLabel::focused, this, [this, highlight] {
        showNormalPictures();
        highlight();
    });
    return button;
}

void MainMenu::setButtonPicture(PictureLabel* button, int picture) {
    if (button->property("pictureIndex").toInt() == picture)
        return;
    button->setProperty("pictureIndex", picture);
    button->setPixmap(buttonPicture(picture));
}

// Pictures are made when first shown and kept: the logo changes every 180 ms and the buttons at every hover.
const QPixmap& MainMenu::buttonPicture(int index) {
    QPixmap& picture = buttonPictures.at(index - 1);
    if (picture.isNull())
        picture = Pictures::menuButton(index, devicePixelRatioF());
    return picture;
}

const QPixmap& MainMenu::logoPicture(int frame) {
    QPixmap& picture = logoFrames.at(frame - 1);
    if (picture.isNull())
        picture = Pictures::logoFrame(frame, devicePixelRatioF());
    return picture;
}

// The pointers are handed to the window system after the first paint: where the pointer rests on the window
// at start, setting one waits on the X server (up to 20 ms seen), which the first paint need not.
void MainMenu::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (pointersSet)
        return;
    pointersSet = true;
    QMetaObject::invokeMethod(this, &MainMenu::setPointers, Qt::QueuedConnection);
}

void MainMenu::setPointers() {
    background->setCursor(Artwork::backgroundPointer());
    const QCursor hand = Artwork::buttonPointer();
    for (PictureLabel* button : {selectionButton, typingButton, dictationButton, followReadingButton,
                                 exitButton, recordButton, reviewButton})
        button->setCursor(hand);
    countDueItems();
    if (courseNameWanted)
        nameActiveCourse();
}

void MainMenu::showNormalPictures() {
    setButtonPicture(selectionButton, 2);
    setButtonPicture(typingButton, 8);
    setButtonPicture(dictationButton, 9);
    setButtonPicture(followReadingButton, 10);
    setButtonPicture(exitButton, 1);
    setButtonPicture(recordButton, 11);
    setButtonPicture(reviewButton, 13);
}

void MainMenu::showLogoFrame() {
    if (logoFrame == 7)
        logoFrame = 1;
    logo->setPixmap(logoPicture(logoFrame));
    logo->setProperty("logoFrame", int(logoFrame));
    ++logoFrame;
}

void MainMenu::showMenu() {
    if (quitting)
        return;
    show();
    raise();
    activateWindow();
    takeKeyboardBack();
    QMetaObject::invokeMethod(this, &MainMenu::runEntrySteps, Qt::QueuedConnection);
    // At the start the count waits for the first paint; back from a screen, it is counted again.
    if (pointersSet)
        countDueItems();
}

// Off the user-interface thread: the menu never waits for the history file.
void MainMenu::countDueItems() {
    auto* reading = new DueCountReading(services.historyFile, services.clock.today(),
                                        reviewModel(services.settings), this);
    connect(reading, &DueCountReading::counted, this, [this, reading](int due) {
        reading->deleteLater();
        const QString text =
            due > 0 ? QStringLiteral("今日复习 %1 句").arg(due) : QStringLiteral("今天没有要复习的句子");
        dueCountLabel->setDrawnText(text, Pictures::dueCount(due, devicePixelRatioF()));
        dueCountLabel->setAccessibleDescription(text);
        // Beside 复习, in the middle of its height.
        dueCountLabel->move(twips(6900), twips(7920) + (twips(345) - dueCountLabel->height()) / 2);
        dueCountLabel->show();
    });
}

// The caption names the course in use by its own name, beside the series' place it fills: the window
// system shows it on the task bar, at no cost of a font here. Read off the user-interface thread; only the
// latest reading counts.
void MainMenu::nameActiveCourse() {
    if (!lessonFileActive) {
        showActiveCourseName({});
        return;
    }
    auto* reading = new CourseNameReading(activeLessonFilePath(services.lessonFolder),
                                          lessonFilePassword(services.settings), this);
    courseNameReading = reading;
    connect(reading, &CourseNameReading::read, this, [this, reading](const QString& courseName) {
        reading->deleteLater();
        if (reading == courseNameReading)
            showActiveCourseName(courseName);
    });
}

void MainMenu::showActiveCourseName(const QString& courseName) {
    const QString course =
        courseName.isEmpty()
            ? QString()
            : courseNameBesideSlot(courseName,
                                   services.settings.getSetting(Sections::chosenSeries, singleKey));
    setWindowTitle(course.isEmpty() ? QStringLiteral("Lexorin") : QStringLiteral("Lexorin — %1").arg(course));
    setAccessibleDescription(course);
}

// The keyboard goes back to the button that opened the window just left. At the start the menu holds it
// itself, out of the Tab chain, so that the first Tab reaches 课文选择.
void MainMenu::takeKeyboardBack() {
    activateWindow();
    if (opener)
        opener->setFocus();
    else
        setFocus();
}

void MainMenu::runEntrySteps() {
    if (quitting)
        return;
    swap.myawaytolib();
    // Checked before another file may take the active name.
    tellOnceWhenActiveFileKeepsItsName();
    lessonFileActive = swap.libtomyaway();
    if (!lessonFileActive) {
        lessonFileNotice->setStyleSheet(QStringLiteral("color: #ffe082; background: rgba(4, 24, 28, 200);"));
        lessonFileNotice->setFont(screenFont(QStringLiteral("宋体"), 12, true));
        lessonFileNotice->setText(lessonFileProblem());
        lessonFileNotice->setFixedHeight(std::max(26, lessonFileNotice->heightForWidth(screenSize.width())));
    }
    lessonFileNotice->setVisible(!lessonFileActive);
    // Read once the files have their names; at the start after the first paint, as 复习's count is.
    courseNameWanted = !pointersSet;
    if (pointersSet)
        nameActiveCourse();
    tellOnceWhenProgressCannotBeSaved();
    Q_EMIT entryStepsDone();
}

// In a folder that cannot be written no lesson file can take the active name, present or not; a chosen series
// the catalogue does not know leaves no file active although the files may all be there.
QString MainMenu::lessonFileProblem() const {
    if (!QFileInfo(services.lessonFolder).isWritable())
        return QStringLiteral(
                   "课文文件夹 %1 不能写入，课文文件无法换名：请把课文文件放到可以写入的文件夹里。")
            .arg(QDir::toNativeSeparators(services.lessonFolder));
    if (!SeriesCatalogue::findSeries(services.settings.getSetting(Sections::chosenSeries, singleKey)))
        return QStringLiteral("设置中选定的课文系列无法识别：请从“课文选择”重新选一套课文。");
    return QStringLiteral("找不到课文文件：请把课文文件放进课文文件夹 %1，再从“课文选择”选一套课文。")
        .arg(QDir::toNativeSeparators(services.lessonFolder));
}

// The file under the active name holds the course used last; when it cannot take its own name back (a new
// course was put there meanwhile, say) it stays in use and no other series can be chosen. The learner must
// hear of it: nothing on screen would say why a new course does not show.
void MainMenu::tellOnceWhenActiveFileKeepsItsName() {
    const SeriesEntry* chosen =
        SeriesCatalogue::findSeries(services.settings.getSetting(Sections::chosenSeries, singleKey));
    if (activeFileProblemTold || !chosen || !swap.hasActiveFile())
        return;
    activeFileProblemTold = true;
    const QString reason =
        swap.hasLibraryFile(*chosen)
            ? QStringLiteral("课文文件夹里已经有一个 %1（也许是后来放进去的新课程）").arg(chosen->libraryFile)
            : QStringLiteral("课文文件夹不能改名");
    services.dialogs.warning(windowTitle(),
                             QStringLiteral("正在使用的课文文件 %1 无法改回原名 %2：%3。\n"
                                            "现在用的仍是 %1 里原来的课程，选择别的课文也不会生效。"
                                            "请把这两个文件中的一个移出课文文件夹 %4，再重新启动程序。")
                                 .arg(activeLessonFileName, chosen->libraryFile, reason,
                                      QDir::toNativeSeparators(services.lessonFolder)));
}

void MainMenu::tellOnceWhenProgressCannotBeSaved() {
    const QString problem = services.settings.writeProblem();
    if (settingsProblemTold || problem.isEmpty())
        return;
    settingsProblemTold = true;
    services.dialogs.warning(windowTitle(),
                             QStringLiteral("学习进度无法保存：%1。\n"
                                            "本次的练习记录在程序结束后不会留下，也不能换课文。")
                                 .arg(problem));
}

// Practice goes on; the learner hears once that the record no longer grows.
void MainMenu::tellOnceWhenHistoryCannotBeWritten(const QString& reason) {
    if (historyProblemTold)
        return;
    historyProblemTold = true;
    services.dialogs.warning(windowTitle(), QStringLiteral("练习记录无法保存。%1").arg(reason));
}

void MainMenu::quitProgram() {
    quitting = true;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    close();
}

void MainMenu::endOnTerminationSignals() {
    auto* ending = new TerminationSignals(this);
    connect(ending, &TerminationSignals::terminationRequested, this, [this] {
        quitProgram();
        // The menu may have been hidden behind a practice screen: no window closing need end the loop.
        QCoreApplication::quit();
    });
}

// However the menu closes, with its exit button or by the window system, the active file gets its name back,
// and a sentence's temporary audio left by a killed copy goes.
void MainMenu::closeEvent(QCloseEvent* event) {
    swap.myawaytolib();
    SentenceAudio(services.lessonFolder).removeFile();
    QWidget::closeEvent(event);
}

void MainMenu::openScreen(Screen screen) {
    // A press, by the keyboard or the pointer, has given the button the focus.
    opener = focusWidget();
    switch (screen) {
    case Screen::Selection:
        openSelectionScreen();
        break;
    case Screen::Typing:
        if (lessonFileActive) {
            auto* typing = new TypingScreen(services);
            connect(typing, &TypingScreen::quitProgram, this, &MainMenu::quitProgram);
            showScreen(typing, true);
        }
        break;
    case Screen::Listening:
        if (lessonFileActive)
            showScreen(new DictationScreen(services), true);
        break;
    case Screen::Speaking:
        if (lessonFileActive)
            showScreen(new FollowReadingScreen(services), true);
        break;
    case Screen::Record:
        showRecord();
        break;
    case Screen::Review: {
        auto* review = new ReviewScreen(services);
        connect(review, &ReviewScreen::historyNotWritten, this,
                &MainMenu::tellOnceWhenHistoryCannotBeWritten);
        showScreen(review, true);
        break;
    }
    }
}

// Files to import go to the selection screen's import window: a course is made only there, where no
// lesson file carries the active name.
void MainMenu::openFiles(const QStringList& files, qsizetype leftOut) {
    QMetaObject::invokeMethod(
        this,
        [this, files, leftOut] {
            if (quitting)
                return;
            if (!isVisible()) {
                // Files handed over while this notice is open need no notice of their own.
                if (practiceImportNoticeOpen)
                    return;
                practiceImportNoticeOpen = true;
                services.dialogs.notice(
                    QStringLiteral("导入课程"),
                    QStringLiteral("练习时不能导入课程。请先回到主菜单，再打开这些文件。"));
                practiceImportNoticeOpen = false;
                return;
            }
            SeriesSelectionScreen* selection = openSelectionScreen();
            selection->openImportWindow(files);
            if (leftOut > 0)
                services.dialogs.notice(QStringLiteral("导入课程"),
                                        QStringLiteral("一次最多打开 %1 个文件，另外 %2 个文件没有打开。")
                                            .arg(handedFileLimit)
                                            .arg(leftOut));
        },
        Qt::QueuedConnection);
}

// The open selection screen, or a new one.
SeriesSelectionScreen* MainMenu::openSelectionScreen() {
    for (SeriesSelectionScreen* open : findChildren<SeriesSelectionScreen*>())
        if (open->isVisible())
            return open;
    auto* selection = new SeriesSelectionScreen(services, this);
    showScreen(selection, false);
    return selection;
}

// The record only reads the history: the menu stays as it is, lesson file and all, while it is open. One
// record at a time; it is read afresh each time it opens.
void MainMenu::showRecord() {
    if (!record) {
        // Each course practised is named as the lesson folder holds it, the active one under its active name.
        record = new RecordWindow(services.historyFile, this, services.clock.today(), {}, {},
                                  [folder = services.lessonFolder,
                                   password = lessonFilePassword(services.settings),
                                   chosen = services.settings.getSetting(Sections::chosenSeries, singleKey)] {
                                      return courseNamesBySeries(folder, password, chosen);
                                  });
        record->setAttribute(Qt::WA_DeleteOnClose);
        connect(record, &QObject::destroyed, this, [this] {
            if (!quitting && isVisible())
                takeKeyboardBack();
        });
    }
    record->show();
    record->raise();
    // The keyboard goes with the record in front, so that the window system's close key closes the record and
    // not the menu behind it.
    record->activateWindow();
}

// Every screen is made afresh when opened and deletes itself when it closes; it asks for the menu back with
// its returnToMenu() signal once it has let go of the active lesson file.
template <typename ScreenForm> void MainMenu::showScreen(ScreenForm* screen, bool hideMenu) {
    screen->setAttribute(Qt::WA_DeleteOnClose);
    connect(screen, &ScreenForm::returnToMenu, this, &MainMenu::showMenu);
    if constexpr (std::is_base_of_v<PracticeScreen, ScreenForm>)
        connect(screen, &PracticeScreen::historyNotWritten, this,
                &MainMenu::tellOnceWhenHistoryCannotBeWritten);
    screen->show();
    screen->raise();
    screen->activateWindow();
    // A practice screen takes the menu's place, and the record of the menu goes with it. The course's name
    // is read by then (one key derivation at most): the file is the screen's alone until it gives it back.
    if (hideMenu) {
        courseNameWanted = false;
        for (CourseNameReading* reading : findChildren<CourseNameReading*>())
            reading->waitUntilClosed();
        hide();
        if (record)
            record->close();
    }
}
