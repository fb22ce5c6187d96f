// QVDbMlineStyle: a multiline style ("AcDbMlineStyle", DWG type 73, DXF
// "MLINESTYLE"), kept in the dictionary "ACAD_MLINESTYLE" under its name:
// the elements of the multilines drawn with it (offset from the zero line,
// colour, linetype) and how they are finished (fill, miters, caps, inner
// arcs, cap angles). Apart from its name and elements a style changes only
// by reading drawings; the other setters are not implemented.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbObject.h>

class QVDbMlineStyle : public QVDbObject {
 public:
  QVDbMlineStyle();
  // Adopts `impl`.
  explicit QVDbMlineStyle(QVDbObjectImpl* impl);
  ~QVDbMlineStyle() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  virtual QVDB::ErrorStatus setName(const wchar_t* name);
  // eInvalidInput, the name unchanged, for more than 31 characters or a
  // blank; else eOk.
  virtual QVDB::ErrorStatus setName(const QVDB::String& name);
  // Appends the element, or with `sorted` puts it before the first element
  // whose offset is not greater; the new element's index.
  virtual int addElement(double offset, const QVCmColor& color, QVDbObjectId linetypeId, bool sorted);

  QVDB::String name() const;
  const wchar_t* description() const;
  // eOutOfRange, the outputs untouched, for an index outside the elements.
  QVDB::ErrorStatus getElementAt(int index, double& offset, QVCmColor& color, QVDbObjectId& linetypeId) const;
  int numElements() const;
  bool filled() const;
  bool showMiters() const;
  bool startSquareCap() const;
  bool startInnerArcs() const;
  bool startRoundCap() const;
  bool endSquareCap() const;
  bool endInnerArcs() const;
  bool endRoundCap() const;
  QVCmColor fillColor() const;
  // Radians.
  double startAngle() const;
  double endAngle() const;

  // Not implemented.
  void initMlineStyle();
  QVDB::ErrorStatus setStartSquareCap(bool on);
  QVDB::ErrorStatus setStartInnerArcs(bool on);
  QVDB::ErrorStatus setStartRoundCap(bool on);
  QVDB::ErrorStatus setShowMiters(bool on);
  QVDB::ErrorStatus setDescription(const wchar_t* description);
  QVDB::ErrorStatus set(const QVDbMlineStyle& style, bool checkIfReferenced);
  QVDB::ErrorStatus setElement(int index, double offset, const QVCmColor& color, QVDbObjectId linetypeId);
  QVDB::ErrorStatus removeElementAt(int index);
  QVDB::ErrorStatus setFilled(bool on);
  QVDB::ErrorStatus setFillColor(const QVCmColor& color);
  QVDB::ErrorStatus setEndAngle(double angle);
  QVDB::ErrorStatus setEndInnerArcs(bool on);
  QVDB::ErrorStatus setEndRoundCap(bool on);
  QVDB::ErrorStatus setEndSquareCap(bool on);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
