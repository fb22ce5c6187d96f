// QVDbDimStyleTableRecord: one dimension style ("AcDbDimStyleTableRecord",
// DWG type 69): a named, complete set of the 78 dimension variables from
// which dimensions and leaders take their appearance.
#pragma once

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbHardPointerId.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DimVarList.h>
#include <QV/Db/LineWeight.h>

namespace QVDB {

// Which end of a dimension line an arrow sits at.
enum DimArrowFlags : int {
  kFirstArrow = 0,
  kSecondArrow = 1,
};

}  // namespace QVDB

class QVDbDimStyleTableRecord : public QVDbSymbolTableRecord {
 public:
  QVDbDimStyleTableRecord();
  // Adopts `impl`.
  explicit QVDbDimStyleTableRecord(QVDbObjectImpl* impl);
  ~QVDbDimStyleTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented: erasing a dimension style ends in that report.
  QVDB::ErrorStatus subErase(bool erasing) override;

  // One getter per variable (dimadec() to dimaltmzs()), then one setter
  // each (setDimadec to setDimaltmzs). The setters store the value and do
  // nothing else: no check, no change of the revision.
#define QV_DIMSTYLE_GETTER(NAME, name, Name, T, code, imperial, metric) virtual QVDimVarGet<T>::type name() const;
  QV_DIM_VARIABLES(QV_DIMSTYLE_GETTER)
#undef QV_DIMSTYLE_GETTER
#define QV_DIMSTYLE_SETTER(NAME, name, Name, T, code, imperial, metric) virtual void set##Name(T value);
  QV_DIM_VARIABLES(QV_DIMSTYLE_SETTER)
#undef QV_DIMSTYLE_SETTER

  // The arrow blocks by name: the block of a built-in arrowhead is made
  // when the drawing lacks it. Each raises the revision.
  void setDimblk(const QVDB::String& name);
  void setDimblk1(const QVDB::String& name);
  void setDimblk2(const QVDB::String& name);
  void setDimldrblk(const QVDB::String& name);
  // The same through the record's database; always eOk.
  QVDB::ErrorStatus setDimblk(const wchar_t* name) const;

  // The arrow block of one end: DIMBLK unless DIMSAH is on and the end's
  // own block (DIMBLK1 or DIMBLK2) is set.
  QVDbObjectId arrowId(QVDB::DimArrowFlags which) const;

  // DIMPOST and DIMAPOST as a copy from QVAlloc, which the caller frees with
  // QVFree; eOk.
  QVDB::ErrorStatus getDimpost(wchar_t*& text) const;
  QVDB::ErrorStatus getDimapost(wchar_t*& text) const;

  // Not implemented.
  QVCmColor getBgrndTxtColor() const;
  void setBgrndTxtColor(const QVCmColor& color);
  bool getExtLineFixLenEnable() const;
  void setExtLineFixLenEnable(bool on);
  double getExtLineFixLen() const;
  void setExtLineFixLen(double length);
  int getArcSymbolType() const;
  void setArcSymbolType(int type);
  void setJogAngle(double angle);
  QVDbObjectId getDimLinetype() const;
  void setDimLinetype(const QVDbObjectId& id);
  QVDbObjectId getDimExt1Linetype() const;
  void setDimExt1Linetype(const QVDbObjectId& id);
  QVDbObjectId getDimExt2Linetype() const;
  void setDimExt2Linetype(const QVDbObjectId& id);
  double jogSymbolHeight() const;
  void setJogSymbolHeight(double height);
  void setDIMBREAK(double size);
  double getDIMBREAK() const;
  bool isModifiedForRecompute() const;
  int dimfit() const;
  int dimunit() const;
  void setDimfit(int dimfit);
  void setDimunit(int dimunit);
  QVDB::ErrorStatus getDimblk(wchar_t*& name) const;
  QVDB::ErrorStatus getDimblk1(wchar_t*& name) const;
  QVDB::ErrorStatus getDimblk2(wchar_t*& name) const;
  QVDB::ErrorStatus getDimblk1(QVDB::String& name) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
