// Interface ids of Tarven's object interface.
#pragma once

#include <cstring>

namespace tvapi {

// An interface id: the 36 characters of a GUID's text and a terminating zero,
// passed by value. Ids compare exactly, letter case included.
struct IAPIObjectIID {
  char id[37];

  const char* c_str() const { return id; }
  bool operator==(const IAPIObjectIID& other) const { return std::memcmp(id, other.id, 36) == 0; }
  bool operator!=(const IAPIObjectIID& other) const { return !(*this == other); }
};

// Ids that plug-ins ask by; their letter case is part of them.
inline constexpr IAPIObjectIID IID_IAPIObject{"11473080-d3ff-4d2c-82fa-f746284274b4"};
inline constexpr IAPIObjectIID IID_IAPIPdfExportParam{"1d1b64d6-3969-4d86-b0dd-3910aefaa303"};
inline constexpr IAPIObjectIID IID_IAngleDimension{"341d715c-99bd-4c95-ac9b-e3844286f8fb"};
inline constexpr IAPIObjectIID IID_IArc{"c496ed3f-249b-4c0f-8564-6a4a91f49e0a"};
inline constexpr IAPIObjectIID IID_IBaseLeader{"8d843ded-256c-4569-bd31-ce0694abe9c6"};
inline constexpr IAPIObjectIID IID_IBoundariesObject{"7274920a-4c87-4043-859a-391957471141"};
inline constexpr IAPIObjectIID IID_IBranchs{"ce24e53b-7b35-4aa2-8bf5-370c9bcdbcb4"};
inline constexpr IAPIObjectIID IID_ICellFormat{"d1bb32a7-e04f-4cef-868e-f70862d13da5"};
inline constexpr IAPIObjectIID IID_IColouring{"1cf47a68-b857-44bc-8272-f48595352115"};
inline constexpr IAPIObjectIID IID_ICopyObjectParam{"b3efc076-aca6-465a-9262-58979640cf43"};
inline constexpr IAPIObjectIID IID_ICurveStyle{"6621d92a-1020-4944-ba9d-b4f9aa660f8c"};
inline constexpr IAPIObjectIID IID_IDiametralDimension{"38a65e50-4083-4e79-89a2-6407a6e77f01"};
inline constexpr IAPIObjectIID IID_IDimensionParams{"fa00be82-eb84-4029-abc5-0864c4a2206c"};
inline constexpr IAPIObjectIID IID_IDimensionText{"b3f9a86d-0663-41f2-863b-fdf7280441d6"};
inline constexpr IAPIObjectIID IID_IDrawingContainer{"cc09def8-51b8-4382-9c47-72e36cc35928"};
inline constexpr IAPIObjectIID IID_IDrawingDocument{"2746c093-a994-4e40-b4f8-d7b3d116a271"};
inline constexpr IAPIObjectIID IID_IDrawingGroup{"d2f854dc-ffe8-49ef-a3a6-6ee08ad683b1"};
inline constexpr IAPIObjectIID IID_IDrawingObject{"1d719243-642c-46c1-9dd7-a55ba4398ddb"};
inline constexpr IAPIObjectIID IID_IDrawingText{"e510f276-688d-46b3-8b24-d3e0e1fc05a8"};
inline constexpr IAPIObjectIID IID_IFragmentDocument{"6bfc4d8c-e7a1-4838-8faa-4f586fc18aed"};
inline constexpr IAPIObjectIID IID_IHatch{"62793b4f-42d5-434e-8d7f-4cbca110651a"};
inline constexpr IAPIObjectIID IID_IHatchParam{"3b2059f6-5ddd-4afe-854c-e5f9278488b7"};
inline constexpr IAPIObjectIID IID_IHatchStyle{"555f571a-d1f6-417a-8d2c-e993edc057d9"};
inline constexpr IAPIObjectIID IID_IInsertionDefinition{"c3abf85a-33bd-422d-8941-ce20ce29d485"};
inline constexpr IAPIObjectIID IID_IInsertionFragment{"4b503cec-ca4a-4780-a8dd-56363f354706"};
inline constexpr IAPIObjectIID IID_IInsertionObject{"6b2cb401-ac08-4856-a941-f3ef4d58ff8d"};
inline constexpr IAPIObjectIID IID_IInsertionsManager{"3fe58424-02d0-42b2-921c-53185bb69356"};
inline constexpr IAPIObjectIID IID_ILayer{"1959189a-891c-480a-b905-b96c6c5c4a11"};
inline constexpr IAPIObjectIID IID_ILeader{"15dfa4ae-cb19-4dca-9757-3f09bf1f9a64"};
inline constexpr IAPIObjectIID IID_ILibExpACADSettings{"4B2C863C-93F9-4EBA-B6CA-22DA42059AD8"};
inline constexpr IAPIObjectIID IID_ILibImpACADSettings{"6EAE25F5-E7EA-445B-B795-86F13A83FCBF"};
inline constexpr IAPIObjectIID IID_ILibraryConverter{"CC8810AC-5978-4AE5-A608-EE2FA23E2372"};
inline constexpr IAPIObjectIID IID_ILibraryObject{"CE6514F3-9FD1-4770-B70B-F393AEA3C63E"};
inline constexpr IAPIObjectIID IID_ILineDimension{"5838891c-6fb9-453c-bd75-9aad712db7bd"};
inline constexpr IAPIObjectIID IID_ILineSegment{"b1efd3f3-c62b-4192-a5ab-c32e93b31ecf"};
inline constexpr IAPIObjectIID IID_IMacroObject{"d7743c4d-60a7-4caf-acbd-223ded68418c"};
inline constexpr IAPIObjectIID IID_IPoint{"4169f889-a152-4191-94a8-b488e2c7d886"};
inline constexpr IAPIObjectIID IID_IRadialDimension{"150f86e3-15df-4ab1-b7e9-c7546ce97f5e"};
inline constexpr IAPIObjectIID IID_IRaster{"169a11b7-0687-4ee2-97b1-12512d5609fb"};
inline constexpr IAPIObjectIID IID_ISheetPartsList{"7403a783-d070-4667-86ff-91cfc3f56677"};
inline constexpr IAPIObjectIID IID_IPartsListDocument{"6bd75fda-24f2-4d58-a8e9-2d1ab15573e5"};
inline constexpr IAPIObjectIID IID_IStylesManager{"bd4074bd-025b-4026-adaf-1d120b8e4f8d"};
inline constexpr IAPIObjectIID IID_ISymbols2DContainer{"8bcb87ce-5552-4c2b-b680-29dbfc22f5fd"};
inline constexpr IAPIObjectIID IID_ISystemObject{"f469c16d-a5ed-4b5f-8fee-800c4b34a793"};
inline constexpr IAPIObjectIID IID_ITable{"637ff82c-9dce-41e5-90c6-da0498a44d35"};
inline constexpr IAPIObjectIID IID_ITarvenAPIObject{"c79b844e-c3c4-4437-86b8-32bb4a0aa819"};
inline constexpr IAPIObjectIID IID_ITarvenDocument{"10383170-7577-4552-997a-8a2524677c16"};
inline constexpr IAPIObjectIID IID_ITarvenDocument2D{"ccec40f6-ef13-42a7-80c8-a91fd7b07228"};
inline constexpr IAPIObjectIID IID_IText{"ae59e340-17fc-493a-9017-b9ac7a66848a"};
inline constexpr IAPIObjectIID IID_ITextFont{"f9698178-0380-46c1-8e31-f315b0a2c5ba"};
inline constexpr IAPIObjectIID IID_ITextItem{"98b3b63f-3a04-4a3c-ad50-d5389d35bac3"};
inline constexpr IAPIObjectIID IID_ITextLine{"6aa03086-df1a-47fe-9ce9-d7d45f063a9c"};
inline constexpr IAPIObjectIID IID_ITextStyle{"7e0737e8-aa80-421a-92d9-0a6c4a91c725"};
inline constexpr IAPIObjectIID IID_ITolerance{"3ec6a4b6-94ae-4729-8a30-c7f15bddfd72"};
inline constexpr IAPIObjectIID IID_IToleranceParam{"10d97c06-2cad-47dc-9689-1476160ad889"};
inline constexpr IAPIObjectIID IID_IUserDataStorages{"4069cff9-8aee-4760-ac50-73d8c563b954"};

// Ids of interfaces that no plug-in asks for by id: their values are this
// host's own.
inline constexpr IAPIObjectIID IID_IApplication{"d2603d99-cfc6-4450-bd62-07ddf53e7045"};
inline constexpr IAPIObjectIID IID_IArcs{"087e192e-d431-4e0d-8a55-663ca0d1fed1"};
inline constexpr IAPIObjectIID IID_ICircle{"47ef9f45-964b-4265-8d6e-9f3cefbd0fc7"};
inline constexpr IAPIObjectIID IID_ICircles{"70b4a08d-3487-414c-b410-a165e2e9d913"};
inline constexpr IAPIObjectIID IID_ILine{"a4b09cc7-31f2-4a5e-a435-cfa10cca90a1"};
inline constexpr IAPIObjectIID IID_ILines{"54f3affc-2870-458f-8ce0-d91b8196f8f3"};
inline constexpr IAPIObjectIID IID_IEllipse{"c17a3daa-308e-438b-95db-b791d3b90134"};
inline constexpr IAPIObjectIID IID_IEllipses{"56fc7d2c-d47f-4cea-98cb-48ed031f56a1"};
inline constexpr IAPIObjectIID IID_IEllipseArc{"51117234-3658-4589-80ac-2f223629df85"};
inline constexpr IAPIObjectIID IID_IEllipseArcs{"9c9c8051-2569-4e34-9967-b376d42840b9"};
inline constexpr IAPIObjectIID IID_ICurve2D{"928d4fdf-2746-4802-8d18-7a61fceef952"};
inline constexpr IAPIObjectIID IID_INurbsCurve{"3c71abe3-d45e-4086-97f7-bc2c1ac8e63a"};
inline constexpr IAPIObjectIID IID_INurbsCurves{"10d64d4c-c5ea-4e34-bb4e-140537b8c8c1"};
inline constexpr IAPIObjectIID IID_IDocumentFrame{"5b7e2a0c-3d41-4f8e-9a6b-1c2d3e4f5a60"};
inline constexpr IAPIObjectIID IID_ITarvenError{"8e1f0a7b-6c5d-4e3f-a2b1-0c9d8e7f6a51"};
inline constexpr IAPIObjectIID IID_IDrawingGroups{"69d49c80-7e21-4506-a5a4-bc4db944d42a"};
inline constexpr IAPIObjectIID IID_IColourings{"5188627f-580d-42b8-b79a-0ec675b808e5"};
inline constexpr IAPIObjectIID IID_IDrawingTexts{"06970792-0391-4d87-9acd-92db7cba23af"};
inline constexpr IAPIObjectIID IID_IRasters{"2c0f6450-e6e5-4d0a-bb96-49a7fcb6c3a2"};
inline constexpr IAPIObjectIID IID_IHatches{"d5485d07-527b-4f56-a9e7-f17252a38632"};
inline constexpr IAPIObjectIID IID_ILineDimensions{"c83183fa-1123-4f6c-8f29-cb678984e2d3"};
inline constexpr IAPIObjectIID IID_IDiametralDimensions{"829ff863-bee2-484a-b59b-7f79ae85f587"};
inline constexpr IAPIObjectIID IID_IRadialDimensions{"eb7de0a0-9cd6-43aa-a120-f28cffe082aa"};
inline constexpr IAPIObjectIID IID_ITolerances{"32bece27-46e2-49a9-9736-949ceb860e94"};
inline constexpr IAPIObjectIID IID_IAxisLine{"4065e80f-88dd-41f0-8ec6-f9c301fce5fc"};
inline constexpr IAPIObjectIID IID_IAxisLines{"7426c9f4-24c1-46fc-a422-de07f094d5d7"};
inline constexpr IAPIObjectIID IID_IMacroObjects{"61e5d075-14e0-4c0f-9200-16f9ea713e5b"};
inline constexpr IAPIObjectIID IID_IAngleDimensions{"654bd7f1-75f8-4d59-a609-bb7ae3e66a28"};
inline constexpr IAPIObjectIID IID_ILeaders{"b63e55bc-beb4-49fa-9000-655afcf8f4d2"};
inline constexpr IAPIObjectIID IID_IInsertionObjects{"3d92c8a5-72b1-4419-a718-ee312721daba"};
inline constexpr IAPIObjectIID IID_IStamp{"29dfaec4-df43-4fbd-a5f5-37a9a237d5b8"};
inline constexpr IAPIObjectIID IID_ITechnicalDemand{"d08a33bb-5226-4150-a52f-60e44353f8bd"};
inline constexpr IAPIObjectIID IID_ISpecRough{"62b28e2f-b175-4eae-a0ac-1b99e6bf4308"};
inline constexpr IAPIObjectIID IID_ILayoutSheet{"c161e845-140c-4f56-a3fa-540f0d73b89c"};
inline constexpr IAPIObjectIID IID_ILayoutSheets{"0ee8e26c-b4f3-4109-b8d1-3a8901ad219f"};
inline constexpr IAPIObjectIID IID_IPartsListDescription{"2c58b4e8-d2ba-4197-b684-12967d1c23f6"};
inline constexpr IAPIObjectIID IID_IPartsListDescriptions{"7eb23ffc-f57d-415e-8728-5bb3d610c5be"};
inline constexpr IAPIObjectIID IID_IDocuments{"1c1815bc-de84-428f-b9ac-4649180e1dfd"};
inline constexpr IAPIObjectIID IID_ILayers{"4a2f95d3-d787-419f-a7c7-f52984b934b0"};
inline constexpr IAPIObjectIID IID_ILineSegments{"e00889a3-a08a-46fa-804e-91b42380324f"};
inline constexpr IAPIObjectIID IID_IPoints{"226cb260-ffda-49d2-8f3d-387ad21fc08b"};
inline constexpr IAPIObjectIID IID_IStyles{"6aab6a1e-8ca6-4265-9e46-efb3305e3551"};
inline constexpr IAPIObjectIID IID_ITransferService{"ea3a4ac1-f82a-4cb7-9e03-d3856674795e"};
inline constexpr IAPIObjectIID IID_IView{"6f56e6da-efd7-43b9-8f8a-094c2673bc9a"};
inline constexpr IAPIObjectIID IID_IViews{"4f81075b-615f-4df9-b9f3-f0fbbba49313"};
inline constexpr IAPIObjectIID IID_IViewsAndLayersManager{"01d02b43-8bad-4756-9626-69415ea36f5f"};
}  // namespace tvapi
