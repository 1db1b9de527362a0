// The course module's entry, loaded by ModuleCourseMaker when the program makes its first course.
#include "library/course_maker.h"
#include "library_course_maker.h"

extern "C" Q_DECL_EXPORT CourseMaker* lexorinCourseMaker() {
    static LibraryCourseMaker maker;
    return &maker;
}
