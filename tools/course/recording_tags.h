#pragma once

#include <QString>

// The album a recording's tags name (ID3 in an MP3, the container's or its audio track's own tags
// elsewhere), blanks simplified; empty when it names none or the file cannot be read.
QString recordingAlbum(const QString& path);
