// lexorin-course: makes, inspects and unpacks Lexorin lesson files.
#include "console.h"
#include "course_commands.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

const char usage[] = R"(Usage: lexorin-course build [--force] MANIFEST.tsv OUT.lsn
       lexorin-course info FILE.lsn
       lexorin-course export FILE.lsn DIR

Makes, inspects and unpacks Lexorin lesson files.

Commands:
  build    Make a new lesson file from a manifest: one line per sentence with five
           tab-separated fields, taken literally (no quoting):
             lesson  sentence  audio file (MP3)  normal (1/0)  male (1/0)
           Audio paths are absolute or relative to the manifest's folder. Blank
           lines and lines starting with '#' are ignored. Lessons must run 1, 2,
           3, ... in ascending order without gaps.
  info     Show lessons, sentences per lesson and recording time, check the lesson
           order, and compare with the counts the catalogue gives for the file's
           name.
  export   Write DIR/manifest.tsv and the recordings (DIR/0001.mp3, ...) from which
           'build' makes the same rows again. DIR must be new or empty.

Options:
  --force     build: replace OUT if it exists, once the new file is complete
  -h, --help  show this help and exit

Exit status: 0 done, 1 refused or a rule or count broken, 2 wrong usage.
)";

struct CommandLine {
    QStringList operands;
    QStringList options;
};

// Options may stand anywhere; "--" ends them.
CommandLine splitArguments(const QStringList& arguments) {
    CommandLine line;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == u"--")
            optionsEnded = true;
        else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1)
            line.options.append(argument);
        else
            line.operands.append(argument);
    }
    return line;
}

int usageError(const QString& problem) {
    printError(problem);
    printError(QStringLiteral("try 'lexorin-course --help'"));
    return UsageError;
}

// The command's line of the usage text, or nothing for an unknown command.
QString synopsis(const QString& command) {
    if (command == u"build")
        return QStringLiteral("lexorin-course build [--force] MANIFEST.tsv OUT.lsn");
    if (command == u"info")
        return QStringLiteral("lexorin-course info FILE.lsn");
    if (command == u"export")
        return QStringLiteral("lexorin-course export FILE.lsn DIR");
    return {};
}

int run(const CommandLine& line) {
    const QString command = line.operands.value(0);
    const QStringList operands = line.operands.mid(1);
    if (command.isEmpty())
        return usageError(QStringLiteral("no command given"));
    if (synopsis(command).isEmpty())
        return usageError(QStringLiteral("unknown command '%1'").arg(command));
    for (const QString& option : line.options) {
        if (option != u"--force" || command != u"build")
            return usageError(QStringLiteral("unknown option '%1' for '%2'").arg(option, command));
    }
    if (operands.size() != (command == u"info" ? 1 : 2))
        return usageError(QStringLiteral("wrong number of arguments; usage: %1").arg(synopsis(command)));
    if (command == u"build")
        return buildLessonFile(operands[0], operands[1], line.options.contains(QStringLiteral("--force")));
    if (command == u"info")
        return showLessonFileInfo(operands[0]);
    return exportLessonFile(operands[0], operands[1]);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const CommandLine line = splitArguments(application.arguments().mid(1));
    if (line.options.contains(QStringLiteral("--help")) || line.options.contains(QStringLiteral("-h"))) {
        std::fputs(usage, stdout);
        return Success;
    }
    return run(line);
}
