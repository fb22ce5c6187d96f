// Our own U3D writer: the scene graph's palettes as ECMA-363 blocks. Node
// and model resource declarations go into modifier chains; mesh data
// follows the declarations in continuation blocks. Field values are written
// plainly (little-endian), without the standard's arithmetic coding.
#include <u3d/IFXAnimationModifier.h>
#include <u3d/IFXAuthorGeomCompiler.h>
#include <u3d/IFXMaterialResource.h>
#include <u3d/IFXMixerConstruct.h>
#include <u3d/IFXModel.h>
#include <u3d/IFXShaderLitTexture.h>
#include <u3d/IFXShadingModifier.h>
#include <u3d/IFXView.h>
#include <u3d/IFXViewResource.h>
#include <u3d/IFXWriteManager.h>
#include <u3d/U3DBlocks.h>

#include <cstring>

namespace {

using u3d::BlockType;

// Collects bytes in memory so that a block's size is known before its header is made. Numbers are
// copied in the host's byte order, which gives the file's little-endian form on a little-endian
// host; FieldReader makes the same assumption.
class Data {
 public:
  void U8(uint8_t v) { m_bytes.push_back(v); }
  void U16(uint16_t v) { raw(&v, 2); }
  void U32(uint32_t v) { raw(&v, 4); }
  void U64(uint64_t v) { raw(&v, 8); }
  void F32(float v) { raw(&v, 4); }
  void F64(double v) { raw(&v, 8); }
  void Vector(const IFXVector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void String(const IFXString& s) {
    const std::string utf8 = toUtf8(s);
    // The length counts UTF-8 bytes, not characters: the single character 0xE9 gives the length 2,
    // then 0xC3 0xA9. The cut in toUtf8 keeps the size within 16 bits.
    U16(uint16_t(utf8.size()));
    raw(utf8.data(), utf8.size());
  }
  // Aligns to the start of this buffer, not of the file. The two agree because block headers are
  // 12 bytes and finished blocks are multiples of four. A size of 10 gets two zero bytes.
  void Pad() {
    while (m_bytes.size() % 4)
      m_bytes.push_back(0);
  }
  void Append(const std::vector<uint8_t>& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  std::size_t Size() const { return m_bytes.size(); }

 private:
  void raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    m_bytes.insert(m_bytes.end(), b, b + n);
  }
  static std::string toUtf8(const IFXString& s) {
    std::string out;
    for (wchar_t w : s) {
      const char32_t c = char32_t(w);
      if (c < 0x80)
        out += char(c);
      else if (c < 0x800)
        out += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
      else if (c < 0x10000)
        out += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
      else
        out += {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
                char(0x80 | (c & 0x3F))};
    }
    // A name is at most 65535 bytes long.
    if (out.size() > 0xFFFF)
      out.resize(0xFFFF);
    return out;
  }
  std::vector<uint8_t> m_bytes;
};

// A whole block: type, sizes, data and (empty) metadata, padded.
std::vector<uint8_t> block(BlockType type, const Data& data) {
  Data out;
  out.U32(type);
  // The size before padding, which readers round up themselves: 5 bytes of data are recorded as 5
  // and make a block of 12 + 8 = 20 bytes.
  out.U32(uint32_t(data.Size()));
  out.U32(0);
  out.Append(data.Bytes());
  out.Pad();
  return out.Bytes();
}

// Wraps finished blocks in a modifier chain. They are padded already, so they can be joined end to
// end. Write passes chain type 0 for nodes and 1 for model resources.
std::vector<uint8_t> chain(const IFXString& name, uint32_t chainType, const std::vector<std::vector<uint8_t>>& blocks) {
  Data d;
  d.String(name);
  d.U32(chainType);
  d.U32(0);  // no bounds
  // readRange skips to a multiple of four at this same point before it reads the count, so the two
  // must change together.
  d.Pad();
  d.U32(uint32_t(blocks.size()));
  for (const auto& b : blocks)
    d.Append(b);
  return block(u3d::kModifierChain, d);
}

// GetName leaves the string alone on a bad id, so an id outside the palette gives an empty name
// rather than an error.
IFXString nameIn(IFXPalette& palette, U32 id) {
  IFXString name;
  palette.GetName(id, &name);
  return name;
}

// The name of the object in the palette, empty when it is not there.
IFXString nameOf(IFXPalette& palette, const IFXUnknown* object) {
  // Compares addresses and stops at the first match, so an object stored under two names is
  // written under the earlier one.
  for (U32 i = 0; i < palette.Size(); ++i)
    if (palette.Peek(i) == object)
      return nameIn(palette, i);
  return IFXString();
}

// Writes the number of parents, then for each its name and 16 floats, 64 bytes, in the matrix's
// own column-major order. Parents are referred to by name, so they must be in the node palette.
void parents(Data& d, IFXPalette& nodes, const IFXNode& node) {
  d.U32(uint32_t(node.Parents().size()));
  for (const IFXNode* parent : node.Parents()) {
    d.String(nameOf(nodes, parent));
    for (F32 v : node.GetMatrix(0).m)
      d.F32(v);
  }
}

// Picks the block by the modifier's real class. The name is that of the node that owns the chain.
// Another kind of modifier, or a null one, gives an empty vector, which Write leaves out.
std::vector<uint8_t> modifierBlock(IFXSceneGraph& graph, const IFXString& nodeName, IFXModifier* modifier,
                                   uint32_t index) {
  Data d;
  d.String(nodeName);
  d.U32(index);
  if (auto* shading = dynamic_cast<IFXShadingModifier*>(modifier)) {
    IFXPalette& shaders = graph.Palette(IFXSceneGraph::SHADER);
    d.U32(1);  // meshes
    d.U32(uint32_t(shading->Lists().size()));
    for (const IFXShaderList* list : shading->Lists()) {
      // An element without a list still writes a count of 0, because the lists are matched to
      // elements by position alone.
      d.U32(list ? uint32_t(list->Shaders().size()) : 0);
      if (list)
        for (U32 shader : list->Shaders())
          d.String(nameIn(shaders, shader));
    }
    return block(u3d::kShadingModifier, d);
  }
  if (auto* animation = dynamic_cast<IFXAnimationModifier*>(modifier)) {
    IFXPalette& mixers = graph.Palette(IFXSceneGraph::MIXER);
    IFXPalette& motions = graph.Palette(IFXSceneGraph::MOTION);
    d.U32(animation->GetAutoBlend() ? 4 : 0);
    d.F32(animation->GetTimeScale());
    d.U32(uint32_t(animation->Queued().size()));
    for (const IFXString& mixerName : animation->Queued()) {
      // The file refers to motions and has no block for mixers, so the queued name is followed
      // from the mixer to its motion resource and on to that motion's name. If no mixer matches,
      // the name stays empty.
      IFXString motionName;
      for (U32 i = 0; i < mixers.Size(); ++i)
        if (nameIn(mixers, i) == mixerName)
          if (auto* mixer = dynamic_cast<IFXMixerConstruct*>(mixers.Peek(i)))
            motionName = nameOf(motions, mixer->GetMotionResource());
      d.String(motionName);
      d.U32(0);
      d.F32(0);
      d.F32(1);
    }
    d.F32(0);
    return block(u3d::kAnimationModifier, d);
  }
  return {};
}

}  // namespace

// Builds the blocks in memory, since the header comes first and states the sizes of all that
// follows, then sends them to the buffer. The manager must be initialized, the buffer open and the
// graph marked. The options have no effect on the output. The buffer stays open, so the caller
// still has to Close it to learn whether the last bytes were written.
IFXRESULT IFXWriteManager::Write(IFXStdio* buffer, IFXExportOptions) {
  if (!buffer || !m_core)
    return IFX_E_INVALID_POINTER;
  if (!buffer->IsOpen())
    return IFX_E_NOT_INITIALIZED;
  IFXSceneGraph* graph = nullptr;
  IFXRESULT r = m_core->GetSceneGraph(IID_IFXSceneGraph, reinterpret_cast<void**>(&graph));
  if (IFXFAILURE(r))
    return r;
  IFXSceneGraph& g = *graph;
  // The reference can be given back at once because m_core holds its own, and m_core lives as long
  // as this manager holds it.
  graph->Release();
  if (!g.IsMarked())
    return IFX_E_NOT_INITIALIZED;

  // Kept apart because the header gives the size of the declarations on its own, and the
  // continuations must follow the last of them.
  std::vector<std::vector<uint8_t>> declarations, continuations;
  IFXPalette& nodes = g.Palette(IFXSceneGraph::NODE);
  IFXPalette& generators = g.Palette(IFXSceneGraph::GENERATOR);
  // Nodes: entry 0 is the world, which the file does not hold.
  for (U32 i = 1; i < nodes.Size(); ++i) {
    // A name reserved without an object gives null here and is skipped.
    auto* node = dynamic_cast<IFXNode*>(nodes.Peek(i));
    if (!node)
      continue;
    const IFXString name = nameIn(nodes, i);
    Data d;
    d.String(name);
    parents(d, nodes, *node);
    std::vector<std::vector<uint8_t>> blocks;
    if (auto* view = dynamic_cast<IFXView*>(node)) {
      d.String(nameIn(g.Palette(IFXSceneGraph::VIEW), view->GetViewResourceID()));
      d.U32(view->GetAttributes());
      d.F32(1.0f);       // near clipping
      d.F32(1.0e6f);     // far clipping
      d.F32(view->GetProjection());
      d.F32(view->GetViewport().m_Width);
      d.F32(view->GetViewport().m_Height);
      d.F32(view->GetViewport().m_X);
      d.F32(view->GetViewport().m_Y);
      d.U32(0);  // backdrops
      d.U32(0);  // overlays
      blocks.push_back(block(u3d::kViewNode, d));
    } else if (auto* model = dynamic_cast<IFXModel*>(node)) {
      const U32 resource = model->GetResourceIndex();
      // A model without a resource gets an empty name; otherwise the link to the mesh is the
      // resource's name, which its declaration and continuation repeat.
      d.String(resource == IFXModel::kNoResource ? IFXString() : nameIn(generators, resource));
      d.U32(3);  // front and back visible
      blocks.push_back(block(u3d::kModelNode, d));
    } else {
      blocks.push_back(block(u3d::kGroupNode, d));
    }
    IFXModifierChain& modifiers = node->Chain();
    for (U32 m = 0; m < modifiers.GetModifierCount(); ++m) {
      // Index 0 belongs to the node's own block, so the first modifier gets 1. Leaving out empty
      // results keeps the count in the chain equal to the blocks it holds.
      std::vector<uint8_t> b = modifierBlock(g, name, modifiers.Peek(m), m + 1);
      if (!b.empty())
        blocks.push_back(std::move(b));
    }
    declarations.push_back(chain(name, 0, blocks));
  }
  // Model resources: declaration in a chain of their own, data at the end.
  for (U32 i = 0; i < generators.Size(); ++i) {
    auto* resource = dynamic_cast<IFXAuthorCLODResource*>(generators.Peek(i));
    if (!resource)
      continue;
    const IFXString name = nameIn(generators, i);
    // Compile gives a resource its mesh before handing it out, and has checked its face indexes
    // against the counts used below.
    const IFXAuthorCLODMesh& mesh = resource->Mesh();
    const IFXAuthorMeshDesc& desc = mesh.GetMeshDesc();
    const IFXAuthorGeomCompilerParams& params = resource->Params();
    Data d;
    d.String(name);
    d.U32(0);  // chain index
    d.U32(params.CompressParams.bExcludeNormals ? 1 : 0);
    d.U32(desc.NumFaces);
    d.U32(desc.NumPositions);
    d.U32(desc.NumNormals);
    d.U32(desc.NumDiffuseColors);
    d.U32(desc.NumSpecularColors);
    d.U32(desc.NumTexCoords);
    d.U32(uint32_t(mesh.Materials().size()));
    for (const IFXAuthorMaterial& material : mesh.Materials()) {
      d.U32(0);
      d.U32(material.m_uNumTextureLayers);
      d.U32(material.m_uOriginalMaterialID);
    }
    d.U32(params.CompressParams.uMinimumResolution);
    d.U32(desc.NumPositions);
    d.U32(params.CompressParams.uPositionQuality);
    d.U32(params.CompressParams.uNormalQuality);
    d.U32(params.CompressParams.uTexCoordQuality);
    for (int q = 0; q < 5; ++q)
      d.F32(1.0f);
    d.F32(params.CompressParams.fNormalCreaseParameter);
    d.F32(params.CompressParams.fNormalUpdateParameter);
    d.F32(params.CompressParams.fNormalTolerance);
    d.U32(0);  // bones
    declarations.push_back(chain(name, 1, {block(u3d::kClodMeshDeclaration, d)}));

    // The whole mesh goes into a single continuation block, which is tied to its declaration by
    // name. The counts come first because a reader needs them to tell where positions, normals and
    // faces end.
    Data c;
    c.String(name);
    c.U32(0);
    c.U32(desc.NumFaces);
    c.U32(desc.NumPositions);
    c.U32(desc.NumNormals);
    c.U32(0);
    c.U32(0);
    c.U32(0);
    for (const IFXVector3& p : mesh.Positions())
      c.Vector(p);
    for (const IFXVector3& n : mesh.Normals())
      c.Vector(n);
    // A face takes 28 bytes: its material, then a position index and a normal index for each of
    // its three corners.
    for (U32 f = 0; f < desc.NumFaces; ++f) {
      c.U32(mesh.FaceMaterials()[f]);
      const IFXAuthorFace& p = mesh.PositionFaces()[f];
      const IFXAuthorFace& n = mesh.NormalFaces()[f];
      for (const auto& [pi, ni] : {std::pair{p.a, n.a}, std::pair{p.b, n.b}, std::pair{p.c, n.c}}) {
        c.U32(pi);
        c.U32(ni);
      }
    }
    continuations.push_back(block(u3d::kClodBaseMeshContinuation, c));
  }
  IFXPalette& shaders = g.Palette(IFXSceneGraph::SHADER);
  IFXPalette& materials = g.Palette(IFXSceneGraph::MATERIAL);
  for (U32 i = 0; i < shaders.Size(); ++i)
    if (auto* shader = dynamic_cast<IFXShaderLitTexture*>(shaders.Peek(i))) {
      Data d;
      d.String(nameIn(shaders, i));
      d.U32(1);          // lighting on
      d.F32(0);          // alpha test reference
      d.U32(0x617);      // alpha test: always
      d.U32(0x606);      // colour blend: multiply
      d.U32(1);          // render passes
      d.U32(0);          // texture channels
      d.U32(0);          // alpha texture channels
      // The material ID starts at 0, so a shader whose material was never set refers to the first
      // entry of the material palette.
      d.String(nameIn(materials, shader->GetMaterialID()));
      declarations.push_back(block(u3d::kLitTextureShader, d));
    }
  for (U32 i = 0; i < materials.Size(); ++i)
    if (auto* material = dynamic_cast<IFXMaterialResource*>(materials.Peek(i))) {
      Data d;
      d.String(nameIn(materials, i));
      d.U32(0x3F);
      // Three floats per colour: the fourth component is not written, and the opacity follows once
      // for the whole material.
      for (const IFXVector4* c : {&material->GetAmbient(), &material->GetDiffuse(), &material->GetSpecular(),
                                  &material->GetEmission()}) {
        d.F32(c->r);
        d.F32(c->g);
        d.F32(c->b);
      }
      d.F32(material->GetReflectivity());
      d.F32(material->GetOpacity());
      declarations.push_back(block(u3d::kMaterialResource, d));
    }
  IFXPalette& motions = g.Palette(IFXSceneGraph::MOTION);
  for (U32 i = 0; i < motions.Size(); ++i)
    if (auto* motion = dynamic_cast<IFXMotionResource*>(motions.Peek(i))) {
      Data d;
      d.String(nameIn(motions, i));
      d.U32(uint32_t(motion->Tracks().size()));
      d.F32(1);
      d.F32(1);
      for (const IFXMotionResource::Track& track : motion->Tracks()) {
        d.String(track.name);
        d.U32(uint32_t(track.frames.size()));
        // A key frame is 11 floats, 44 bytes: time, location, rotation with w first, and scale. A
        // different order of the rotation would still read without error but turn the object
        // wrongly.
        for (const IFXKeyFrame& k : track.frames) {
          d.F32(k.time);
          d.Vector(k.location);
          d.F32(k.rotation.w);
          d.F32(k.rotation.x);
          d.F32(k.rotation.y);
          d.F32(k.rotation.z);
          d.Vector(k.scale);
        }
      }
      declarations.push_back(block(u3d::kMotionResource, d));
    }
  IFXPalette& views = g.Palette(IFXSceneGraph::VIEW);
  for (U32 i = 0; i < views.Size(); ++i)
    if (auto* view = dynamic_cast<IFXViewResource*>(views.Peek(i))) {
      Data d;
      d.String(nameIn(views, i));
      d.U32(1);
      // The root is stored by name. A resource whose root was never set has index 0 and so names
      // the world node.
      d.String(nameIn(nodes, view->GetRootNode()));
      d.U32(0);
      d.U32(0);
      for (int k = 0; k < 4; ++k)
        d.F32(0);
      d.F32(0);
      d.F32(1000);
      declarations.push_back(block(u3d::kViewResource, d));
    }

  // The blocks are padded by now, so these sums are the exact byte counts that reach the file.
  std::size_t declarationBytes = 0, continuationBytes = 0;
  for (const auto& b : declarations)
    declarationBytes += b.size();
  for (const auto& b : continuations)
    continuationBytes += b.size();
  // This profile bit adds the 8-byte units field. The same flag has to drive both the size
  // computed below and the field itself, or the header would state a wrong file size.
  const bool units = (m_core->Profile() & 0x8) != 0;
  Data header;
  header.U16(0);  // major version
  header.U16(0);  // minor version
  header.U32(m_core->Profile());
  // The block header takes 12 bytes and the fixed fields 2 + 2 + 4 + 4 + 8 + 4 = 24, so the header
  // block is 36 bytes, or 44 with units. Both are multiples of four, so no padding is added.
  const std::size_t headerBytes = 12 + 24 + (units ? 8 : 0);
  // Both sizes include the header block. With 36 bytes of header, 100 of declarations and 40 of
  // continuations, the fields say 136 and 176; ReadBlocks rejects a file whose length differs from
  // the second.
  header.U32(uint32_t(headerBytes + declarationBytes));
  header.U64(uint64_t(headerBytes + declarationBytes + continuationBytes));
  header.U32(106);  // UTF-8
  if (units)
    header.F64(m_core->Units());
  const std::vector<uint8_t> head = block(u3d::kFileHeader, header);
  r = buffer->Write(head.data(), head.size());
  // Declarations go before continuations, as the sizes in the header promise. After the first
  // failed write nothing more is sent and r keeps that error, so a failure can leave a partly
  // written file behind.
  for (const auto* list : {&declarations, &continuations})
    for (const auto& b : *list)
      if (IFXSUCCESS(r))
        r = buffer->Write(b.data(), b.size());
  return r;
}
