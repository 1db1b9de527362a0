/*
 * Answers the help and version options by writing to standard output and giving exit code 0; any
 * other arguments give no value, so the caller goes on to start the program.
 */
#include "program_info_command.h"

#include <cstdio>

namespace {

const char* const helpText =
    "用法：lexorin [选项] [文件…]\n"
    "英语跟读打字听写（Lexorin）：口语跟读、打字和听写练习。不带选项时打开主菜单。\n"
    "\n"
    "  文件…                                录音（MP3、WAV、FLAC、Ogg）、时间文件（LRC、SRT、\n"
    "                                       VTT）或英文文本：在“导入课程”窗口中打开它们；\n"
    "                                       Lexorin 已在运行时交给它打开\n"
    "  --export-history 文件.json|文件.csv   把学习记录导出到文件，不打开窗口\n"
    "  -h, --help                           显示本说明\n"
    "  --version                            显示版本\n";

} // namespace

std::optional<int> runProgramInfoCommand(const QStringList& arguments) {
    // Help is checked first, so arguments asking for both help and version print only the help.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::fputs(helpText, stdout);
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        std::fputs("Lexorin " LEXORIN_VERSION "\n", stdout);
        return 0;
    }
    return std::nullopt;
}
