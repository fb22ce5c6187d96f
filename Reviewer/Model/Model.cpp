/*
 * Keeps the list of review marks in step with the property panel, turns mouse and key input into
 * selection, dragging and edit processes, and stores the marks in the document's metadata. A
 * mark's index in the list is also its row in the panel, so adding, removing and sorting must
 * treat both alike. At most one process is held at a time, and it receives mouse events before the
 * marks do. Changes set a flag through SetChanged; Save writes only when that flag is set and
 * clears it only after the whole storage has been written.
 */
#include "Model/Model.h"

#include "CommonFunctions.h"
#include "Model/ModelContainer.h"
#include "Process/Process.h"
#include "Tools/UniqueTempFolder.h"

#include <QV/Logger/FileName.h>
#include <tarven/SnapCursor.h>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <boost/serialization/nvp.hpp>

#include <gmk/Math.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>

namespace reviewer {

namespace {

namespace fs = std::filesystem;

// These are the event numbers that the handlers in Events pass to mouse(), and kLeftButton is the
// left code of ButtonCode.
constexpr int kMouseDown = 0;
constexpr int kMouseUp = 1;
constexpr int kMouseDoubleClick = 2;
constexpr int kMouseMove = 3;
constexpr short kLeftButton = 1;
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The old storage's files wait here while the new one is made.
constexpr const char* kPreviousFolder = "previous";

// Names in the storage are outside input; one that is no plain file name
// here is passed over, and the rest of the storage is still read or kept.
void logSkippedName(const char* step, const std::wstring& name) {
  std::clog << "reviewer: storage file \"" << PrintableName(name) << "\" not " << step
            << ": not a plain file name\n";
}

bool isSelected(const IObject& mark) { return mark.GetRegim() == fl_select; }

}  // namespace

Model::Model(const tvapi::ITarvenDocumentPtr& doc)
    : m_doc(doc), m_tempRoot(UniqueFolderName()), m_propertyPanel(std::make_unique<PropertyPanel>()) {
  m_propertyPanel->Advise(*this);
}

// The process ends first, while the panel and the marks it may work with still exist.
Model::~Model() {
  EndProcess();
  delete m_drawTool;
  m_drawTool = nullptr;
  m_propertyPanel.reset();
  m_objects.Clear();
  m_doc.reset();
}

// The result is in window pixels, to be compared with Distance. A snap cursor size of 70 gives 70
// * 0.5 * 0.66 / 7 = 3.3.
double Model::PickTolerance() { return GetSnapCursorSize() * 0.5 * 0.66 / 7; }

// The scale turns sheet units into pixels, so picking feels the same at every zoom: 0.5 units at a
// scale of 4 is 2 pixels.
double Model::Distance(IObject& mark, int x, int y, I_DrawTool& tool) {
  return mark.DistanceTo(x, y, tool) * tool.GetScale();
}

void Model::AddObject(IObject& mark) {
  mark.SetLocalTime(ctAddDate, true, m_answer);
  m_objects.Add(&mark);
  m_propertyPanel->AddRow(mark.GetRowValues(int(m_objects.Count() - 1)));
  SetChanged();
}

// The index is looked up before the removal and used for both the list and the panel. When row 1
// of three goes, the former row 2 becomes row 1 in both. A null or unlisted mark is ignored.
void Model::DetachObject(IObject* mark) {
  const std::ptrdiff_t index = mark ? m_objects.IndexOf(mark) : -1;
  if (index < 0)
    return;
  m_objects.RemoveAt(std::size_t(index));
  m_propertyPanel->RemoveRow(int(index));
  SetChanged();
}

Table Model::GetTableValues() const {
  Table table;
  for (std::size_t i = 0; i < m_objects.Count(); ++i)
    table.push_back(m_objects[i]->GetRowValues(int(i)));
  return table;
}

// The caller's box is only the starting extent, which the marks enlarge. The z values are left
// alone.
void Model::AddGabarit(double& x1, double& y1, double&, double& x2, double& y2, double&) const {
  GkRect box(x1, y1, x2, y2);
  for (IObject* mark : m_objects)
    mark->AddGabarit(box);
  x1 = box.left, y1 = box.bottom, x2 = box.right, y2 = box.top;
}

void Model::SelectObject(bool select, std::size_t index) {
  if (index >= m_objects.Count())
    return;
  // The other marks are deselected only when this one reports a change to selected; otherwise they
  // keep their state.
  if (!m_objects[index]->Select(select) || !select)
    return;
  for (std::size_t i = 0; i < m_objects.Count(); ++i)
    if (i != index)
      m_objects[i]->Select(false);
}

// Unlike SelectObject, this also moves the panel's current row, with -1 for none.
void Model::Select(bool select, std::size_t index) {
  SelectObject(select, index);
  m_propertyPanel->SelectRow(select ? int(index) : -1);
}

void Model::DeSelectAll() {
  for (IObject* mark : m_objects)
    if (isSelected(*mark))
      mark->Select(false);
  if (m_propertyPanel->GetTable())
    m_propertyPanel->SelectRow(-1);
}

// While a process runs, no mark counts as selected here.
bool Model::IsSelected() const {
  if (m_process)
    return false;
  return std::any_of(m_objects.begin(), m_objects.end(), [](const IObject* m) { return isSelected(*m); });
}

void Model::Draw() {
  I_DrawTool* tool = GetDrawTool();
  if (!tool)
    return;
  for (IObject* mark : m_objects)
    mark->Draw(*tool);
  // The process draws last, so its picture lies over the marks.
  if (m_process)
    m_process->Draw(*tool);
}

// True tells the caller that the event was used. The display is repainted only when something here
// reports a change.
bool Model::MouseEvent(short nButton, short nShiftState, int x, int y, int mEvent) {
  if (m_process) {
    I_DrawTool* tool = GetDrawTool();
    if (!tool)
      return false;
    const bool handled = m_process->MouseEvent(*tool, nButton, nShiftState, x, y, mEvent);
    // The answer is taken before this test because EndProcess deletes the process.
    if (m_process->IsReadyForStop())
      EndProcess();
    if (!handled)
      return false;
    Invalidate();
    return true;
  }
  // In a read-only model button events are reported as used but do nothing, while moves still go
  // on to the code below.
  if (m_readOnly && (mEvent == kMouseDown || mEvent == kMouseUp || mEvent == kMouseDoubleClick))
    return true;
  bool changed = false;
  if (mEvent == kMouseDown && nButton == kLeftButton)
    changed = SelectClick(nShiftState, x, y);
  else if (mEvent == kMouseUp && nButton == kLeftButton)
    changed = Up();
  else if (mEvent == kMouseDoubleClick && nButton == kLeftButton)
    changed = DoubleClick(x, y);
  else if (mEvent == kMouseMove)
    changed = Move(x, y);
  else
    return false;
  if (!changed)
    return false;
  Invalidate();
  return true;
}

bool Model::SelectClick(short nShiftState, int x, int y) {
  I_DrawTool* tool = GetDrawTool();
  if (!tool)
    return false;
  const double tolerance = PickTolerance();
  std::vector<int> selectedRows;
  bool changed = false;
  // With a modifier held, the click adds every mark within tolerance to the selection and
  // deselects nothing.
  if (nShiftState != 0) {
    for (std::size_t i = 0; i < m_objects.Count(); ++i)
      if (Distance(*m_objects[i], x, y, *tool) < tolerance && m_objects[i]->Select(true))
        selectedRows.push_back(int(i));
    changed = !selectedRows.empty();
  } else {
    std::vector<IObject*> deselected;
    double best = Math::maxLength;
    std::size_t bestIndex = kNone;
    for (std::size_t i = 0; i < m_objects.Count(); ++i) {
      IObject* mark = m_objects[i];
      // Hot points of a selected mark win over picking. A hit keeps this mark selected, clears the
      // later ones and drops any earlier candidate; the earlier marks were already deselected on
      // the way here.
      if (isSelected(*mark))
        if (auto* owner = QueryI<If_HotPointOwner>(*mark); owner && owner->SelectHotPoint(x, y, tolerance, *tool)) {
          for (std::size_t j = i + 1; j < m_objects.Count(); ++j)
            m_objects[j]->Select(false);
          changed = true;
          bestIndex = kNone;
          break;
        }
      if (mark->Select(false))
        deselected.push_back(mark);
      const double d = Distance(*mark, x, y, *tool);
      // The strict comparison keeps the first of equal distances: with a tolerance of 3.3,
      // distances 2, 1 and 1 pick the second mark.
      if (d < best && d < tolerance) {
        best = d;
        bestIndex = i;
      }
    }
    // A click on empty space still counts as a change if it deselected something, and the panel
    // then gets row -1.
    changed = changed || !deselected.empty();
    if (bestIndex != kNone) {
      IObject* mark = m_objects[bestIndex];
      mark->Select(true);
      // A click on the one mark already selected changes nothing.
      if (std::find(deselected.begin(), deselected.end(), mark) != deselected.end())
        return false;
      selectedRows.push_back(int(bestIndex));
      changed = true;
    }
  }
  if (!changed)
    return false;
  // When several marks were added at once, the panel shows the last of them.
  m_propertyPanel->SelectRow(selectedRows.empty() ? -1 : selectedRows.back());
  return true;
}

bool Model::Up() {
  bool changed = false;
  for (IObject* mark : m_objects)
    if (auto* owner = QueryI<If_HotPointOwner>(*mark))
      changed = owner->UnSelectHotPoint() || changed;
  return changed;
}

bool Model::Move(int x, int y) {
  I_DrawTool* tool = GetDrawTool();
  if (!tool)
    return false;
  bool moved = false;
  for (IObject* mark : m_objects)
    if (auto* owner = QueryI<If_HotPointOwner>(*mark))
      moved = owner->Move(mark->GetParams()->ConvertPoint(x, y, *tool)) || moved;
  if (moved)
    SetChanged();
  return moved;
}

// Picks the nearest mark by the same rule as SelectClick and opens its editing process.
bool Model::DoubleClick(int x, int y) {
  I_DrawTool* tool = GetDrawTool();
  if (!tool)
    return false;
  const double tolerance = PickTolerance();
  double best = Math::maxLength;
  IObject* hit = nullptr;
  for (IObject* mark : m_objects) {
    const double d = Distance(*mark, x, y, *tool);
    if (d < best && d < tolerance) {
      best = d;
      hit = mark;
    }
  }
  if (!hit)
    return false;
  RunProcess(hit);
  return true;
}

void Model::EndProcess() {
  if (!m_process)
    return;
  IProcess* process = m_process;
  // The member is cleared before Stop, so a call back into EndProcess from there returns at once
  // and the process is deleted only once.
  m_process = nullptr;
  process->Stop();
  delete process;
}

int Model::RunProcessType() const { return m_process ? m_process->Type() : -1; }

bool Model::RunProcess(IObject* mark) {
  const int editType = mark ? EditProcessType(mark->GetType()) : -1;
  if (editType < 0)
    return false;
  if (m_process) {
    const int running = m_process->Type();
    EndProcess();
    // Asking for the type that is already running only switches it off, even if another mark is
    // given.
    if (running == editType)
      return false;
  }
  DeSelectAll();
  IProcess* process = MakeProcess(editType, mark, *this);
  process->Run();
  SetChanged();
  // The member is set after Run returns, so calls made into the model during Run find no process.
  m_process = process;
  return true;
}

// Returns true when a process is running or an edit of the selection was started. A repeated
// request for the running type ends it and returns false.
bool Model::SetProcess(int type, IObject* mark) {
  // With nothing selected, the edit request goes on to the general path below.
  if (type == pt_editSelected) {
    if (EditSelected())
      return true;
  } else if (type == pt_deleteSelected) {
    DeleteSelected();
  }
  if (m_process) {
    const int running = m_process->Type();
    EndProcess();
    if (running == type)
      return false;
  }
  DeSelectAll();
  // The qualified name reaches the namespace's function, which the member RunProcess would
  // otherwise hide.
  m_process = reviewer::RunProcess(type, mark, *this);
  if (type == pt_stop)
    Invalidate();
  return m_process != nullptr;
}

// Edits the first selected mark in list order. It must be found before DeSelectAll clears the
// selection that identifies it.
bool Model::EditSelected() {
  IObject* mark = nullptr;
  for (IObject* m : m_objects)
    if (isSelected(*m)) {
      mark = m;
      break;
    }
  if (!mark)
    return false;
  // Ending the process here keeps RunProcess from taking the request as a second press and merely
  // switching editing off.
  EndProcess();
  DeSelectAll();
  RunProcess(mark);
  Invalidate();
  return true;
}

bool Model::DeleteSelected() {
  // Going from the end keeps the indexes still to be visited valid: with 1 and 3 selected,
  // removing 3 does not move 1.
  for (std::size_t i = m_objects.Count(); i-- > 0;) {
    IObject* mark = m_objects[i];
    if (!isSelected(*mark))
      continue;
    // The process may be working on this mark, so it ends before the mark leaves the list.
    EndProcess();
    DetachObject(mark);
  }
  Invalidate();
  return true;
}

// While text is being edited in the panel, Delete and Escape are left to the text.
void Model::KeyEvent(int& key, int, short, int event) {
  if (event != k_down || m_propertyPanel->IsTextEditing())
    return;
  if (key == KeyDelete) {
    DeleteSelected();
    Invalidate();
  } else if (key == KeyEscape && m_process) {
    EndProcess();
    Invalidate();
  }
}

// The cell's row is the mark's index. A row out of range or a value the mark refuses returns false
// and leaves the model unmarked as changed.
bool Model::SetObjectProperty(const TableCell& cell) {
  if (cell.row < 0 || std::size_t(cell.row) >= m_objects.Count())
    return false;
  const std::string text = TextConvert(cell.value.ToString());
  if (!m_objects[std::size_t(cell.row)]->SetProperty(cell.col, text.c_str()))
    return false;
  SetChanged();
  return true;
}

void Model::SetCheck(int rowIndex, bool check) {
  if (rowIndex < 0 || std::size_t(rowIndex) >= m_objects.Count())
    return;
  IObject* mark = m_objects[std::size_t(rowIndex)];
  // The answer number shows whether the mark accepted the check; if it is the same afterwards,
  // neither panel nor document needs an update.
  const int before = mark->Answer();
  mark->SetLocalTime(ctResolveDate, check, m_answer);
  if (mark->Answer() == before)
    return;
  const TableRow row = mark->GetRowValues(rowIndex);
  m_propertyPanel->UpdateCell(row[ctResolveDate]);
  SetChanged();
  Invalidate();
}

void Model::SetReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  for (IObject* mark : m_objects)
    mark->SetReadOnly(readOnly);
  // The panel is also locked when the document itself is read-only, whereas m_readOnly records
  // only the requested state.
  if (m_propertyPanel->GetManager())
    m_propertyPanel->SetReadOnly(readOnly || IsDocumentReadOnly(m_doc));
}

void Model::StopProcess() {
  EndProcess();
  DeSelectAll();
  Invalidate();
  SetReadOnly(false);
  Save(true);
  DeSelectAll();
  if (m_propertyPanel->GetManager())
    m_propertyPanel->Hide();
}

// The table is filled anew from the marks on each opening.
void Model::CreateTextEditor() {
  m_propertyPanel->CreatePanel();
  m_propertyPanel->UpdateTable(GetTableValues(), m_readOnly, !IsDocumentReadOnly(m_doc));
  m_propertyPanel->Show();
}

void Model::OpenCloseTextEditor() {
  if (m_propertyPanel->IsOpened())
    m_propertyPanel->Hide();
  else
    CreateTextEditor();
}

bool Model::TextEditorIsOpened() { return m_propertyPanel->IsOpened(); }

void Model::CloseTextEditor() { m_propertyPanel->Hide(); }

// --- review data storage

void Model::Save(bool toDoc) {
  if (!m_changed || !toDoc || !m_doc)
    return;
  try {
    // A fresh private folder for every save: a name chosen once could be
    // taken over by someone else between two saves.
    UniqueTempFolder folder(UniqueFolderName(), true);
    const fs::path info = folder.GetPath() / kInfoFileName;
    {
      std::ofstream out(info, std::ios::binary | std::ios::trunc);
      if (!out)
        throw std::runtime_error("cannot write " + info.string());
      {
        // The inner block matters: the archive writes its closing tags in its destructor, which
        // must run before the stream is closed.
        boost::archive::xml_oarchive archive(out);
        const int version = kReviewDataVersion;
        const uint64_t count = m_objects.Count();
        archive << boost::serialization::make_nvp("version", version)
                << boost::serialization::make_nvp("count", count);
        for (IObject* mark : m_objects) {
          const int type = int(mark->GetType());
          // The type goes before the mark's data because the reader needs it to create the right
          // object first.
          archive << boost::serialization::make_nvp("type", type);
          mark->SaveObjectData(archive);
        }
      }
      // Closing flushes the buffer, so the test after it also catches a write that fails only at
      // this point.
      out.close();
      if (!out)
        throw std::runtime_error("cannot write " + info.string());
    }
    // The info file stays first, and writeStorage takes the temporary folder from it.
    std::vector<fs::path> files{info};
    for (IObject* mark : m_objects)
      files.push_back(mark->SaveTableData(folder.GetPath()));
    tvapi::IUserMetadataManagerPtr manager(m_doc);
    if (manager && writeStorage(*manager, files))
      ResetChanged();
  } catch (const std::exception&) {
    // Nothing reached the document: its storage is as it was, and the model
    // stays changed for the next save.
  }
}

// Copies out the old storage, replaces it, and returns true only if every new file was added. The
// list must not be empty, and its first file must lie in the temporary folder.
bool Model::writeStorage(tvapi::IUserMetadataManager& manager, const std::vector<fs::path>& files) {
  // The previous storage's files, to put back when the new one cannot be made whole.
  std::vector<std::pair<std::wstring, fs::path>> previous;
  const bool hadPrevious = manager.IsStorageExist(kStorageId);
  if (hadPrevious) {
    const fs::path folder = files.front().parent_path() / kPreviousFolder;
    // Without a place for the copies, the old storage is not touched.
    if (::mkdir(folder.c_str(), 0700) != 0)
      return false;
    for (const std::wstring& name : manager.GetFileNames(kStorageId)) {
      const std::optional<fs::path> copyPath = PlainFileIn(folder, name);
      if (!copyPath) {
        logSkippedName("kept", name);
        continue;
      }
      const fs::path& copy = *copyPath;
      // A name the storage lists without a file behind it has nothing to keep.
      if (manager.ExtractFile(kStorageId, name, QVFileName::fromPath(copy), true))
        previous.emplace_back(name, copy);
    }
    manager.DeleteStorage(kStorageId);
  }
  bool whole = manager.CreateStorage(kStorageId, kStorageName, kStorageVersion);
  // The first failure ends the loop. Files are stored under their bare names, without the
  // temporary folder's path.
  for (std::size_t i = 0; whole && i < files.size(); ++i)
    whole = manager.AddFile(kStorageId, QVFileName::fromPath(files[i].filename()), QVFileName::fromPath(files[i]), true);
  if (whole)
    return true;
  // A partly filled new storage has to go before the old one can be created again under the same
  // id.
  if (manager.IsStorageExist(kStorageId))
    manager.DeleteStorage(kStorageId);
  if (hadPrevious && manager.CreateStorage(kStorageId, kStorageName, kStorageVersion))
    for (const auto& file : previous)
      manager.AddFile(kStorageId, file.first, QVFileName::fromPath(file.second), true);
  return false;
}

// Loads the marks from the info file first, because the remaining files hold table data that
// ReadObjectData can attach only to marks already in the list.
void Model::Read() {
  if (!m_doc)
    return;
  tvapi::IUserMetadataManagerPtr manager(m_doc);
  if (!manager || !manager->IsStorageExist(kStorageId))
    return;
  const std::vector<std::wstring> names = manager->GetFileNames(kStorageId);
  try {
    UniqueTempFolder folder(UniqueFolderName(), true);
    const fs::path info = folder.GetPath() / kInfoFileName;
    std::error_code error;
    const std::wstring infoName = QVFileName::fromPath(info.filename());
    if (manager->ExtractFile(kStorageId, infoName, QVFileName::fromPath(info), true) &&
        !fs::is_empty(info, error) && !error)
      SafeReadObjectsFromInfo(info);
    for (const std::wstring& name : names) {
      if (name == infoName)
        continue;
      const std::optional<fs::path> file = folder.FileInside(name);
      if (!file) {
        logSkippedName("read", name);
        continue;
      }
      // A file that cannot be extracted is passed over, and the others are still read.
      if (!manager->ExtractFile(kStorageId, name, QVFileName::fromPath(*file), true))
        continue;
      try {
        ReadObjectData(file->string());
      } catch (const boost::property_tree::ptree_error&) {
        // A damaged comment file leaves its mark's comments empty.
      }
    }
  } catch (const std::runtime_error&) {
    // No private folder to read through: the model starts without the stored marks.
  }
  // Ends at the highest answer number among the marks; AddObject and SetCheck pass this counter to
  // SetLocalTime.
  for (IObject* mark : m_objects)
    m_answer = std::max(m_answer, mark->Answer());
  if (m_objects.Count() > 1) {
    std::vector<IObject*> marks(m_objects.begin(), m_objects.end());
    // The list lets go of the marks without destroying them, as the same pointers are added again
    // in order of id. Ids 5, 2, 9 become 2, 5, 9, and equal ids keep their stored order.
    m_objects.DetachAll();
    std::stable_sort(marks.begin(), marks.end(), [](IObject* a, IObject* b) { return a->GetId() < b->GetId(); });
    for (IObject* mark : marks)
      m_objects.Add(mark);
  }
  // Rows are added only after sorting, so that each row number matches the mark's final index.
  for (std::size_t i = 0; i < m_objects.Count(); ++i)
    m_propertyPanel->AddRow(m_objects[i]->GetRowValues(int(i)));
  PostRead();
}

// Reads in the order Save writes: version, count, then a type and the data of each mark. False
// means that an unknown type stopped the reading; the marks before it stay.
bool Model::ReadObjectsFromInfo(const fs::path& infoFilename) {
  std::ifstream in(infoFilename, std::ios::binary);
  boost::archive::xml_iarchive archive(in);
  // What a newer Boost wrote may hold what this reader does not know.
  if (archive.get_library_version() > boost::archive::BOOST_ARCHIVE_VERSION())
    throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_version);
  int version = 0;
  uint64_t count = 0;
  archive >> boost::serialization::make_nvp("version", version) >> boost::serialization::make_nvp("count", count);
  for (uint64_t i = 0; i < count; ++i) {
    int type = 0;
    archive >> boost::serialization::make_nvp("type", type);
    // The pointer owns the mark until the list takes it, so an exception while reading its data
    // does not leak it. The id 0 is provisional.
    std::unique_ptr<IObject> mark(type > 0 ? CreateObject(unsigned(type), 0) : nullptr);
    // The fields of an unknown kind cannot be passed over: what follows would be read out of step.
    if (!mark)
      return false;
    mark->ReadObjectData(archive);
    mark->Build();
    // Tracks the highest id read from the storage.
    m_currentId = std::max(m_currentId, mark->GetId());
    m_objects.Add(mark.release());
  }
  return true;
}

void Model::SafeReadObjectsFromInfo(const fs::path& infoFilename) {
  std::error_code error;
  if (fs::is_empty(infoFilename, error) || error)
    return;
  try {
    ReadObjectsFromInfo(infoFilename);
  } catch (const boost::archive::archive_exception&) {
    // The marks read before the damage stay.
  }
}

// The Id inside the file, not the file's name, decides which mark gets the data. A file without an
// Id or with an unmatched one is ignored, and broken XML throws to Read, which goes on with the
// next file.
void Model::ReadObjectData(const std::string& filename) {
  boost::property_tree::ptree tree;
  boost::property_tree::read_xml(filename, tree);
  const boost::optional<int64_t> id = tree.get_optional<int64_t>("Id");
  if (!id)
    return;
  for (IObject* mark : m_objects)
    if (int64_t(mark->GetId()) == *id) {
      mark->ReadTableData(tree);
      return;
    }
}

}  // namespace reviewer
