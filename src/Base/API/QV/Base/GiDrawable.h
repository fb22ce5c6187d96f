// QVGiDrawable: the abstract base of everything that draws through the
// engine's graphics interface. It fixes the drawing protocol and its defaults;
// the graphics-interface and geometry types are only passed through, so the
// runtime base needs none of their definitions.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

#include <cstdint>

class QVGeExtents3d;
class QVGiDrawableTraits;
class QVGiDrawStream;
class QVGiViewportDraw;
class QVGiWorldDraw;
class QVGsNode;

class QVGiDrawable : public QVRxObject {
 public:
  QVGiDrawable() = default;
  ~QVGiDrawable() override = default;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented here: a drawable that has extents overrides it.
  virtual QVDB::ErrorStatus bounds(QVGeExtents3d& extents) const;
  virtual int drawableType() const;
  virtual QVGsNode* gsNode() const = 0;
  // The handle of the drawable's object id; 0 without one.
  virtual std::uint64_t id() const = 0;
  virtual bool isPersistent() const = 0;
  // The attribute flags of subSetAttributes.
  virtual unsigned setAttributes(QVGiDrawableTraits* traits);
  virtual void setGsNode(QVGsNode* node) = 0;
  virtual unsigned subSetAttributes(QVGiDrawableTraits* traits);
  virtual void subViewportDraw(QVGiViewportDraw* draw) = 0;
  virtual unsigned subViewportDrawLogicalFlags(QVGiViewportDraw* draw);
  // True when nothing more is to be drawn; false asks for a viewport draw.
  virtual bool subWorldDraw(QVGiWorldDraw* draw) = 0;
  virtual void viewportDraw(QVGiViewportDraw* draw);
  virtual unsigned viewportDrawLogicalFlags(QVGiViewportDraw* draw);
  virtual bool worldDraw(QVGiWorldDraw* draw);
  virtual void setDrawStream(QVGiDrawStream* stream);
  virtual QVDB::String getName() const;

  // Not implemented.
  QVGiDrawStream* drawStream() const;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
