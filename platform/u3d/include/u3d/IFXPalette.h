// A palette of the scene graph: named entries, each with its object.
#pragma once

#include <u3d/IFXUnknown.h>

#include <vector>

class IFXPalette : public IFXUnknown {
 public:
  ~IFXPalette() override;
  // A new entry of that name (or the one of that name); its index in `id`.
  IFXRESULT Add(const IFXString& name, U32* id);
  IFXRESULT SetResourcePtr(U32 id, IFXUnknown* object);
  // The entry's object as the interface asked, with a reference added.
  IFXRESULT GetResourcePtr(U32 id, const IFXIID& iid, void** out);
  IFXRESULT GetName(U32 id, IFXString* name) const;
  U32 Size() const { return U32(m_entries.size()); }
  // The object of an entry without a reference, or null.
  IFXUnknown* Peek(U32 id) const { return id < m_entries.size() ? m_entries[id].object : nullptr; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXPalette || iid == IID_IFXUnknown; }

 private:
  struct Entry {
    IFXString name;
    IFXUnknown* object = nullptr;
  };
  std::vector<Entry> m_entries;
};
