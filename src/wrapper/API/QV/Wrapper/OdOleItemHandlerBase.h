// OdOleItemHandlerBase: an OLE frame's compound-document bytes, seen through
// the frame's own array, which it neither copies nor owns.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Wrapper/OdOleItemHandler.h>

class OdStreamBuf;

class OdOleItemHandlerBase : public OdOleItemHandler {
 public:
  // Makes the pool when there is none.
  explicit OdOleItemHandlerBase(const QVArray<char>* data);

  unsigned int getCompoundDocumentDataSize() const;
  // Every byte with one write; nothing without data.
  void save(OdStreamBuf& stream) const;

 private:
  const QVArray<char>* m_data;
};
