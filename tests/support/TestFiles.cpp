// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestFiles.h"

#include "MessageFile.h"
#include "PosixFileSystem.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Gives tests temporary directories and the bytes of message files to put in them. CBytes appends
// fields in file order, the block helpers build on it, and MessageFileBytes frames the blocks into
// a file. MakeHeader and WriteSparseMessage write such files to disk, the first to parse one at
// once, the second to get a long text that takes little space.
CTempDir::CTempDir() {
    std::string pattern = (fs::temp_directory_path() / "quorvine-store-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory");
    m_path = pattern;
}

CTempDir::~CTempDir() {
    // Errors are dropped because a destructor must not throw. Each entry gets its permissions back
    // before the iterator advances, since advancing is what opens a directory.
    std::error_code ignored;
    // Tests may take permissions away; give them back so that all goes.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_path, ignored);
}

// Makes missing parent directories and replaces a file already there.
std::string CTempDir::Write(const fs::path& relative, std::string_view bytes) const {
    const fs::path path = m_path / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

CBytes& CBytes::Byte(std::uint8_t value) {
    m_data.push_back(static_cast<char>(value));
    return *this;
}

// Low byte first: 0x1234 is stored as 34 12.
CBytes& CBytes::Word(std::uint16_t value) {
    return Byte(static_cast<std::uint8_t>(value)).Byte(static_cast<std::uint8_t>(value >> 8));
}

// Low word first, so 0x00012345 becomes 45 23 01 00.
CBytes& CBytes::Long(std::uint32_t value) {
    return Word(static_cast<std::uint16_t>(value)).Word(static_cast<std::uint16_t>(value >> 16));
}

CBytes& CBytes::Zeros(std::size_t count) {
    m_data.append(count, '\0');
    return *this;
}

// One length byte and then the text, with no terminator: "Hi" gives 02 48 69, and an empty text a
// single 00. The limit is what one byte can count.
CBytes& CBytes::Text(std::string_view text) {
    if (text.size() > 255)
        throw std::invalid_argument("a counted text holds at most 255 bytes");
    return Byte(static_cast<std::uint8_t>(text.size())).Raw(text);
}

CBytes& CBytes::Raw(std::string_view bytes) {
    m_data.append(bytes);
    return *this;
}

CBytes& CBytes::Address(std::string_view name, std::string_view address, std::uint32_t extra) {
    return Text(name).Text(address).Long(extra);
}

// The three blocks each follow a 16-bit length, so none may exceed 65535 bytes; the contents have
// no length here. They start at 13 plus the block sizes: with no leading bytes, a header of 20 and
// details of 36, at offset 69.
std::string MessageFileBytes(const CBytes& header, const CBytes& details, std::string_view contents,
                             std::string_view leading) {
    CBytes file;
    file.Raw("QVTEST!"); // seven bytes nobody examines
    file.Word(static_cast<std::uint16_t>(leading.size())).Raw(leading);
    file.Word(static_cast<std::uint16_t>(header.Size())).Raw(header.Str());
    file.Word(static_cast<std::uint16_t>(details.Size())).Raw(details.Str());
    file.Raw(contents);
    return file.Str();
}

// Returns an empty path when the file could not be written or the file system stored the hole as
// real blocks. The length goes into a 32-bit field and must fit it.
std::string WriteSparseMessage(const CTempDir& dir, const std::string& name, std::uint64_t length,
                               const std::vector<CTextBytes>& bytes) {
    CBytes details = ExampleDetailsFields();
    details.Byte(1);
    AppendPart(details, 0, static_cast<std::uint32_t>(length));
    const std::string path = dir.Write(name, MessageFileBytes(ExampleHeaderBlock(), details));
    // The file ends after the details so far, so its size is where the text begins.
    const std::uint64_t start = std::filesystem::file_size(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    // Growing a file with ftruncate writes no data; the new range reads as zeros.
    bool written = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(start + length)) == 0;
    for (const CTextBytes& piece : bytes) {
        written = written && ::pwrite(fd, piece.m_strBytes.data(), piece.m_strBytes.size(),
                                      static_cast<off_t>(start + piece.m_nOffset)) ==
                                 static_cast<ssize_t>(piece.m_strBytes.size());
    }
    struct stat status {};
    written = written && ::fstat(fd, &status) == 0;
    if (fd >= 0)
        ::close(fd);
    // Far fewer blocks stored than the length needs: the rest is a hole.
    constexpr std::uint64_t BLOCK = 512;
    // With start 69 and length 1000000 the limit is 500069 bytes; 8 stored blocks, 4096 bytes,
    // pass.
    if (!written || static_cast<std::uint64_t>(status.st_blocks) * BLOCK > start + length / 2) {
        std::filesystem::remove(path);
        return {};
    }
    return path;
}

std::string ExampleMessageBytes() {
    // Offsets as in the file format's own example.
    const unsigned char bytes[] = {
        0x51, 0x56, 0x2E, 0x50, 0x4C, 0x58, 0x01,       // 0: not examined
        0x00, 0x00,                                     // 7: L1 = 0
        0x14, 0x00,                                     // 9: L2 = 20
        0x00, 0x1E, 0x0E, 0x0F, 0x08, 0x19,             // 11: 14:30, 15 Aug 1995
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // 17: second stamp
        0x02, 0x48, 0x69,                               // 23: "Hi"
        0x03, 0x41, 0x6E, 0x6E,                         // 26: "Ann"
        0x00,                                           // 30: empty address
        0x24, 0x00,                                     // 31: L3 = 36
        0x00, 0x00, 0x00, 0x00,                         // 33: byte, a, b, id
        0x00, 0x00, 0x00, 0x00,                         // 37: first long
        0x00,                                           // 41: second byte
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // 42: third stamp
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // 48: fourth stamp
        0x00,                                           // 54: extra text
        0x01,                                           // 55: one part
        0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 56: lead, length 5,
        0x00, 0x00, 0x00, 0x00, 0x00,                   //     texts, type 0, long, text
        0x48, 0x65, 0x6C, 0x6C, 0x6F,                   // 69: "Hello"
    };
    // The size is given because the zero bytes would otherwise end the string early.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Makes 20 bytes. The explicit 6 is needed because the literal begins with a zero byte.
CBytes ExampleHeaderBlock() {
    CBytes block;
    block.Raw(std::string("\x00\x1E\x0E\x0F\x08\x19", 6)).Zeros(6).Text("Hi").Text("Ann").Text("");
    return block;
}

// Makes 22 bytes and stops before the part count, which the caller adds ahead of any AppendPart.
CBytes ExampleDetailsFields() {
    CBytes block;
    block.Byte(0).Byte(0).Byte(0).Text("").Long(0).Byte(0).Zeros(12).Text("");
    return block;
}

// Adds 13 bytes, the texts being empty; the part's contents go at the end of the file, not here.
CBytes& AppendPart(CBytes& block, std::uint8_t type, std::uint32_t length) {
    return block.Byte(0).Long(length).Text("").Text("").Byte(type).Long(0).Text("");
}

// Writes a whole file with an empty details block and reads its header back. The recipient count
// is one byte, so at most 255 names fit. The time is fixed at 14:30.
std::unique_ptr<CMessageHeader> MakeHeader(const CHeaderFields& fields) {
    CBytes block;
    block.Byte(0).Byte(30).Byte(14).Byte(fields.day).Byte(fields.month).Byte(fields.yearByte);
    block.Zeros(6).Text(fields.subject).Text(fields.from).Text("");
    block.Byte(static_cast<std::uint8_t>(fields.recipients.size()));
    for (const auto& name : fields.recipients)
        block.Address(name, "");
    // Declared before the file object, so the directory is removed only after that object is gone.
    CTempDir dir;
    CMessageFile file(dir.Write("m.plx", MessageFileBytes(block, {})));
    return std::make_unique<CMessageHeader>(file);
}

// The header comes from MakeHeader's temporary file, not from path.
CMessageEntry& AddEntry(CEntryList& entries, const CHeaderFields& fields, std::string_view path) {
    return entries.Add(path, *MakeHeader(fields));
}

CSeenFile SeenNow(const std::string& path) {
    CPosixFileSystem fs;
    const int fd = fs.OpenRead(path);
    // Asked through the descriptor, so the status belongs to the file that was opened even if the
    // name changes hands. Failure at either step gives a default CSeenFile.
    const std::optional<CFileStatus> status = fd < 0 ? std::nullopt : fs.StatusOf(fd);
    if (fd >= 0)
        (void)fs.Close(fd);
    return status ? CSeenFile::Of(*status) : CSeenFile{};
}
