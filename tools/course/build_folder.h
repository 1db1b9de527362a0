#pragma once

#include <QString>

// The folder beside OUT in which a lesson file is built before it takes OUT's name, so that a build that is
// killed never leaves a half-written OUT. Its name holds OUT's and the process's
// ("course.lsn.building-1234"), so that the next build of OUT removes those left by killed builds.
class BuildFolder {
public:
    explicit BuildFolder(const QString& outPath);
    ~BuildFolder();
    BuildFolder(const BuildFolder&) = delete;
    BuildFolder& operator=(const BuildFolder&) = delete;

    bool isValid() const { return created; }
    QString filePath(const QString& name) const;

private:
    QString path;
    bool created = false;
};
