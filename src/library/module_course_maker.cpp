#include "module_course_maker.h"

#include "platform/program_module.h"

namespace {

CourseOutcome moduleMissing() {
    CourseOutcome outcome;
    outcome.problem =
        QStringLiteral("导入课程所需的模块 %1.so 无法载入；请重新安装 Lexorin。").arg(courseModuleName);
    return outcome;
}

} // namespace

// Called on the thread that makes the course or reads its tags: loading the module and its libraries never
// holds the window.
CourseMaker* ModuleCourseMaker::load() {
    std::call_once(loaded, [this] {
        if (const QFunctionPointer function =
                programModuleFunction(QString::fromLatin1(courseModuleName), courseModuleMaker))
            moduleMaker = reinterpret_cast<CourseModuleFunction*>(function)();
    });
    return moduleMaker;
}

PreparedCourse ModuleCourseMaker::prepareRecordings(const ImportRequest& request, CourseProgress& progress) {
    CourseMaker* maker = load();
    return maker ? maker->prepareRecordings(request, progress) : PreparedCourse{moduleMissing(), {}, {}, {}};
}

CourseOutcome ModuleCourseMaker::writeRecordings(const ImportRequest& request, const PreparedCourse& prepared,
                                                 CourseProgress& progress) {
    CourseMaker* maker = load();
    return maker ? maker->writeRecordings(request, prepared, progress) : moduleMissing();
}

// Only sentences the module prepared are ever played: it is loaded by then.
QByteArray ModuleCourseMaker::sentenceClip(const PreparedSentence& sentence) {
    CourseMaker* maker = load();
    return maker ? maker->sentenceClip(sentence) : QByteArray();
}

CourseOutcome ModuleCourseMaker::speakText(const SpeakRequest& request, CourseProgress& progress) {
    CourseMaker* maker = load();
    return maker ? maker->speakText(request, progress) : moduleMissing();
}

QString ModuleCourseMaker::albumName(const QString& recordingPath) {
    CourseMaker* maker = load();
    return maker ? maker->albumName(recordingPath) : QString();
}
