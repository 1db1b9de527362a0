#pragma once

// The import window (object name "importWindow"), over the selection screen: makes a course from the
// learner's recordings with their timing files, listed in lesson order, or from a text spoken by the
// speech synthesiser, into a series' slot of the lesson folder. The course library does the work on a
// thread of its own. The list stays after an import, so that a course can be made again with a change.

#include "course_maker.h"
#include "import_material.h"
#include "series_slots.h"

#include <QWidget>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class SentencePreview;
struct Services;

class CourseImportWindow : public QWidget {
    Q_OBJECT
public:
    // Asks for files to open: several or one, with a title and a name filter; empty when cancelled.
    using FileAsker = std::function<QStringList(QWidget* parent, const QString& title, const QString& filter,
                                                bool several)>;

    explicit CourseImportWindow(Services& services, QWidget* parent = nullptr, FileAsker askFiles = {});
    // A running import is stopped first, and its unfinished file removed.
    ~CourseImportWindow() override;

    // Takes recordings, timing files or a text, as dropping them on the window does.
    void addFiles(const QStringList& paths);
    bool isImporting() const { return worker.joinable(); }
    // The prepared sentences are shown to be checked before the course is written.
    bool isPreviewing() const { return pending.has_value(); }
    // Stops a running import and waits until it has ended and left nothing behind.
    void stopImport();

Q_SIGNALS:
    // A course was made into the series' slot.
    void courseMade(const QString& seriesCode);
    // The slots were read from the lesson folder and shown.
    void slotsShown();
    // An import has ended, made, failed, stopped or left in the preview, and its outcome is shown.
    void importEnded();
    // The recordings were prepared and their sentences are shown to be checked.
    void previewShown();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // While an import runs, closing stops it first.
    void closeEvent(QCloseEvent* event) override;

private:
    class Progress;
    // An import between preparing and writing.
    struct Pending {
        ImportRequest request;
        PreparedCourse prepared;
        SeriesSlot slot;
    };

    void buildMaterialControls();
    void buildSlotAndOptions();
    void buildProgressControls();
    void readSlots();
    void showSlots(const QList<SeriesSlot>& found);
    void showMaterial();
    void suggestCourseName();
    void readAlbum();
    void addRecordings();
    void addText();
    void chooseTiming();
    void chooseScript();
    void chooseFileFor(const QString& title, const QString& filter,
                       void (ImportMaterial::*attach)(qsizetype, const QString&));
    void removeRecording();
    void clearMaterial();
    void moveRecording(int step);
    void orderByNumbers(bool on);
    void startImport();
    void runImport(const SeriesSlot& slot, bool acceptMismatch);
    QString materialProblem() const;
    bool replacingAllowed(const SeriesSlot& slot);
    void beginWork(const QString& status);
    void showProgress(int done, int total);
    void endPreparing(PreparedCourse prepared, ImportRequest request, const SeriesSlot& slot);
    void writePrepared();
    void leavePreview();
    void endImport(const CourseOutcome& outcome, const SeriesSlot& slot);
    void showOutcome(const CourseOutcome& outcome, const SeriesSlot& slot);
    void resetProgress();
    void setImporting(bool importing);

    Services& services;
    FileAsker askFiles;
    ImportMaterial material;
    QList<SeriesSlot> slotList;
    std::thread slotReader;
    std::thread albumReader;
    // The recording whose album names the course, and that album once read.
    QString albumSource;
    QString album;
    std::thread worker;
    std::atomic<bool> stopRequested{false};
    std::optional<Pending> pending;

    QWidget* page = nullptr; // the list, the choices and the progress
    SentencePreview* preview = nullptr;
    QListWidget* materialList = nullptr;
    QPushButton* addRecordingsButton = nullptr;
    QPushButton* addTextButton = nullptr;
    QPushButton* timingButton = nullptr;
    QPushButton* scriptButton = nullptr;
    QPushButton* moveUpButton = nullptr;
    QPushButton* moveDownButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* clearButton = nullptr;
    QLineEdit* courseNameField = nullptr;
    QComboBox* slotBox = nullptr;
    QCheckBox* slowBox = nullptr;
    QRadioButton* femaleButton = nullptr;
    QRadioButton* maleButton = nullptr;
    QCheckBox* lessonsFromNamesBox = nullptr;
    QCheckBox* acceptMismatchBox = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* statusLabel = nullptr;
    QPlainTextEdit* resultText = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* closeButton = nullptr;
};
