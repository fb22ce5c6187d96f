// QvDbTraceStorage: the opaque bytes of a drawing's trace data, the content
// of the DWG section "*1AcDb:Trace" of AC1024 files and later. A database
// owns at most one; the engine does not interpret the bytes.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/String.h>

class QvDbTraceStorage {
 public:
  QvDbTraceStorage() = default;
  ~QvDbTraceStorage();

  // A copy of the bytes; empty when there are none.
  QVDB::BinaryData getTraceStorageData() const;
  // The bytes become a copy of `data`.
  void setTraceStorageData(const QVDB::BinaryData& data);
  // Not implemented.
  void setTraceStorageData(const QVDB::String& data);
  // Not implemented.
  bool isModified() const;

  // Whether bytes were set; nothing depends on it.
  bool wasSet() const { return m_set; }

 private:
  QVDB::BinaryData m_data;
  bool m_set = false;
};
