// Text-machinery helpers the import driver shares with the entity
// converters: the open-document test and the import's error report.
#pragma once

#include <string>

// True when Tarven has a document of exactly that file name open.
bool IsOpen(const std::wstring& name);
// The error box of the import: the text of the resource, then the file name
// when there is one, then the number (through resource 732) when it is 0 or
// more.
void RU_ErrorDXF(unsigned resourceId, const std::wstring& fileName, int number);

#include "ACADRead/ifc/IUnknow.h"

class ACADIFC_Tuning;

// The text output store of the entity converters, interface 6. It belongs
// to the reader, which deletes it; numbers 1 and 5 are the reader's.
class ACADIFC_StorePrimitive : public ACADIFC_Unknow {
 protected:
  ~ACADIFC_StorePrimitive() = default;
};

class RU_StorePrimitive : public ACADIFC_StorePrimitive {
 public:
  // Not owned.
  explicit RU_StorePrimitive(ACADIFC_Unknow* reader) : m_reader(reader) {}
  virtual ~RU_StorePrimitive() = default;
  RU_StorePrimitive(const RU_StorePrimitive&) = delete;
  RU_StorePrimitive& operator=(const RU_StorePrimitive&) = delete;

  bool QueryInterface(int numInterface, void** ifc) override;
  // The count before the call; the reader's delete ends the object.
  unsigned ExtAddRef() override { return m_count++; }
  unsigned ExtRelease() override { return m_count == 0 ? 0 : --m_count; }
  void Init(ACADIFC_Tuning* tuning) { m_tuning = tuning; }
  ACADIFC_Tuning* GetTuning() const { return m_tuning; }

 private:
  ACADIFC_Unknow* m_reader;
  ACADIFC_Tuning* m_tuning = nullptr;
  unsigned m_count = 0;
};
