// Tarven's 3D import back end: the converter that receives the objects of
// DXFEntities.h and block composites, and the model document it completes.
#pragma once

#include <tarven3d/DXFEntities.h>

#include <gmk/GkItem.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkProgress.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IConvertorProperty3D;

// The 8 bytes of a drawing's handle.
class DXFHandle {
 public:
  explicit DXFHandle(const unsigned char* bytes);
  const unsigned char* Bytes() const { return m_bytes; }
  // The 16 hexadecimal digits, first byte first.
  std::string Text() const;
  bool operator==(const DXFHandle& other) const;

 private:
  unsigned char m_bytes[8] = {};
};

// A block composite: its identity, name, absolute scales, placement and the
// matrix accumulated around it.
class DXFCompositeData {
 public:
  DXFCompositeData(const DXFHandle& handle, const wchar_t* name, const GkVector3D& scales, const GkMatrix3D& placement,
                   const GkMatrix3D& current)
      : m_handle(handle), m_name(name ? name : L""), m_scales(scales), m_placement(placement), m_current(current) {}
  const DXFHandle& Handle() const { return m_handle; }
  const std::wstring& Name() const { return m_name; }
  const GkVector3D& Scales() const { return m_scales; }
  const GkMatrix3D& Placement() const { return m_placement; }
  const GkMatrix3D& Current() const { return m_current; }

 private:
  DXFHandle m_handle;
  std::wstring m_name;
  GkVector3D m_scales;
  GkMatrix3D m_placement;
  GkMatrix3D m_current;
};

class DXFModelDocument;

// The records of one block composite, for a file of its own: its name,
// its block's handle (16 hexadecimal digits) and whether it stands at the
// top of the model (the composite of the model itself, named after it).
struct DXFComponent {
  std::wstring name;
  std::string handle;
  bool top = false;
  std::vector<std::string> records;
};

class DXFConverter {
 public:
  DXFConverter();
  ~DXFConverter();
  DXFConverter(const DXFConverter&) = delete;
  DXFConverter& operator=(const DXFConverter&) = delete;

  // Forgets what it received and its settings.
  void Reset();
  // The properties of the import (not owned; null for none).
  void SetProperty(IConvertorProperty3D* property);
  void SetStitch(bool stitch);
  void SetFactor(double factor);

  // Opens a block composite; true when the caller sends no geometry for it
  // (the block came before). EndComposite follows in every case.
  bool BeginComposite(GkMatrix3D& blockTransform, const DXFCompositeData& data);
  // Opens a composite whose objects are stitched into one.
  void BeginComposite();
  // Closes the stitched composite with its colour word.
  void ConvertLastComposite(uint32_t color);
  void EndComposite();

  // What it received goes into the document; false when cancelled through
  // the indicator or without a document.
  bool CompleteDocument(DXFModelDocument* document, IProgressIndicator* progress);

  // One line a record, in the order received.
  const std::vector<std::string>& Records() const { return m_records; }
  // What the entities record (DXFEntities.cpp): a line with the entity's
  // colour, and lines of its parts.
  void Record(std::string line, const DXFEntity& entity);
  void Record(std::string line);

 private:
  // An open composite, the component its records also go to (none for a
  // stitched one), and whether it is a stitched one that holds nothing yet.
  struct Open {
    std::size_t component;
    bool pending;
  };
  static constexpr std::size_t kNoComponent = ~std::size_t(0);

  // A line at that depth of composites, also into their components.
  void Put(std::size_t depth, const std::string& line);

  std::vector<std::string> m_records;
  std::vector<DXFHandle> m_blocks;
  std::vector<DXFComponent> m_components;
  std::vector<Open> m_open;
  bool m_stitch = false;
  double m_factor = 1;
};

// The model a 3D import makes: `directory/name.a3d`, written when rebuilt;
// counted as the kernel's items are.
class DXFModelDocument : public GkRefItem {
 public:
  DXFModelDocument(std::wstring directory, std::wstring name, bool componentFiles);

  // Builds the model from what it holds and writes its file, and with
  // component files those of its blocks, which the model names: each a file
  // of its own, made new or one the model it replaces names, never the model
  // nor any other file.
  bool Rebuild(IProgressIndicator* progress);
  // Shows it (logged).
  void Show();

  const std::wstring& Path() const { return m_path; }
  const std::vector<std::string>& Records() const { return m_records; }
  void Take(std::vector<std::string> records, std::vector<DXFComponent> components) {
    m_records = std::move(records);
    m_components = std::move(components);
  }

 private:
  std::wstring m_directory;
  std::wstring m_name;
  std::wstring m_path;
  bool m_componentFiles;
  std::vector<std::string> m_records;
  std::vector<DXFComponent> m_components;
};

// A new model document `directory/name.a3d`; null, logged, for a name that
// cannot name a file of its own (empty, ".", "..", holding a separator).
DXFModelDocument* CreateModelDocument(const std::wstring& directory, const std::wstring& name, bool componentFiles);
