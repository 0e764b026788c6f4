// SPDX-License-Identifier: GPL-3.0-or-later
// quorvine-storewriter DESCRIPTION OUTPUT-DIR: writes every message file of
// a store description under OUTPUT-DIR.

#include "StoreDescription.h"
#include "StoreWriterError.h"
#include "WriteStore.h"

#include <cstdio>
#include <exception>

// Works in two stages: the whole description is read into a list first, and only then is the list
// handed to WriteStore, so a description that fails to read never gets that far. The exit status
// is 2 for a wrong number of arguments, 1 when either stage fails and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvine-storewriter DESCRIPTION OUTPUT-DIR\n"
                             "Writes the message files a store description lists under "
                             "OUTPUT-DIR.\n");
        return 2;
    }
    const char* description = argv[1];
    const char* outputDir = argv[2];
    std::vector<storewriter::StoreFile> files;
    try {
        files = storewriter::ReadStoreDescription(description);
    } catch (const storewriter::StoreWriterError& e) {
        std::fprintf(stderr, "quorvine-storewriter: %s: %s\n", description, e.what());
        return 1;
    }
    // Catches more than StoreWriterError, so that a standard library exception also ends in a
    // message and status 1.
    try {
        storewriter::WriteStore(files, outputDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvine-storewriter: %s\n", e.what());
        return 1;
    }
    std::printf("quorvine-storewriter: wrote %zu message files under %s\n", files.size(),
                outputDir);
    return 0;
}
