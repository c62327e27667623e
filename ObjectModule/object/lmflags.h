#pragma once

// Every flag word of the document model in one place, so that the values
// that several classes and callers share cannot drift apart.

// Clone flags of LMObject::assign and LMObject::clone.
constexpr unsigned int kCloneKeepID = 0x1; // keep the source's ID (never for a page)
constexpr unsigned int kCloneChildren = 0x2; // replace the children by clones of the source's
constexpr unsigned int kCloneTransform = 0x4; // copy the transform (and a shape's geometries)
constexpr unsigned int kCloneIDMap = 0x10; // copy a page's ID map
constexpr unsigned int kCloneToNewPage = 0x20; // clone into LMPage::s_clonePage, binding IDs

// Build flags of the readers. The low 16 bits hold the writer's version as
// major * 256 + minor.
constexpr unsigned int kBuildVersionMask = 0xFFFF;
constexpr unsigned int kBuildFromFragment = 0x40000; // a text or SVG fragment: fresh IDs
constexpr unsigned int kBuildFromClipboard = 0x80000; // the clipboard: fresh IDs
constexpr unsigned int ClipboardPasteFlag = kBuildFromClipboard;

// Save flags of the writers.
constexpr unsigned int kSaveSingleItem = 0x10000; // one item saved alone as text
constexpr unsigned int kSaveForClipboard = 0x20000; // a selection saved for the clipboard
constexpr unsigned int ClipboardCopyFlag = kSaveForClipboard;

// Operation flags (LMOpeObject::m_opeFlags): transient marks of operations in
// progress, except kOpeHidden, which is stored with the object.
constexpr unsigned int kOpeMoving = 0x10; // in a branch the select tool is moving
constexpr unsigned int kOpeFormatPreview = 0x20; // a format preview is shown
constexpr unsigned int kOpeHandDrawnPreview = 0x80; // a hand-drawn fill preview is shown
constexpr unsigned int kOpeTextPreview = 0x40; // a one-field text format preview is shown
constexpr unsigned int kOpeHidden = 0x100; // hidden ("Display" 0)
constexpr unsigned int kOpeCopying = 0x200; // in the set being copied to the clipboard
constexpr unsigned int kOpeBranchMark = 0x1000; // marked by one branch collection
constexpr unsigned int kOpeAnimInserted = 0x10000; // inserted during the layout animation
constexpr unsigned int kOpeMatrixFilled = 0x80000; // a filled matrix cell
constexpr unsigned int kOpeMatrixCell = 0x2000000; // a matrix cell made by the matrix layout

// Draw flags handed down every draw of the page, its items and the formats.
constexpr unsigned int kDrawHandDrawnPlain = 0x1;
constexpr unsigned int kDrawNoShadow = 0x2;
constexpr unsigned int kDrawNothing = 0x4;
constexpr unsigned int kDrawNoPageBackground = 0x8;
constexpr unsigned int kDrawWithoutViewZoom = 0x10;
constexpr unsigned int kDrawExportZoom = 0x20;
constexpr unsigned int kDrawScaleOne = 0x40;
constexpr unsigned int kDrawShadowBeforeFill = 0x80;
constexpr unsigned int kDrawShadowAfterFill = 0x100;
constexpr unsigned int kDrawPrivatePictures = 0x400;
constexpr unsigned int kDrawWholeBranch = 0x1000;
constexpr unsigned int kDrawButtonsAndTips = 0x2000;
constexpr unsigned int kDrawSlide = 0x4000;
constexpr unsigned int kDrawLastPictureOnly = 0x8000;
constexpr unsigned int kDrawTransparent = 0x10000;
constexpr unsigned int kDrawHandDrawnExport = 0x40000;
constexpr unsigned int kDrawNoAntialias = 0x100000;
constexpr unsigned int kDrawHandDrawnPlain2 = 0x200000;
constexpr unsigned int kDrawHandDrawnHalfOpacity = 0x400000;
constexpr unsigned int kDrawOnScreen = 0x80000; // painting the canvas, not an export

// Groups of values of an undo record (UndoItemData::mask), as the item
// classes read them.
constexpr unsigned int kUndoType = 0x1; // item: type code; shape: tree links
constexpr unsigned int kUndoGeometry = 0x2; // item: area mask, angle, size, pin, outline
constexpr unsigned int kUndoShapeLook = 0x4; // shape: hidden flag, style, geometries
constexpr unsigned int kUndoStyleMask = 0x8; // shape: style mask
constexpr unsigned int kUndoFill = 0x80; // shape format: fill
constexpr unsigned int kUndoLineFill = 0x100; // shape format: line paint
constexpr unsigned int kUndoLine = 0x200; // shape format: other line values
constexpr unsigned int kUndoShadow = 0x400; // shape format: shadow
constexpr unsigned int kUndoHandDrawn = 0x400000; // shape format: hand-drawn style
constexpr unsigned int kUndoFormatMask = 0x400780; // any of them carries the quick mask
constexpr unsigned int kUndoLock = 0x2000000; // item: lock flag

// Handle codes of LMItem::scaleOffset.
constexpr unsigned int kHandleTopLeft = 10;
constexpr unsigned int kHandleTop = 11;
constexpr unsigned int kHandleTopRight = 12;
constexpr unsigned int kHandleRight = 13;
constexpr unsigned int kHandleBottomRight = 14;
constexpr unsigned int kHandleBottom = 15;
constexpr unsigned int kHandleBottomLeft = 16;
constexpr unsigned int kHandleLeft = 17;

// Type codes: the numbers of the element names in the name table.
constexpr unsigned int kTypePage = 22;
constexpr unsigned int kTypeShape = 23;
constexpr unsigned int kTypeClipArt = 24;
constexpr unsigned int kTypeImage = 25;
constexpr unsigned int kTypeMark = 26;
constexpr unsigned int kTypeMainIdea = 27;
constexpr unsigned int kTypeMainTopic = 28;
constexpr unsigned int kTypeSubTopic = 29;
constexpr unsigned int kTypeFloating = 30;
constexpr unsigned int kTypeSummaryTopic = 31;
constexpr unsigned int kTypeCallout = 32;
constexpr unsigned int kTypeBoundary = 33;
constexpr unsigned int kTypeSummary = 34;
constexpr unsigned int kTypeConnector = 35;
constexpr unsigned int kTypeTSConnector = 36;
constexpr unsigned int kTypeRelatConnector = 37;
constexpr unsigned int kTypeTextBlock = 38;
constexpr unsigned int kTypeMulti = 39;
constexpr unsigned int kTypeHandDrawStroke = 41;
constexpr unsigned int kTypeGifItem = 42;
constexpr unsigned int kTypeTextBox = 43;

// Page objects carry IDs of this value and above; the objects of a page
// count from kFirstObjectID below it.
constexpr unsigned int kPageIDOffset = 300000000;
constexpr unsigned int kFirstObjectID = 100;

// The size an item gets when none was read.
constexpr double kDefaultItemWidth = 200.0;
constexpr double kDefaultItemHeight = 120.0;
