// The model container: one model per document, made and read once, found
// by document identity; the current document and the panel it opens.
#include "support/ReviewHost.h"

namespace {

using namespace reviewer;
using reviewertest::ReviewHostTest;

// Adds nothing to the base fixture. Every test works on the same st_modelContainer, and the counts
// expected below (1 in one test, 0 in another) hold only if it starts empty.
class ModelContainerTest : public ReviewHostTest {};

// FindModel only looks up, while GetModel makes a model when none is held. The inner block saves
// one circle and then removes the model, so the second GetModel has to build it again from what
// was saved in the document.
TEST_F(ModelContainerTest, AModelIsMadeAndReadOnceAndFoundThroughAnyInterface) {
  const tvapi::ITarvenDocumentPtr doc = newDocument();
  EXPECT_EQ(st_modelContainer.FindModel(doc), nullptr);
  {
    Model* model = st_modelContainer.GetModel(doc);
    ASSERT_NE(model, nullptr);
    addCircle(*model, 0, 0, 5);
    model->Save(true);
    st_modelContainer.Remove(doc);
  }
  // Reading the log also empties it, so the storage events of the block above are not counted
  // below.
  events();
  Model* model = st_modelContainer.GetModel(doc);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Count(), 1u);
  // One listing of the storages stands for one read of the model.
  EXPECT_EQ(events("storage list").size(), 1u);
  // Another interface pointer of the same document finds it, and reads nothing.
  const tvapi::ITarvenDocumentPtr other{tvapi::ITarvenDocument2DPtr(doc)};
  EXPECT_EQ(st_modelContainer.GetModel(other), model);
  EXPECT_EQ(st_modelContainer.Count(), 1u);
  EXPECT_TRUE(events("storage list").empty());
}

// A refused document leaves no entry behind: asking twice still gives null, and the count stays 0.
TEST_F(ModelContainerTest, DocumentsThatAreNot2DGetNoModel) {
  const tvapi::ITarvenDocumentPtr partsList = newDocument(false, tvapi::tvDocumentPartsList);
  EXPECT_EQ(st_modelContainer.GetModel(partsList), nullptr);
  EXPECT_EQ(st_modelContainer.GetModel(partsList), nullptr);
  EXPECT_EQ(st_modelContainer.GetModel(nullptr), nullptr);
  EXPECT_EQ(st_modelContainer.Count(), 0u);
  // With no model the answer is 0. A model that runs no process answers -1, as
  // DocumentStateQueries expects.
  EXPECT_EQ(RunProcessType(partsList), 0);
  EXPECT_TRUE(MouseEventModel(partsList, 1, 0, 0, 0, 0));
  EXPECT_FALSE(RunProcessModel(partsList, pt_circle));
}

// The panel opens on the first activation only. Once Hide has closed it, activating the same
// document again must not bring it back.
TEST_F(ModelContainerTest, ActivateOpensThePanelOnceAndFollowsTheDocument) {
  const tvapi::ITarvenDocumentPtr doc = newDocument();
  Model* model = st_modelContainer.GetModel(doc);
  model->GetPropertyPanel().CreatePanel();
  events();
  st_modelContainer.Activate(doc, true);
  EXPECT_EQ(events("property manager.ShowManager").size(), 1u);
  EXPECT_TRUE(model->GetPropertyPanel().IsOpened());
  model->GetPropertyPanel().Hide();  // closed by the user
  st_modelContainer.Activate(doc, true);
  EXPECT_TRUE(events("property manager.ShowManager").empty());
  // Another document: current, and its panel filled and shown.
  const tvapi::ITarvenDocumentPtr second = newDocument();
  st_modelContainer.Activate(second, true);
  // Compared by identity, since two interface pointers of one document need not be equal.
  EXPECT_TRUE(IsSameDocument(st_modelContainer.CurrentDocument().get(), second.get()));
  // No document: the current panel hidden, no model made.
  const std::size_t models = st_modelContainer.Count();
  events();
  st_modelContainer.Activate(nullptr, false);
  EXPECT_EQ(events("property manager.HideManager").size(), 1u);
  EXPECT_EQ(st_modelContainer.Count(), models);
  EXPECT_EQ(st_modelContainer.CurrentDocument(), nullptr);
}

// CreateTextEditor has already built the panel before the document is activated. Filling the grid
// sets its row count, so the absence of that event shows that the rows were left alone.
TEST_F(ModelContainerTest, AnOpenPanelIsNeitherRefilledNorShownAgain) {
  const tvapi::ITarvenDocumentPtr doc = newDocument();
  Model* model = st_modelContainer.GetModel(doc);
  model->CreateTextEditor();
  events();
  st_modelContainer.Activate(doc, true);
  EXPECT_TRUE(st_modelContainer.IsEnabled());
  EXPECT_TRUE(events("property grid1.SetRowCount").empty());
}

// Closing the current document's model also clears the current document and the enabled state, so
// neither outlives the model.
TEST_F(ModelContainerTest, ClosingTheCurrentDocumentsModelDeactivates) {
  const tvapi::ITarvenDocumentPtr doc = newDocument();
  st_modelContainer.Activate(doc, true);
  ASSERT_NE(st_modelContainer.GetCurrentModel(), nullptr);
  st_modelContainer.CloseModel(doc);
  EXPECT_EQ(st_modelContainer.FindModel(doc), nullptr);
  EXPECT_EQ(st_modelContainer.CurrentDocument(), nullptr);
  EXPECT_FALSE(st_modelContainer.IsEnabled());
  st_modelContainer.CloseModel(doc);  // nothing left to close
}

TEST_F(ModelContainerTest, DocumentStateQueries) {
  const tvapi::ITarvenDocumentPtr doc = newDocument();
  EXPECT_FALSE(IsDocumentReadOnly(doc));
  // No document counts as read-only.
  EXPECT_TRUE(IsDocumentReadOnly(nullptr));
  tvhost::SetDocumentReadOnly(doc, true);
  EXPECT_TRUE(IsDocumentReadOnly(doc));
  EXPECT_FALSE(IsExistStorages(doc));
  Model* model = st_modelContainer.GetModel(doc);
  // Marking the empty model as changed and saving it is enough to create the storage; no mark is
  // needed.
  model->SetChanged();
  model->Save(true);
  EXPECT_TRUE(IsExistStorages(doc));
  // The document was made read-only above, yet the model is not: the two flags are separate.
  EXPECT_FALSE(IsModelReadOnly(doc));
  SetModelReadOnly(doc, true);
  EXPECT_TRUE(IsModelReadOnly(doc));
  EXPECT_EQ(RunProcessType(doc), -1);
  double box[6] = {1, 2, 3, 4, 5, 6};
  // The model holds no marks, so the box must come back with the values it went in with.
  AddGabaritModel(doc, box[0], box[1], box[2], box[3], box[4], box[5]);
  EXPECT_EQ(std::vector<double>(box, box + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
