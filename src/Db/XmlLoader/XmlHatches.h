// The boundary loop of a hatch in the XML form, for every processor that
// owns a loop: the hatch and the context data of hatches.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <QV/Base/Array.h>

#include <cstdint>
#include <memory>

class Loop;
class QVDbObject;
class QVGeCurve2d;

namespace XmlProcessor {

// Fills one loop of its owner ("Loop"): flags, the boundary of the kind the
// polyline bit says and the source object ids. Geometry of the other kind
// than the flags say is left out (logged against `owner`), so the loop is
// consistent with its flags once its element ends.
// The loop is held by its place in the owner's list, so a list that grows
// meanwhile leaves nothing dangling.
class XmlLoop : public Base {
 public:
  XmlLoop(QVArray<Loop>* loops, unsigned index, const QVDbObject* owner, std::uint64_t ownerHandle);

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

  Loop* loop() const { return &(*m_pLoops)[m_index]; }
  // An edge at its end: into the edge list, made when missing; false (the
  // edge not taken, logged) for a polyline loop.
  bool takeEdge(XmlfileSAXHandler* handler, QVGeCurve2d* edge);

 private:
  // The kind of boundary this element gave the loop.
  enum class Held : std::uint8_t { kNothing, kChain, kEdges };
  void leaveOut(XmlfileSAXHandler* handler, const char* what);
  // The loop's edge list, made when missing (a chain held goes, logged).
  QVArray<QVGeCurve2d*>& edges(XmlfileSAXHandler* handler);

  QVArray<Loop>* m_pLoops;
  unsigned m_index;
  const QVDbObject* m_pOwner;
  std::uint64_t m_ownerHandle;
  Held m_held = Held::kNothing;
};

}  // namespace XmlProcessor
