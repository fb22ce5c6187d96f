// Tarven's object interface, whole.
#pragma once

#include <tvapi/APIObject.h>
#include <tvapi/Attributes.h>
#include <tvapi/Documents.h>
#include <tvapi/Enums.h>
#include <tvapi/IApplicationEvents.h>
#include <tvapi/IBoundariesObject.h>
#include <tvapi/IDocumentFrameEvents.h>
#include <tvapi/IGabaritObject.h>
#include <tvapi/ILibExpACADSettings.h>
#include <tvapi/ILibImpACADSettings.h>
#include <tvapi/IPressedKeys.h>
#include <tvapi/ITarvenDocumentEvents.h>
#include <tvapi/IUserMetadataManager.h>
#include <tvapi/InterfaceIds.h>
#include <tvapi/Library.h>
#include <tvapi/Objects.h>
#include <tvapi/Objects2D.h>
#include <tvapi/Styles.h>
#include <tvapi/Tables.h>
#include <tvapi/Texts.h>
#include <tvapi/TransferService.h>
#include <tvapi/UserData.h>
#include <tvapi/Views.h>
