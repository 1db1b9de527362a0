/*
 * Handles the history export option before anything else runs: without it, it returns nothing;
 * with it, it returns exit code 2 when no path follows, 1 when the export reports a problem, 0
 * otherwise.
 */
#include "history_command.h"

#include "history/history_export.h"

#include <cstdio>

std::optional<int> runHistoryCommand(const QStringList& arguments, const QString& historyFile,
                                     const std::function<CourseNames()>& courseNames) {
    const qsizetype option = arguments.indexOf(QStringLiteral("--export-history"));
    if (option < 0)
        return std::nullopt;
    if (option + 1 >= arguments.size()) {
        std::fputs("usage: lexorin --export-history FILE.json|FILE.csv\n", stderr);
        return 2;
    }
    const QString target = arguments.at(option + 1);
    // courseNames is called only here, so its cost is paid only when an export is asked for.
    const QString problem = exportHistory(historyFile, target, courseNames());
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "lexorin: the history could not be exported to %s: %s\n", qPrintable(target),
                     qPrintable(problem));
        return 1;
    }
    return 0;
}
