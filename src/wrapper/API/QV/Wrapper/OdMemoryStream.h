// OdMemoryStream: a stream over a new engine paged memory stream.
#pragma once

#include <QV/Wrapper/OdStreamBuf.h>

class OdMemoryStream : public OdStreamBuf {
 public:
  OdMemoryStream(QVRxObject* object, IQVDbRWFileBuf* buffer) : OdStreamBuf(object, buffer) {}

  // Does nothing: the pages grow as they are written.
  virtual void reserve(std::uint64_t size);

  static OdSmartPtr<OdMemoryStream> createNew(unsigned int pageSize = 1024);
};

using OdMemoryStreamPtr = OdSmartPtr<OdMemoryStream>;
