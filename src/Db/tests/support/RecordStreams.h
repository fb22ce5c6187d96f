// One object record's streams, written for a version the way the object
// writer lays them out (data size, data, text from 2007 on, handles) and read
// back the way the object reader opens them.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Db/DwgStreams.h>

#include <cstdint>
#include <functional>
#include <memory>

class QVDbDatabase;
class QVDbFilerController;

namespace qvtest {

struct Record {
  int version = 0;
  QVDB::BinaryData data;
  QVDB::BinaryData handles;
  QVDB::BinaryData strings;
  std::uint64_t handleStart = 0;
};

// `fields` writes the record's fields through a record stream of `version`
// whose controller has `db`.
Record writeRecord(QVDbDatabase& db, int version, const std::function<void(QVDwgFileSplitStream&)>& fields);
// A reader positioned at the record's fields; `controller` must outlive it.
std::unique_ptr<QVDwgFileSplitStream> readRecord(const Record& record, QVDbFilerController& controller);

}  // namespace qvtest
