// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputTree.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Takes a directory tree as a map that tests can compare, and overwrites its files so that later
// writes show up. Keys are relative to root, so trees under different roots can be equal.
std::map<std::string, std::string> OutputTree(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).string();
        // Tested first because is_directory and is_regular_file follow links and would report the
        // target instead.
        if (entry.is_symlink()) {
            tree[relative] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
        } else if (entry.is_directory()) {
            tree[relative] = "<directory>";
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            tree[relative] = bytes.str();
        } else {
            tree[relative] = "<other>";
        }
    }
    return tree;
}

void RewriteAsOlder(const fs::path& root) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Without the link test, the target would be overwritten, even one outside root.
        if (entry.is_regular_file() && !entry.is_symlink())
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
                << "older " << entry.path().lexically_relative(root).string() << "\n";
    }
}
