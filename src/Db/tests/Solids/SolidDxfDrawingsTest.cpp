// The SAT groups of the shared DXF drawings' solids and bodies: read into a
// solid through the ASCII filer they give a whole SAT body, and that body
// written in the file's version gives the file's groups again. The whole
// file waits for the DXF loader; the groups are taken from the text here.
#include <QV/Db/Db3dSolid.h>

#include "QvTestData.h"
#include "Solids/ModelerGeometryImpl.h"
#include "support/DxfText.h"
#include "support/EntityDrawing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;

const std::map<std::string, int> kVersions = {{"AC1015", 23}, {"AC1018", 25}, {"AC1021", 27}, {"AC1024", 29}};

// The groups of a DXF text, line ends of either kind.
std::vector<DxfGroup> groupsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<DxfGroup> groups;
  std::string code;
  std::string value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r')
      value.pop_back();
    groups.push_back({std::atoi(code.c_str()), value});
  }
  return groups;
}

// The modeler groups of each solid or body: from the marker to the next
// subclass, the extended data or the next entity.
std::vector<std::vector<DxfGroup>> modelerGroups(const std::vector<DxfGroup>& groups) {
  std::vector<std::vector<DxfGroup>> out;
  std::string entity;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code == 0)
      entity = groups[i].value;
    if ((entity != "3DSOLID" && entity != "BODY") || !(groups[i] == DxfGroup{100, "AcDbModelerGeometry"}))
      continue;
    std::vector<DxfGroup> run;
    for (++i; i < groups.size() && groups[i].code != 0 && groups[i].code != 100 && groups[i].code != 1001; ++i)
      run.push_back(groups[i]);
    out.push_back(run);
    --i;
  }
  return out;
}

std::vector<qvtest::Drawing> solidDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.type == "DXF" && kVersions.count(d.version) != 0 &&
           (d.description.find("3DSOLID") != std::string::npos || d.description.find("BODY") != std::string::npos);
  });
}

class SolidDxfDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(SolidDxfDrawings, SatGroupsReadIntoWholeBodiesAndAreWrittenAgainAsTheyWere) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const int version = kVersions.at(d.version);
  const std::vector<std::vector<DxfGroup>> runs = modelerGroups(groupsOf(d.fullPath()));
  ASSERT_FALSE(runs.empty());
  qvtest::EntityDrawing drawing;
  for (size_t n = 0; n < runs.size(); ++n) {
    SCOPED_TRACE(n);
    std::vector<DxfGroup> all = {{100, "AcDbModelerGeometry"}};
    all.insert(all.end(), runs[n].begin(), runs[n].end());
    all.push_back({0, "ENDSEC"});
    auto* solid = new QVDb3dSolid;
    QVDbObjectId id;
    ASSERT_EQ(drawing.db.addAcDbObject(id, solid, drawing.modelSpace), QVDB::eOk);
    auto* modeler = dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(solid));
    {
      qvtest::DxfMemory in(version, qvtest::dxfLines(all), &drawing.controller(version));
      ASSERT_EQ(modeler->QVDbModelerGeometryImpl::dxfInFields(&in.filer()), QVDB::eOk);
    }
    const std::string body(modeler->getAcis().begin(), modeler->getAcis().end());
    EXPECT_FALSE(modeler->isBinary());
    // A SAT body: the version line first, the end marker last.
    ASSERT_FALSE(body.empty());
    EXPECT_TRUE(body[0] >= '1' && body[0] <= '9') << body.substr(0, 40);
    EXPECT_TRUE(body.find("End-of-ACIS-data") != std::string::npos ||
                body.find("End-of-ASM-data") != std::string::npos)
        << body.substr(body.size() > 80 ? body.size() - 80 : 0);

    qvtest::DxfMemory out(version, std::string(), &drawing.controller(version));
    ASSERT_EQ(modeler->QVDbModelerGeometryImpl::dxfOutFields(&out.filer()), QVDB::eOk);
    std::vector<DxfGroup> written = qvtest::dxfGroups(out.text());
    ASSERT_FALSE(written.empty());
    written.erase(written.begin());
    EXPECT_EQ(written.size(), runs[n].size());
    for (size_t i = 0; i < written.size() && i < runs[n].size(); ++i)
      if (!(written[i] == runs[n][i])) {
        ADD_FAILURE() << "group " << i << ": " << written[i] << " instead of " << runs[n][i];
        break;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, SolidDxfDrawings, ::testing::ValuesIn(solidDrawings()), qvtest::DrawingName());

}  // namespace
