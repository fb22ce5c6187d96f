// QVDbDimStyleTableRecord: one dimension style ("AcDbDimStyleTableRecord",
// DWG type 69). So far the record knows its name, its revision and the
// variables that tolerance frames read (text style and height, scale, text
// and line colours, line weight); the other dimension variables and its
// filing are not built yet.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/DbSymbolTableRecord.h>

class QVDbDimStyleTableRecord : public QVDbSymbolTableRecord {
 public:
  QVDbDimStyleTableRecord();
  ~QVDbDimStyleTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The text style of the dimension text (DIMTXSTY).
  virtual QVDbObjectId dimtxsty() const;
  virtual void setDimtxsty(QVDbObjectId id);
  // The plain setters store the value and leave the revision alone.
  virtual QVCmColor dimclrd() const;
  virtual void setDimclrd(QVCmColor color);
  virtual QVCmColor dimclrt() const;
  virtual void setDimclrt(QVCmColor color);
  virtual QVDB::LineWeight dimlwd() const;
  virtual void setDimlwd(QVDB::LineWeight weight);
  virtual double dimscale() const;
  virtual void setDimscale(double scale);
  virtual double dimtxt() const;
  virtual void setDimtxt(double height);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
};
