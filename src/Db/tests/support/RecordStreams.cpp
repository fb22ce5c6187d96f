/*
 * Writes one record's fields into separate data, handle and, from version 27 on, string buffers,
 * then opens the data buffer for reading with the stream class that its version calls for.
 */
#include "support/RecordStreams.h"

#include <QV/Db/DbFilerController.h>

namespace qvtest {

Record writeRecord(QVDbDatabase& db, int version, const std::function<void(QVDwgFileSplitStream&)>& fields) {
  Record record;
  record.version = version;
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  controller.SetDatabase(&db);
  std::unique_ptr<QVDwgFileSplitStream> s;
  if (version >= 27) {
    auto r24 = std::make_unique<QVDwgR24FileSplitStream>();
    r24->OpenW(&record.data, &record.handles, &record.strings, &controller);
    s = std::move(r24);
  } else {
    s = std::make_unique<QVDwgFileSplitStream>();
    s->OpenW(&record.data, &record.handles, &controller);
  }
  if (version <= 27)
    s->reserveDataSizePos();
  fields(*s);
  s->Close();
  record.handleStart = s->idStreamPos();
  return record;
}

std::unique_ptr<QVDwgFileSplitStream> readRecord(const Record& record, QVDbFilerController& controller) {
  std::unique_ptr<QVDwgFileSplitStream> s;
  if (record.version >= 28)
    s = std::make_unique<QVDwgR24FileSplitStream>();
  else if (record.version >= 26)
    s = std::make_unique<QVDwgR21FileSplitStream>();
  else
    s = std::make_unique<QVDwgFileSplitStream>();
  s->OpenR(&record.data, &controller);
  // Up to version 27 writeRecord reserves a data size field in the record. From 28 on it does not,
  // so the handle start noted after Close has to be handed over before ReadInitData.
  if (record.version >= 28)
    s->setIdStreamPos(record.handleStart);
  s->ReadInitData();
  return s;
}

}  // namespace qvtest
