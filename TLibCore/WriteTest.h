// The test whether this process may write a library file.
#pragma once

#include <QFile>
#include <QString>

// Takes the lock file `fileName` + ".lock" (waiting at most 100 ms) and opens
// `file` on `fileName` for reading and writing, which creates an empty file
// when none is there: made new at the name itself, never through a link
// there. On success `file` stays open; the lock goes either way.
bool OpenFileExclusively(QFile& file, const QString& fileName);
