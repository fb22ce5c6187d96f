// OdDbMLeader: the facade's wrapper of the engine's QVDbMLeader. What the
// engine hands its caller to own (the text, the exploded pieces) the pool
// keeps.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbMLeaderStyle.h>

class OdDbMText;

class OdDbMLeader : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbMLeader, OdDbEntity)

 public:
  // Converted; the engine's new pieces follow what `pieces` held, each
  // under its most derived wrapper.
  virtual OdResult subExplode(OdArray<OdSmartPtr<OdRxObject>>& pieces) const;

  bool enableAnnotationScale() const;
  bool enableDogleg() const;
  double doglegLength() const;
  OdDbMLeaderStyle::LeaderType leaderLineType() const;
  OdDbMLeaderStyle::TextAttachmentDirection textAttachmentDirection() const;
  bool enableFrameText() const;
  OdDbMLeaderStyle::TextAttachmentType textAttachmentType(OdDbMLeaderStyle::LeaderDirectionType direction) const;
  OdDbObjectId MLeaderStyle() const;
  OdDbObjectId arrowSymbolId() const;
  // Null when the content is no text.
  OdSmartPtr<OdDbMText> mtext() const;
  // The engine's status numbers.
  int numVertices(int leaderLineIndex, int& count) const;
  int getVertex(int leaderLineIndex, int index, QVGePoint3d& point) const;
  int getDoglegDirection(int leaderIndex, QVGeVector3d& direction) const;
  void getLeaderIndexes(OdArray<int>& indexes) const;
  void getLeaderLineIndexes(int leaderIndex, OdArray<int>& indexes) const;
  // The effective arrow size: the entity's override, else its style's.
  double arrowSize() const;
};

using OdDbMLeaderPtr = OdSmartPtr<OdDbMLeader>;
