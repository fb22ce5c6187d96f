// The review model of one document: its marks, their ids and selection, the
// running creation or edit process, the review table of the property panel,
// view mode and the changed flag that decides whether the review data goes
// back into the document.
#pragma once

#include "Model/IDrawTool.h"
#include "Objects/Object.h"
#include "PropertyPanel/PropertyPanel.h"

#include <tvapi/tvapi.h>

#include <gmk/GkArrays.h>

#include <filesystem>
#include <memory>
#include <string>

namespace reviewer {

class IProcess;

// Key codes the model acts on, and the key event it acts on.
enum KeysEnum { KeyEscape = 27, KeyDelete = 46 };
enum KeyEv { k_up = 0, k_down = 1 };

// Process types: the command ids that start them.
enum ProcessType {
  pt_circle = 16,
  pt_rect = 17,
  pt_rectCircle = 18,
  pt_elipce = 19,
  pt_deleteSelected = 20,
  pt_editSelected = 21,
  pt_stop = 22,
};

// The storage of the review data in a document's user metadata.
inline constexpr const wchar_t* kStorageId = L"54EAC83F-3B3E-43CC-AAC7-B95513761C27";
inline constexpr const wchar_t* kStorageName = L"Reviewer";
inline constexpr const wchar_t* kStorageVersion = L"1.0.0.0";
inline constexpr const char* kInfoFileName = "reviewerInfo.xml";
// The format version of the information file.
inline constexpr int kReviewDataVersion = 3;

class IModel {
 public:
  virtual SimpleName CurrenId() = 0;
  virtual void ReleaseCurrentId() = 0;
  // Takes the mark over.
  virtual void AddObject(IObject& mark) = 0;
  virtual void Draw() = 0;
  virtual bool MouseEvent(short nButton, short nShiftState, int x, int y, int mEvent) = 0;
  virtual IObject* CreateObject(unsigned kind, SimpleName id) = 0;
  virtual void InitAdmission(IObject* mark, double x, double y, double z) = 0;
  virtual void SetChanged() = 0;
  virtual void Select(bool select, std::size_t index) = 0;
  virtual void SelectObject(bool select, std::size_t index) = 0;
  virtual void DeSelectAll() = 0;
  virtual void Invalidate() = 0;
  virtual bool SetObjectProperty(const TableCell& cell) = 0;
  virtual void SetCheck(int rowIndex, bool check) = 0;
  virtual void StopProcess() = 0;
  virtual tvapi::ITarvenDocumentPtr GetDocument() = 0;
  virtual bool IsReadOnly() = 0;

 protected:
  ~IModel() = default;
};

class Model : public IModel {
 public:
  explicit Model(const tvapi::ITarvenDocumentPtr& doc);
  virtual ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  SimpleName CurrenId() override { return ++m_currentId; }
  void ReleaseCurrentId() override { --m_currentId; }
  void AddObject(IObject& mark) override;
  void Draw() override;
  bool MouseEvent(short nButton, short nShiftState, int x, int y, int mEvent) override;
  void SetChanged() override { m_changed = true; }
  void Select(bool select, std::size_t index) override;
  void SelectObject(bool select, std::size_t index) override;
  void DeSelectAll() override;
  bool SetObjectProperty(const TableCell& cell) override;
  void SetCheck(int rowIndex, bool check) override;
  void StopProcess() override;
  tvapi::ITarvenDocumentPtr GetDocument() override { return m_doc; }
  bool IsReadOnly() override { return m_readOnly; }

  virtual void DetachObject(IObject* mark);
  virtual void SetReadOnly(bool readOnly);
  virtual void KeyEvent(int& key, int flags, short sysKey, int event);
  virtual I_DrawTool* GetDrawTool() = 0;
  virtual void Attach() = 0;
  virtual void PostRead() = 0;

  Table GetTableValues() const;
  void AddGabarit(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) const;
  bool IsSelected() const;
  bool SetProcess(int type, IObject* mark);
  bool RunProcess(IObject* mark);
  bool EditSelected();
  bool DeleteSelected();
  int RunProcessType() const;
  void CreateTextEditor();
  void OpenCloseTextEditor();
  bool TextEditorIsOpened();
  void CloseTextEditor();
  bool IsChanged() const { return m_changed; }
  void ResetChanged() { m_changed = false; }
  void Detach() { DeSelectAll(); }
  // The running process stopped and deleted.
  void EndProcess();

  // Into the document's storage when changed; the old storage stays when
  // the new one cannot be made and filled.
  void Save(bool toDoc);
  // The stored marks and their comments into the model.
  void Read();
  // False when the archive is damaged; the marks read before stay.
  bool ReadObjectsFromInfo(const std::filesystem::path& infoFilename);
  void SafeReadObjectsFromInfo(const std::filesystem::path& infoFilename);
  void ReadObjectData(const std::string& filename);

  PropertyPanel& GetPropertyPanel() { return *m_propertyPanel; }
  std::size_t Count() const { return m_objects.Count(); }
  IObject* GetObject(std::size_t index) const { return index < m_objects.Count() ? m_objects[index] : nullptr; }
  SimpleName LastId() const { return m_currentId; }
  int AnswerCounter() const { return m_answer; }
  const std::wstring& TempRoot() const { return m_tempRoot; }
  // The pick tolerance in window pixels.
  static double PickTolerance();

 protected:
  // The distance of the mark from the window point, in window pixels.
  double Distance(IObject& mark, int x, int y, I_DrawTool& tool);
  bool SelectClick(short nShiftState, int x, int y);
  bool Up();
  bool Move(int x, int y);
  bool DoubleClick(int x, int y);
  bool writeStorage(tvapi::IUserMetadataManager& manager, const std::vector<std::filesystem::path>& files);

  SimpleName m_currentId = 0;
  int m_answer = 0;
  tvapi::ITarvenDocumentPtr m_doc;
  std::wstring m_tempRoot;
  bool m_readOnly = false;
  bool m_changed = false;
  PArray<IObject> m_objects{5, 5};
  IProcess* m_process = nullptr;
  ApGraphWindow* m_window = nullptr;
  I_DrawTool* m_drawTool = nullptr;
  std::unique_ptr<PropertyPanel> m_propertyPanel;
};

}  // namespace reviewer
