// Entities written as the DWG record of a version through the record
// streams and read back: into another entity, or up to the end of the
// common entity data, so that a test reads the kind's own fields itself.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DwgStreams.h>

#include <memory>

#include "support/EntityDrawing.h"
#include "support/RecordStreams.h"

class QVDbObject;

namespace qvtest {

// The fields of `source` as a record of `version`, with a sentinel after
// them.
Record entityRecord(EntityDrawing& drawing, const QVDbObject& source, int version);
// The record read into `target`, which the drawing takes when it has no id
// yet (it then owns it): the read's status, and whether exactly the written
// fields were read (the sentinel comes next).
QVDB::ErrorStatus readEntityRecord(EntityDrawing& drawing, const Record& record, QVDbObject& target,
                                   bool* wholeRecord = nullptr);
// Both in one.
QVDB::ErrorStatus copyThroughRecord(EntityDrawing& drawing, const QVDbObject& source, QVDbObject& target,
                                    int version, bool* wholeRecord = nullptr);
// A reader of the record placed after the common entity data; the record
// must outlive it.
std::unique_ptr<QVDwgFileSplitStream> kindFields(EntityDrawing& drawing, const Record& record);

// What entityRecord writes after the fields.
constexpr int kRecordSentinel = 0x5EA1;

}  // namespace qvtest
