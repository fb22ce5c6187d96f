// Trait records: the effective colour, line weight and thickness written
// before each recorded geometric primitive.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Gi/Gi.h>
#include <QV/Gi/GiPrimitiveBase.h>
#include <QV/Gi/GiSubEntityTraitsData.h>

// The position of a weight in the list of the 23 standard non-zero weights
// (5 is 1, 211 is 23); 0 for any other value.
unsigned char lineWeightIndex(QVDB::LineWeight weight);

class QVGiPrimitiveTraitColor : public QVGiPrimitiveBase {
 public:
  QVGiPrimitiveTraitColor(std::uint64_t owner, const QVCmEntityColor& color)
      : QVGiPrimitiveBase(owner), m_color(color) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  const QVCmEntityColor& color() const { return m_color; }

 private:
  QVCmEntityColor m_color;
};

class QVGiPrimitiveTraitColorIndex : public QVGiPrimitiveBase {
 public:
  QVGiPrimitiveTraitColorIndex(std::uint64_t owner, unsigned index) : QVGiPrimitiveBase(owner), m_index(index) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  unsigned index() const { return m_index; }

 private:
  unsigned m_index;
};

class QVGiPrimitiveTraitLineWeight : public QVGiPrimitiveBase {
 public:
  QVGiPrimitiveTraitLineWeight(std::uint64_t owner, QVDB::LineWeight weight)
      : QVGiPrimitiveBase(owner), m_weight(weight) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

 private:
  QVDB::LineWeight m_weight;
};

// The one record written without its owner handle.
class QVGiPrimitiveTraitThickness : public QVGiPrimitiveBase {
 public:
  QVGiPrimitiveTraitThickness(std::uint64_t owner, double thickness)
      : QVGiPrimitiveBase(owner), m_thickness(thickness) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

 private:
  double m_thickness;
};

// All traits at once; nothing records it yet.
class QVGiPrimitiveTraits : public QVGiPrimitiveBase {
 public:
  explicit QVGiPrimitiveTraits(std::uint64_t owner) : QVGiPrimitiveBase(owner) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

 private:
  QVGiSubEntityTraitsData m_traits;
};
