// QVDbDimensionObjectContextDataImpl and its kinds': the per-scale fields of
// a dimension that the dimension entities read and write, with their DWG,
// DXF and XML forms. DWG keeps only whether DIMATFIT and DIMTMOVE are
// non-zero; with "Bool6" set, DWG and DXF file the second arrow's flip
// inverted.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

#include "Leaders/DbObjectContextDataImpl.h"

#include <cstdint>
#include <initializer_list>

class QVDbBlockTableRecord;
class QVDbDimensionObjectContextData;

class QVDbDimensionObjectContextDataImpl : public QVDbAnnotScaleObjectContextDataImpl {
 public:
  QVDbDimensionObjectContextDataImpl();
  ~QVDbDimensionObjectContextDataImpl() override;

  static QVDbDimensionObjectContextDataImpl* getImpl(const QVDbDimensionObjectContextData* data);

  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  // A block name the drawing lacks leaves the record without a block (a
  // warning is logged) and the read goes on.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;

  bool m_bool1 = false;
  bool m_defTextLocation = false;
  bool m_dimsoxd = false;
  bool m_dimtofl = false;
  bool m_dimtix = false;
  bool m_bool6 = false;
  bool m_flipSecondArrow = false;
  bool m_flipFirstArrow = false;
  double m_textRotation = 0.0;
  short m_dimatfit = 0;
  short m_dimtmove = 0;
  std::uint8_t m_flags = 0;
  // Not owned.
  QVDbBlockTableRecord* m_ndbrBlock = nullptr;
  QVDbObjectId m_blockRecordId;
  QVGePoint2d m_textLocation;
};

// A kind with its points: the DWG, DXF and XML forms of the points follow
// the dimension part, under the kind's subclass marker in DXF and XML. The
// large radial kind files its radial part before its own.
class QVDbDimensionPointsContextDataImpl : public QVDbDimensionObjectContextDataImpl {
 public:
  // The points' XML names, in DWG order; their DXF codes are 11, 12, 13.
  QVDbDimensionPointsContextDataImpl(const wchar_t* className, const wchar_t* xmlName,
                                     std::initializer_list<const wchar_t*> pointNames);
  ~QVDbDimensionPointsContextDataImpl() override;

  static QVDbDimensionPointsContextDataImpl* getImpl(const QVDbDimensionObjectContextData* data);

  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  // The points of one level: `first` to `last` (indexes into m_points),
  // under the marker `className`, at codes 11 + index - first.
  QVDB::ErrorStatus dxfInLevel(QVDbDxfFiler* filer, const wchar_t* className, unsigned first, unsigned last);
  void dxfOutLevel(QVDbDxfFiler* filer, const wchar_t* className, unsigned first, unsigned last) const;
  void xmlOutLevel(IQVXmlDBFiler& filer, const wchar_t* className, const wchar_t* xmlName, unsigned first,
                   unsigned last);

  // The kind's own level: the whole list, or for the large radial kind the
  // radial's level (the first point) and then its own.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;

  static constexpr unsigned kMaxPoints = 3;
  const wchar_t* m_className;
  const wchar_t* m_xmlName;
  const wchar_t* m_pointNames[kMaxPoints] = {};
  unsigned m_count = 0;
  QVGePoint3d m_points[kMaxPoints];
};

class QVDbAlignedDimensionObjectContextDataImpl : public QVDbDimensionPointsContextDataImpl {
 public:
  QVDbAlignedDimensionObjectContextDataImpl();
};

class QVDbAngularDimensionObjectContextDataImpl : public QVDbDimensionPointsContextDataImpl {
 public:
  QVDbAngularDimensionObjectContextDataImpl();
};

class QVDbDiametricDimensionObjectContextDataImpl : public QVDbDimensionPointsContextDataImpl {
 public:
  QVDbDiametricDimensionObjectContextDataImpl();
};

class QVDbOrdinateDimensionObjectContextDataImpl : public QVDbDimensionPointsContextDataImpl {
 public:
  QVDbOrdinateDimensionObjectContextDataImpl();
};

class QVDbRadialDimensionObjectContextDataImpl : public QVDbDimensionPointsContextDataImpl {
 public:
  QVDbRadialDimensionObjectContextDataImpl();

 protected:
  using QVDbDimensionPointsContextDataImpl::QVDbDimensionPointsContextDataImpl;
};

class QVDbRadialDimensionLargeObjectContextDataImpl : public QVDbRadialDimensionObjectContextDataImpl {
 public:
  QVDbRadialDimensionLargeObjectContextDataImpl();
};
