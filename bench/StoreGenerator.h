// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreWriter.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// How big a bench store is.
struct CBenchStoreShape {
    int messages = 100000;
    int correspondents = 10000;
    int largestGroup = 5000; // messages from correspondent 0, the largest group
    std::size_t minBody = 512;
    std::size_t maxBody = 20 * 1024;
    std::size_t viewerSmall = 1024 * 1024;      // the viewer's 1 MiB message
    std::size_t viewerLarge = 10 * 1024 * 1024; // the viewer's 10 MiB message

    // The store the figures are taken on.
    [[nodiscard]] static CBenchStoreShape Full();
    // A store of 200 messages that shows the bench runs through.
    [[nodiscard]] static CBenchStoreShape Smoke();
    // The store ten times larger that the million figures are taken on,
    // its texts shorter so that it stays under 5 GB on the disk.
    [[nodiscard]] static CBenchStoreShape Million();
    // A store of the million's proportions, small enough for a smoke run.
    [[nodiscard]] static CBenchStoreShape MillionSmoke();

    // One line naming every value and the generator's version: a store is
    // reused only when this line matches.
    [[nodiscard]] std::string Describe() const;
    // Throws std::invalid_argument when no store can have this shape.
    void Validate() const;
};

// One generated message and where it goes, relative to the store directory.
struct CGeneratedMessage {
    std::string relativePath; // e.g. "FCABINET/cabinet/Work/0A1B2C3D.plx"
    storewriter::Message message;
    bool matchesSearch = false; // its text holds the search word
};

// Produces the messages of a bench store one at a time, always the same
// sequence for the same shape (fixed seed, no library distributions):
// correspondent 0 sends `largestGroup` messages, every other correspondent
// sends at least one, recipients are drawn at random; dates from 1985 to
// 2010; texts of minBody to maxBody bytes, sizes spread evenly on a log
// scale; one text in ten holds the search word. Files go to the archive
// (30 %), the In-Basket (15 %), the Out-Basket (10 %) and eight File Cabinet
// folders (45 %).
class CStoreGenerator {
public:
    // The word that one message text in ten holds, in lower case; the
    // search finds it in any case.
    static constexpr const char* SEARCH_WORD = "marmalade";

    explicit CStoreGenerator(const CBenchStoreShape& shape);

    // The name of correspondent i; correspondent 0 sends the largest group.
    [[nodiscard]] static std::string CorrespondentName(int i);

    // False after the last message.
    [[nodiscard]] bool Next(CGeneratedMessage& out);

    // A message whose text is `bodyBytes` bytes long, for the viewer.
    [[nodiscard]] static storewriter::Message LargeMessage(std::size_t bodyBytes);
    // The same with a text of one line, words without a line break.
    [[nodiscard]] static storewriter::Message OneLineMessage(std::size_t bodyBytes);

private:
    [[nodiscard]] std::uint64_t Draw(std::uint64_t bound); // 0 .. bound - 1
    [[nodiscard]] std::string Directory();

    CBenchStoreShape m_shape;
    std::mt19937_64 m_random;
    std::vector<int> m_senders; // the sender of every message, shuffled
    int m_nNext = 0;
};
