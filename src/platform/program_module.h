#pragma once

#include <QString>
#include <QtGlobal>

// The program's own shared modules: parts whose libraries are large and not needed to show the main menu
// (the audio stack) are built as modules and loaded at their first use; its helper programs (the version
// check) live with them. They are looked for beside the program (its build folder) and in the installed
// module folder, found from the program's folder.

// The path of the module folder's file "fileName", or an empty path (with a warning) when there is none.
QString programModulePath(const QString& fileName);

// Returns the address of the C function "function" exported by module "name" (the file name without ".so"),
// loading the module once and keeping it loaded; nullptr (with a warning) when it cannot be found or loaded.
QFunctionPointer programModuleFunction(const QString& name, const char* function);
