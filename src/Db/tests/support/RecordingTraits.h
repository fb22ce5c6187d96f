// Sub-entity traits that record every property an entity hands them, one
// line each: "layer 1A", "trueColor C0000000", "lineType null",
// "lineTypeScale 2.5", "lineWeight -1", "thickness 0", "transparency 0",
// "plotStyleName 3 1F" (ids as their handles, "null" for the null id).
#pragma once

#include <QV/Gi/GiDummySubEntityTraits.h>

#include <string>
#include <vector>

namespace qvtest {

class RecordingTraits : public QVGiDummySubEntityTraits<QVGiSubEntityTraits> {
 public:
  // What setupForEntity answers; the engine's own traits answer 3.
  explicit RecordingTraits(unsigned setup = 3) : m_setup(setup) {}

  const std::vector<std::string>& lines() const { return m_lines; }

  void setTrueColor(const QVCmEntityColor& color) override;
  void setLayer(QVDbObjectId layer) override;
  void setLineType(QVDbObjectId linetype) override;
  void setLineWeight(QVDB::LineWeight weight) override;
  void setLineTypeScale(double scale) override;
  void setThickness(double thickness) override;
  void setTransparency(const QVCmTransparency& transparency) override;
  void setPlotStyleName(QVDB::PlotStyleNameType type, const QVDbObjectId& id) override;
  unsigned int setupForEntity() const override { return m_setup; }
  unsigned short color() const override { return 0; }
  QVCmEntityColor trueColor() const override { return QVCmEntityColor(); }

 private:
  unsigned m_setup;
  std::vector<std::string> m_lines;
};

// The handle of an id as the traits lines write it.
std::string handleText(const QVDbObjectId& id);

}  // namespace qvtest
