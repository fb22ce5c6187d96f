#include <QV/Wrapper/OdMemoryStream.h>

#include <QV/Db/PagedMemoryStream.h>
#include <QV/Wrapper/Memory.h>

#include "FacadeBoundary.h"

void OdMemoryStream::reserve(std::uint64_t) {}

// The pool owns the engine stream too, so that it lives exactly as long as
// the wrapper that hands it out.
OdSmartPtr<OdMemoryStream> OdMemoryStream::createNew(unsigned int pageSize) {
  Memory::ensure();
  auto* stream = Memory::store(facade::engineCall([&] { return new QVDbPagedMemoryStream(pageSize); }));
  return Memory::alloc<OdMemoryStream>(Memory::alloc<QVRxObject>(), static_cast<IQVDbRWFileBuf*>(stream));
}
