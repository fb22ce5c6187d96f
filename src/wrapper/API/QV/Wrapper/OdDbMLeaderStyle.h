// OdDbMLeaderStyle: the facade's wrapper of the engine's QVDbMLeaderStyle;
// its enumerations are the engine's.
#pragma once

#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Wrapper/OdDbObject.h>

class OdDbMLeaderStyle : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbMLeaderStyle, OdDbObject)

 public:
  using LeaderDirectionType = QVDbMLeaderStyle::LeaderDirectionType;
  using TextAttachmentType = QVDbMLeaderStyle::TextAttachmentType;
  using TextAttachmentDirection = QVDbMLeaderStyle::TextAttachmentDirection;
  using LeaderType = QVDbMLeaderStyle::LeaderType;
  using ContentType = QVDbMLeaderStyle::ContentType;
};

using OdDbMLeaderStylePtr = OdSmartPtr<OdDbMLeaderStyle>;
