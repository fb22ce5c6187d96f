// acisOut of the modeler-based entities: the stored modeler data through the
// caller's stream, whatever type and version are asked for. Data stored as
// SAB (most drawings of AC1021 and later) goes out as SAB: its reader, the
// 3D back end's kernel, reads both forms, and refusing it would leave the
// body out.
#pragma once

#include <QV/Db/AcisTypeVer.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdStreamBuf.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

namespace facade {

template <class Engine>
OdResult modelerDataOut(const Engine* entity, OdStreamBuf* stream, int /*format*/) {
  IQVDbRWFileBuf* target = stream == nullptr ? nullptr : stream->engineBuffer();
  if (target == nullptr)
    fail(eNullObject, QVWrapperMessages::kNullArgument);
  return engineCall([&] {
    QVDbRWBinaryRamBuf stored;
    const QVDB::ErrorStatus status = entity->acisOut(&stored, static_cast<QVAcisTypeVer>(0));
    if (status != QVDB::eOk)
      return WrapHelper::ToOd(status);
    if (!stored.getBuffer().empty())
      target->PutBytes(stored.getBuffer().data(), stored.getBuffer().size());
    return eOk;
  });
}

}  // namespace facade
