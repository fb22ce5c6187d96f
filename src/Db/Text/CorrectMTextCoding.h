// The code page correction of multi-line text contents read from old files.
#pragma once

#include <QV/Base/String.h>

class QVDbDatabase;
class QVDbObjectId;

// Contents are kept in Unicode already: the text comes back as it is.
QVDB::String correctMTextCoding(const QVDB::String& text, QVDbDatabase* database, const QVDbObjectId& objectId);
