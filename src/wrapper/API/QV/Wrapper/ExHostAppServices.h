// ExHostAppServices: the host services a converter derives its own from. It
// is also the progress meter of the databases it creates; a converter shows
// progress texts by overriding setDisplayTextId(OdMessage).
#pragma once

#include <QV/Db/DbHostApplicationProgressMeter.h>
#include <QV/Gi/TtfDescriptor.h>
#include <QV/Wrapper/OdDbHostAppServices.h>

// The message numbers of progress texts.
using OdMessage = unsigned int;

class ExHostAppServices : public OdDbHostAppServices, public QVDbHostApplicationProgressMeter {
 public:
  ExHostAppServices() = default;
  // No meter the engine keeps is left pointing at this object.
  ~ExHostAppServices() override;

  // Its own pattern manager, kept in the pool.
  OdHatchPatternManager* patternManager() override;
  // Does nothing: the converter's override shows the text.
  virtual void setDisplayTextId(OdMessage id);
  // From the engine: the message number of `id` to setDisplayTextId(OdMessage).
  void setDisplayTextId(ProgressMessageId id) override;

  void setDxfTextAdjustAlignment(bool adjust) { m_dxfTextAdjustAlignment = adjust; }
  bool dxfTextAdjustAlignment() const { return m_dxfTextAdjustAlignment; }
  int getLWDEFAULT() const { return kDefaultLineWeight; }
  // The installed TrueType or OpenType file whose name (without folder and
  // extension, any letter case) is the descriptor's typeface; an empty name
  // when there is none. True either way.
  bool ttfFileNameByDescriptor(const QVTtfDescriptor& descriptor, OdString& fileName);

  static OdMessage ConvertMessageId(ProgressMessageId id);

 private:
  static constexpr int kDefaultLineWeight = 25;
  bool m_dxfTextAdjustAlignment = true;
  OdHatchPatternManager* m_patternManager = nullptr;
};
