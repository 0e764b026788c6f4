// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The store writer: builds message files (*.plx) for tests, fixtures and the
// demo store. The program itself never writes message files; this library
// and its command do.
//
// A Message describes one file field by field (Message.h); EncodeMessage
// turns it into bytes and WriteMessageFile puts them on disk. Texts are given
// in UTF-8 and written as Windows-1252 (Text.h), or as raw bytes with
// Text::Raw. Defaults make the common case short:
//
//     using namespace storewriter;
//     Message m = MakeMessage("Hi", {"Ann Baker", "70000,101"},
//                             {"Margaret Ellison", "71234,567"},
//                             Stamp::At(1995, 8, 15, 14, 30),
//                             BodyTextFromUtf8({"Hello", "", "Ann"}));
//     WriteMessageFile(dir / "basket.in" / "0000A001.plx", m);
//
// Absent optional groups (m.groups, OptionalGroups.h) shorten the blocks,
// and their length words count only what is there. Deliberately damaged
// files, each an explicit option:
//   - m.damage.cutAt = N               keep only the first N bytes
//   - m.parts[0].declaredLength = ...  a content length the file lacks
//   - m.subject = Text("Hi").WithDeclaredLength(200)
//                                      a counted text running past its block
//   - m.damage.headerLength = LengthLie::By(+5) / LengthLie::Exactly(3)
//                                      (also leadingLength, detailsLength)
//
// Whole stores come from a readable description (format: README.md in this
// folder): ParseStoreDescription / ReadStoreDescription (StoreDescription.h)
// and WriteStore (WriteStore.h). A fault in a description throws
// DescriptionError, which names its line.
//
// Every failure throws StoreWriterError with a text that says what and where.
//
// The interface only grows: existing names and their meaning stay.

#include "Address.h"
#include "BodyText.h"
#include "Damage.h"
#include "DescriptionError.h"
#include "ExampleMessage.h"
#include "Message.h"
#include "MessageEncoder.h"
#include "MessageFileWriter.h"
#include "OptionalGroups.h"
#include "PageCache.h"
#include "Part.h"
#include "Stamp.h"
#include "StoreDescription.h"
#include "StoreWriterError.h"
#include "Text.h"
#include "Utf8ToWin1252.h"
#include "WriteStore.h"
