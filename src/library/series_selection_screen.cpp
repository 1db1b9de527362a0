#include "series_selection_screen.h"

#include "content/lesson_database.h"
#include "course_import_window.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/web_pages.h"
#include "selection_options.h"
#include "series_option_button.h"
#include "series_slots.h"
#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/picture_label.h"
#include "ui/screen_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QUrl>

namespace {

using ScreenColours::cyan;
using ScreenColours::lightTeal;
using ScreenColours::teal;

void setColours(QWidget* widget, const QColor& text, const QColor& back = Qt::transparent) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, back);
    widget->setPalette(palette);
    widget->setAutoFillBackground(back.alpha() != 0);
}

// Unfilled, so that an option reaching under its right neighbour never hides that one's caption; an option
// whose lesson file is missing is plainly out of reach, yet still readable on the teal frame.
void greyWhenDisabled(QRadioButton* option) {
    setColours(option, cyan);
    QPalette palette = option->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 176, 176));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(112, 160, 160));
    option->setPalette(palette);
}

// A label sized to its text.
template <typename Label>
Label* textLabel(QWidget* parent, const QString& name, QPoint place, const QString& text, const QFont& font,
                 const QColor& colour, const QColor& back = Qt::transparent) {
    auto* label = new Label(parent);
    label->setObjectName(name);
    // The picture labels here are links. Named before their text is set, which already makes them known to
    // assistive technology.
    if constexpr (std::is_same_v<Label, PictureLabel>)
        label->actAsLink(text);
    label->setText(text);
    label->setFont(font);
    setColours(label, colour, back);
    label->move(place);
    label->adjustSize();
    return label;
}

QFrame* plainFrame(QWidget* parent, const QString& name, QRect place, const QColor& back) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(place);
    setColours(frame, cyan, back);
    return frame;
}

QLabel* decoration(QWidget* frame, const QString& name, int left, bool mirrored) {
    auto* picture = new QLabel(frame);
    picture->setObjectName(name);
    picture->setGeometry(twipsRect(left, 0, 345, 8805));
    picture->setPixmap(Artwork::decorationStrip(picture->size(), mirrored, picture->devicePixelRatioF()));
    return picture;
}

} // namespace

SeriesSelectionScreen::SeriesSelectionScreen(Services& services, QWidget* parent)
    : QWidget(parent), services(services), selection(services.lessonFolder, services.settings) {
    setObjectName(QStringLiteral("Form3"));
    setupScreenWindow(this, QStringLiteral("请选择课文"), teal);
    // A tool window has no task-bar button and, with the menu as parent, stays in front of it.
    setWindowFlag(Qt::Tool);
    setAccessibleName(QStringLiteral("课文选择"));
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(rect());
    background->setPixmap(Artwork::selectionBackground(devicePixelRatioF()));
    buildControls();
    load();
}

// The import window goes with the screen, after the options it would otherwise refresh.
SeriesSelectionScreen::~SeriesSelectionScreen() {
    if (importWindow)
        disconnect(importWindow, nullptr, this, nullptr);
    if (nameReader.joinable())
        nameReader.join();
}

void SeriesSelectionScreen::buildControls() {
    const QFont brushFont = kaiFont(14.25, true);
    titleLabel = textLabel<QLabel>(this, QStringLiteral("Label1"), QPoint(twips(8280), twips(240)),
                                   QStringLiteral("课文选择"), kaiFont(21.75, true), cyan);
    homepageLink = textLabel<PictureLabel>(this, QStringLiteral("Label2"), QPoint(twips(1080), twips(360)),
                                           QStringLiteral("点击此处去软件主页，下载更多课文"), brushFont,
                                           QColor(0, 64, 64));
    homepageLink->setCursor(Artwork::buttonPointer());
    connect(homepageLink, &PictureLabel::clicked, this,
            [this] { services.webPages.openPage(QUrl(QStringLiteral(LEXORIN_HOMEPAGE_URL))); });

    buildFrames();
    buildOptions();

    forumLink = textLabel<PictureLabel>(
        optionFrame, QStringLiteral("Label3"), QPoint(twips(6480), twips(6240)),
        QStringLiteral("欢迎到软件论坛提交您的需要或问题"), songFont(9, false), cyan, teal);
    forumLink->setCursor(Artwork::buttonPointer());
    connect(forumLink, &PictureLabel::clicked, this,
            [this] { services.webPages.openPage(QUrl(QStringLiteral(LEXORIN_FORUM_URL))); });

    // The name a learner gave the course in the chosen series' place, beside the options.
    courseNameLabel = textLabel<QLabel>(optionFrame, QStringLiteral("courseNameLabel"),
                                        QPoint(twips(240), twips(6240)), {}, songFont(9, false), cyan, teal);
    connect(optionGroup, &QButtonGroup::idToggled, this, [this] { showChosenCourseName(); });

    confirmButton = addCommandButton(this, QStringLiteral("Command1"), twipsRect(3000, 8280, 1215, 375),
                                     QStringLiteral("确定"), brushFont);
    cancelButton = addCommandButton(this, QStringLiteral("Command2"), twipsRect(7200, 8280, 1215, 375),
                                    QStringLiteral("取消"), brushFont);
    importButton = addCommandButton(this, QStringLiteral("importButton"), twipsRect(4980, 8280, 1455, 375),
                                    QStringLiteral("导入课程"), brushFont);
    connect(importButton, &QPushButton::clicked, this, [this] { openImportWindow(); });
    connect(confirmButton, &QPushButton::clicked, this, &SeriesSelectionScreen::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &SeriesSelectionScreen::cancel);
    // Escape cancels as 取消 does; Tab walks the buttons left to right.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    setTabOrder(confirmButton, importButton);
    setTabOrder(importButton, cancelButton);
}

// borderFrame lies behind optionFrame and shows as a border around it, with a decoration strip down each
// side.
void SeriesSelectionScreen::buildFrames() {
    borderFrame = plainFrame(this, QStringLiteral("Frame2"), twipsRect(240, 960, 11655, 7095), lightTeal);
    leftDecoration = decoration(borderFrame, QStringLiteral("Image1"), 0, false);
    rightDecoration = decoration(borderFrame, QStringLiteral("Image2"), 11280, true);
    optionFrame = plainFrame(this, QStringLiteral("Frame1"), twipsRect(600, 1200, 10935, 6615), teal);
}

void SeriesSelectionScreen::buildOptions() {
    optionGroup = new QButtonGroup(this);
    const QFont font = songFont(9, false);
    for (const SelectionOption& option : SelectionOptions::all()) {
        auto* button = new SeriesOptionButton(option.captionText(), option.nameText(), optionFrame);
        button->setObjectName(QStringLiteral("Option1_%1").arg(option.index));
        button->setGeometry(twipsRect(option.left, option.top, option.width, 375));
        button->setFont(font);
        greyWhenDisabled(button);
        connect(button, &SeriesOptionButton::unavailablePressed, this,
                [this, &option] { explainUnavailable(option); });
        // A greyed option takes no press itself; the screen sees it first and explains.
        button->installEventFilter(this);
        if (option.nameAsTooltip)
            button->setToolTip(option.nameText());
        optionGroup->addButton(button, option.index);
        optionButtons.at(option.index) = button;
    }
    optionButton(SelectionOptions::defaultOption())->setChecked(true);
}

void SeriesSelectionScreen::load() {
    // Availability is judged while the active series' file still carries the active name.
    refreshAvailability();
    QRadioButton* active = optionButton(selection.returnActiveSeries());
    active->setChecked(true);
    // The keyboard starts on the series in use.
    active->setFocus();
    readCourseNames();
}

void SeriesSelectionScreen::confirm() {
    endImport();
    selection.confirm(selectedOption());
    leave();
}

void SeriesSelectionScreen::cancel() {
    endImport();
    selection.cancel();
    leave();
}

// An import still running would write its file while the renames make a series active: it ends first.
void SeriesSelectionScreen::endImport() {
    if (importWindow)
        importWindow->close();
}

CourseImportWindow* SeriesSelectionScreen::openImportWindow(const QStringList& files) {
    if (!importWindow) {
        importWindow = new CourseImportWindow(services, this);
        importWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(importWindow, &CourseImportWindow::courseMade, this, &SeriesSelectionScreen::showCourseMade);
        // A course finished just as the window closed is found by its file.
        connect(importWindow, &QObject::destroyed, this, &SeriesSelectionScreen::refreshAvailability);
        connect(importWindow, &QObject::destroyed, this, [this] {
            if (left)
                return;
            activateWindow();
            importButton->setFocus();
        });
    }
    importWindow->addFiles(files);
    importWindow->show();
    importWindow->raise();
    importWindow->activateWindow();
    return importWindow;
}

void SeriesSelectionScreen::showCourseMade(const QString& seriesCode) {
    refreshAvailability();
    readCourseNames();
    if (const SelectionOption* option = SelectionOptions::forSeries(seriesCode))
        optionButton(*option)->setChecked(true);
}

void SeriesSelectionScreen::refreshAvailability() {
    for (const SelectionOption& option : SelectionOptions::all())
        optionButton(option)->setAvailable(selection.isAvailable(option));
}

// Opening each file derives its key, tens of milliseconds a file: the names come once read, on a thread
// of their own, after the active file has its own name back.
void SeriesSelectionScreen::readCourseNames() {
    if (nameReader.joinable())
        nameReader.join();
    nameReader =
        std::thread([this, folder = services.lessonFolder, password = lessonFilePassword(services.settings)] {
            QHash<QString, QString> names;
            for (const SeriesSlot& slot : seriesSlots(folder, password))
                if (!slot.counts.courseName.isEmpty())
                    names.insert(slot.option->code(), slot.counts.courseName);
            QMetaObject::invokeMethod(
                this, [this, names] { showCourseNames(names); }, Qt::QueuedConnection);
        });
}

void SeriesSelectionScreen::showCourseNames(const QHash<QString, QString>& namesBySeries) {
    courseNames = namesBySeries;
    for (const SelectionOption& option : SelectionOptions::all()) {
        const QString name = courseNames.value(option.code());
        if (!name.isEmpty())
            optionButton(option)->setToolTip(
                QStringLiteral("%1：自己的课程“%2”").arg(option.nameText(), name));
        else
            optionButton(option)->setToolTip(option.nameAsTooltip ? option.nameText() : QString());
    }
    showChosenCourseName();
}

void SeriesSelectionScreen::showChosenCourseName() {
    if (!courseNameLabel)
        return;
    const QString name = courseNames.value(selectedOption().code());
    courseNameLabel->setText(name.isEmpty() ? QString() : QStringLiteral("这里是自己的课程：“%1”").arg(name));
    courseNameLabel->adjustSize();
}

bool SeriesSelectionScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (const SelectionOption& option : SelectionOptions::all()) {
            if (watched == optionButton(option) && !optionButton(option)->isEnabled()) {
                explainUnavailable(option);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SeriesSelectionScreen::explainUnavailable(const SelectionOption& option) {
    services.dialogs.notice(
        QStringLiteral("课文选择"),
        QStringLiteral(
            "“%1”还没有课文文件，所以不能选。\n\n点下面的“导入课程”，用自己的录音（连同同名的 LRC、SRT "
            "或 VTT 时间文件）或一篇英文文本做一个课程，放在“%1”的位置，就可以选它了。")
            .arg(option.nameText()));
}

void SeriesSelectionScreen::leave() {
    left = true;
    Q_EMIT returnToMenu();
    close();
}

void SeriesSelectionScreen::closeEvent(QCloseEvent* event) {
    if (!left)
        cancel();
    QWidget::closeEvent(event);
}

SeriesOptionButton* SeriesSelectionScreen::optionButton(const SelectionOption& option) const {
    return optionButtons.at(option.index);
}

const SelectionOption& SeriesSelectionScreen::selectedOption() const {
    const int index = optionGroup->checkedId();
    for (const SelectionOption& option : SelectionOptions::all())
        if (option.index == index)
            return option;
    return SelectionOptions::defaultOption();
}
