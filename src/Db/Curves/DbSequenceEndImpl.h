// QVDbSequenceEndImpl: SEQEND has the common entity data only, in DWG and
// DXF alike (no subclass marker of its own); its XML dump adds the marker.
#pragma once

#include "Entity/EntityImpl.h"

class QVDbSequenceEndImpl : public QVDbEntityImpl {
 public:
  QVDbSequenceEndImpl() = default;
  ~QVDbSequenceEndImpl() override;

  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};
