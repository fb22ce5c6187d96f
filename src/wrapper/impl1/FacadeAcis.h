// acisOut of the modeler-based entities: the stored modeler data through the
// caller's stream. A request for text fails for data stored as binary (the
// drawings of AC1027 and later), which the caller could not read as text.
#pragma once

#include <QV/Db/AcisTypeVer.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdStreamBuf.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

#include <cstring>

namespace facade {

inline bool isBinaryModelerData(const QVDB::BinaryData& bytes) {
  static const char kAcis[] = "ACIS BinaryFile";
  static const char kAsm[] = "ASM BinaryFile";
  const auto starts = [&bytes](const char* head, std::size_t size) {
    return bytes.size() >= size && std::memcmp(bytes.data(), head, size) == 0;
  };
  return starts(kAcis, sizeof kAcis - 1) || starts(kAsm, sizeof kAsm - 1);
}

template <class Engine>
OdResult modelerDataOut(const Engine* entity, OdStreamBuf* stream, int format) {
  IQVDbRWFileBuf* target = stream == nullptr ? nullptr : stream->engineBuffer();
  if (target == nullptr)
    fail(eNullObject, QVWrapperMessages::kNullArgument);
  return engineCall([&] {
    QVDbRWBinaryRamBuf stored;
    const QVDB::ErrorStatus status = entity->acisOut(&stored, static_cast<QVAcisTypeVer>(0));
    if (status != QVDB::eOk)
      return WrapHelper::ToOd(status);
    if ((format & kAfTypeMask) == kAfTypeASCII && isBinaryModelerData(stored.getBuffer()))
      return WrapHelper::ToOd(QVDB::eNotApplicable);
    if (!stored.getBuffer().empty())
      target->PutBytes(stored.getBuffer().data(), stored.getBuffer().size());
    return eOk;
  });
}

}  // namespace facade
