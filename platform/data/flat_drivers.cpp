// Drivers for plain files in a folder: the raw fixed-length driver (records of
// bytes laid out as the packed record, no keys: ONERECORD) and the ASCII
// driver (text files read and written line by line). A record's position is
// its record number (raw) or its line's byte offset plus one (ASCII).
#include "platform/data/driver.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/locks.hpp"
#include "platform/rt/text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace clinora::data {

namespace {

// Permission, ownership and read-only file systems share one code, and whatever is not listed
// becomes ERR_DRIVER.
int errnoCode(int e) {
    switch (e) {
    case ENOENT: return ERR_NO_FILE;
    case ENOTDIR: return ERR_NO_PATH;
    case EACCES:
    case EPERM:
    case EROFS: return ERR_ACCESS;
    case ENAMETOOLONG: return ERR_BAD_NAME;
    case EMFILE:
    case ENFILE: return 4;  // "Demasiados archivos abiertos"
    default: return ERR_DRIVER;
    }
}

// --- the packed record ---

void putLE(unsigned char* p, std::uint64_t v, int n) {
    // Low byte first whatever the machine's own order: 0x1234 in two bytes is 34 12. Higher bytes
    // are dropped, and a negative number cast to unsigned keeps its two's complement bytes.
    for (int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
// Does not extend the sign; a caller reading a signed field casts the result to that field's
// width.
std::uint64_t getLE(const unsigned char* p, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t(p[i]) << (8 * i);
    return v;
}

// Packed decimal: the first nibble is the sign (0 or 0xF), then the digits.
void packDecimal(unsigned char* p, int width, std::int64_t units) {
    bool neg = units < 0;
    // Negated as unsigned because the smallest 64-bit value has no positive counterpart and
    // negating it signed would overflow.
    std::uint64_t u = neg ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    int nibbles = width * 2;
    std::memset(p, 0, std::size_t(width));
    // Fills digits from the right; even nibbles are the high half of a byte. With width 3, -1234
    // gives F0 12 34. There is room for width * 2 - 1 digits, and higher ones are dropped.
    for (int n = nibbles - 1; n >= 1; --n) {
        unsigned d = unsigned(u % 10);
        u /= 10;
        p[n / 2] |= static_cast<unsigned char>(n % 2 ? d : d << 4);
    }
    if (neg) p[0] |= 0xF0;
}
std::int64_t unpackDecimal(const unsigned char* p, int width) {
    std::int64_t v = 0;
    // Starts at 1 to skip the sign nibble; the mask applies to both halves of the byte. F0 12 34
    // reads 0, 1, 2, 3, 4 and comes back as -1234.
    for (int n = 1; n < width * 2; ++n) v = v * 10 + ((n % 2 ? p[n / 2] : p[n / 2] >> 4) & 0x0F);
    return (p[0] >> 4) == 0xF ? -v : v;
}

// Cuts to at most `max` bytes without splitting a UTF-8 character. If the first byte left out is a
// continuation byte, the cut moves back to the start of that character: "aÑ" is 61 C3 91, so with
// max 2 only "a" remains.
std::string_view bytePrefix(std::string_view s, std::size_t max) {
    if (s.size() <= max) return s;
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

// Lays the fields end to end with no padding, each taking f.width() bytes. `out` must have room
// for all of them, and decodeRecord has to walk the same widths or every later field is misread.
void encodeRecord(const FileDef& def, const Record& rec, unsigned char* out) {
    unsigned char* p = out;
    for (int no = 1; no <= rec.fieldCount(); ++no) {
        const FieldDef& f = def.fields[std::size_t(no - 1)];
        const Slot& s = rec.slot(no);
        int w = f.width();
        switch (f.type) {
        case FieldType::Byte:
        case FieldType::Short:
        case FieldType::UShort:
        case FieldType::Long:
        case FieldType::ULong: putLE(p, std::uint64_t(s.i), w); break;
        case FieldType::SReal: {
            float v = float(s.r);
            std::uint32_t bits;
            // Copies the bit pattern, not the number, so that putLE can store the float in a fixed
            // byte order.
            std::memcpy(&bits, &v, 4);
            putLE(p, bits, 4);
            break;
        }
        case FieldType::Real: {
            std::uint64_t bits;
            std::memcpy(&bits, &s.r, 8);
            putLE(p, bits, 8);
            break;
        }
        case FieldType::Decimal: packDecimal(p, w, s.i); break;
        case FieldType::CString: {
            std::memset(p, 0, std::size_t(w));
            // One byte less than the field, so that the zero fill always leaves a terminator.
            auto v = bytePrefix(s.s, std::size_t(w - 1));
            std::memcpy(p, v.data(), v.size());
            break;
        }
        case FieldType::String: {
            // A full-width value has no terminator; shorter ones are filled with blanks.
            std::memset(p, ' ', std::size_t(w));
            auto v = bytePrefix(s.s, std::size_t(w));
            std::memcpy(p, v.data(), v.size());
            break;
        }
        case FieldType::Group: break;
        }
        p += w;
    }
}

// The reverse of encodeRecord. `cells` must hold one slot per field of the definition, and just
// the slot member that fits the field's type is set.
void decodeRecord(const FileDef& def, const unsigned char* in, Slot* cells) {
    const unsigned char* p = in;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        Slot& s = cells[i];
        int w = f.width();
        switch (f.type) {
        case FieldType::Byte: s.i = p[0]; break;
        // The narrowing cast restores the sign: bytes FF FF are -1 here but 65535 as UShort.
        case FieldType::Short: s.i = std::int16_t(getLE(p, 2)); break;
        case FieldType::UShort: s.i = std::int64_t(getLE(p, 2)); break;
        case FieldType::Long: s.i = std::int32_t(getLE(p, 4)); break;
        case FieldType::ULong: s.i = std::int64_t(getLE(p, 4)); break;
        case FieldType::SReal: {
            std::uint32_t bits = std::uint32_t(getLE(p, 4));
            float v;
            std::memcpy(&v, &bits, 4);
            s.r = v;
            break;
        }
        case FieldType::Real: {
            std::uint64_t bits = getLE(p, 8);
            std::memcpy(&s.r, &bits, 8);
            break;
        }
        case FieldType::Decimal: s.i = unpackDecimal(p, w); break;
        case FieldType::CString:
            // Bounded by the field width, so a field filled without a terminator is not read past
            // its end.
            s.s.assign(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), std::size_t(w)));
            break;
        // Keeps the trailing blanks, so the value has the field's full width.
        case FieldType::String: s.s.assign(reinterpret_cast<const char*>(p), std::size_t(w)); break;
        case FieldType::Group: break;
        }
        p += w;
    }
}

// --- the line of a text file ---

int columnWidth(const FieldDef& f) {
    // A CString's size includes its terminator, which takes no column in the text. encodeLine and
    // decodeLine both use these widths, so a change here also moves the columns of files already
    // written.
    switch (f.type) {
    case FieldType::CString: return f.size - 1;
    case FieldType::String: return f.size;
    case FieldType::Group: return 0;
    case FieldType::Decimal: return f.size + 2;
    default: return f.size > 0 ? f.size : 11;
    }
}

std::string encodeLine(const Record& rec) {
    const FileDef& def = rec.def();
    std::string line;
    // Finds the last field that is really written, since a trailing Group must not make the field
    // before it count as a middle one.
    int last = 0;
    for (int no = 1; no <= rec.fieldCount(); ++no)
        if (def.fields[std::size_t(no - 1)].type != FieldType::Group) last = no;
    for (int no = 1; no <= last; ++no) {
        const FieldDef& f = def.fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        std::string t = rec.text(no);
        std::size_t w = std::size_t(columnWidth(f));
        t = std::string(rt::utf8Left(t, w));
        if (no < last) {
            // Filled by character count, not bytes, so accented letters do not shift later
            // columns. With widths 5 and 10, "Ana" and "Luz" give "Ana  Luz": the first is padded
            // and the last is clipped.
            std::size_t len = rt::utf8Length(t);
            if (len < w) t.append(w - len, ' ');
        } else {
            t = std::string(rt::clip(t));
        }
        line += t;
    }
    return line;
}

void decodeLine(Record& rec, std::string_view line) {
    const FileDef& def = rec.def();
    // Cleared first so that nothing of the previous line stays in the record. A line that ends
    // early hands empty text to the remaining fields.
    rec.clear();
    for (int no = 1; no <= rec.fieldCount(); ++no) {
        const FieldDef& f = def.fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        std::size_t w = std::size_t(columnWidth(f));
        std::string_view part = rt::utf8Left(line, w);
        line.remove_prefix(part.size());
        rec.setText(no, part);
    }
}

// --- shared plumbing: a folder of plain files ---

class FlatDatabase final : public Database {
public:
    // `text` decides which table open() builds and whether probe() checks the file's length.
    FlatDatabase(std::string folder, bool text) : folder_(std::move(folder)), text_(text) {}
    const std::string& folder() const override { return folder_; }
    std::string path(const std::string& file) const { return folder_ + "/" + file; }

    int probe(const FileDef& def, const std::string& file) override {
        struct stat st {};
        if (::stat(path(file).c_str(), &st) != 0) return errnoCode(errno);
        // A raw file must hold whole records: with 40-byte records, 120 bytes pass and 130 are
        // refused. An empty file passes.
        if (!text_ && def.recordSize() > 0 && st.st_size % def.recordSize() != 0) return ERR_LAYOUT;
        return 0;
    }
    int create(const FileDef&, const std::string& file, bool keepExisting) override {
        // Without keepExisting the old contents are lost. The descriptor only serves to make the
        // file; open() gets its own later.
        int fd = ::open(path(file).c_str(), O_CREAT | (keepExisting ? 0 : O_TRUNC) | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0) return note(errno);
        ::close(fd);
        ++writes_;
        return 0;
    }
    int drop(const std::string& file) override {
        // A file that is already gone counts as dropped.
        if (::unlink(path(file).c_str()) != 0 && errno != ENOENT) return note(errno);
        ++writes_;
        return 0;
    }
    int open(const FileDef& def, const std::string& file, std::unique_ptr<Table>& out) override;
    // Plain files have no transactions here: writes take effect at once and cannot be rolled back.
    int begin(std::chrono::milliseconds) override { return ERR_UNSUPPORTED; }
    int commit() override { return ERR_UNSUPPORTED; }
    int rollback() override { return ERR_UNSUPPORTED; }
    bool inTransaction() const override { return false; }
    std::uint64_t localWrites() const override { return writes_; }
    // A constant, so it says nothing of changes made by others; localWrites() counts just those
    // made through this object.
    std::int64_t dataVersion() override { return 0; }
    std::string lastMessage() const override { return message_; }
    int openLocks(std::unique_ptr<Locks>& out) override { return openFolderLocks(folder_, out); }

    // Keeps the system's message for lastMessage() and returns the matching code, so a failing
    // call can report both in one return. The text stays until the next failure replaces it.
    int note(int e) {
        message_ = std::strerror(e);
        return errnoCode(e);
    }
    void wrote() { ++writes_; }

private:
    std::string folder_;
    bool text_;
    std::uint64_t writes_ = 0;
    std::string message_;
};

class FlatTable : public Table {
public:
    // Takes over `fd` and closes it when destroyed. The definition is copied, but the database is
    // held by reference and must outlive the table.
    FlatTable(FlatDatabase& db, const FileDef& def, int fd) : db_(db), def_(def), fd_(fd) {}
    ~FlatTable() override { ::close(fd_); }
    const FileDef& def() const override { return def_; }
    int fetchByKey(int, const KeyValues&, Record&, StoredRow&) override { return ERR_UNSUPPORTED; }
    int maxLast(int, const KeyValues&, Slot&, bool&) override { return ERR_UNSUPPORTED; }
    int erase(std::int64_t, std::int64_t) override { return ERR_UNSUPPORTED; }
    int empty() override {
        if (::ftruncate(fd_, 0) != 0) return db_.note(errno);
        db_.wrote();
        return 0;
    }
    // Asks the system each time, so growth caused by another process is seen. A failed query
    // counts as size 0.
    std::int64_t size() const {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 ? std::int64_t(st.st_size) : 0;
    }
    int writeAt(std::int64_t off, const void* p, std::size_t n) {
        auto c = static_cast<const char*>(p);
        // pwrite may accept fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is repeated. The write is counted once, after the last byte.
        while (n > 0) {
            ssize_t w = ::pwrite(fd_, c, n, off_t(off));
            if (w < 0) {
                if (errno == EINTR) continue;
                return db_.note(errno);
            }
            c += w;
            n -= std::size_t(w);
            off += w;
        }
        db_.wrote();
        return 0;
    }

protected:
    FlatDatabase& db_;
    FileDef def_;
    int fd_;
};

class RawTable final : public FlatTable {
public:
    using FlatTable::FlatTable;
    // At least 1, because count(), scan() and others divide by it.
    std::int64_t recSize() const { return std::max(1, def_.recordSize()); }
    int count(std::int64_t& n) override {
        n = size() / recSize();
        return 0;
    }
    // Records count from 1: with 40-byte records, id 3 starts at byte 80. A short read means the
    // record is past the end or incomplete, and gives ERR_NOT_FOUND.
    int read(std::int64_t id, Slot* cells) {
        std::vector<unsigned char> buf(static_cast<std::size_t>(recSize()));
        ssize_t r = ::pread(fd_, buf.data(), buf.size(), off_t((id - 1) * recSize()));
        if (r < 0) return db_.note(errno);
        if (r != ssize_t(buf.size())) return ERR_NOT_FOUND;
        decodeRecord(def_, buf.data(), cells);
        return 0;
    }
    int fetchById(std::int64_t id, Record& into, StoredRow& row) override {
        // Ids below 1 would turn into a negative file offset.
        if (id < 1) return ERR_NOT_FOUND;
        std::vector<Slot> cells(def_.fields.size());
        if (int rc = read(id, cells.data())) return rc;
        into.takeSlots(cells.data(), nullptr);
        row = {id, 0};
        return 0;
    }
    int scan(const ScanRequest& req, Page& page) override {
        page.clear();
        page.fields = int(def_.fields.size());
        if (req.key >= 0) return ERR_UNSUPPORTED;
        std::int64_t n = size() / recSize();
        // With no starting point the scan begins at the end it moves away from. An exclusive start
        // is stepped over first: among 10 records, backward from 7 exclusive with limit 3 gives 6,
        // 5 and 4.
        std::int64_t id = req.backward ? n : 1;
        if (req.from) {
            id = req.from->id;
            if (!req.from->inclusive) id += req.backward ? -1 : 1;
        }
        // Running off either end just stops the loop, so an empty page with code 0 means there is
        // nothing more. The count was taken before the loop, so records added meanwhile are not
        // visited.
        for (int k = 0; k < req.limit && id >= 1 && id <= n; ++k, id += req.backward ? -1 : 1) {
            std::size_t r = page.rows.size();
            // Grown before the address is taken, because resizing may move the cells. Row r
            // occupies the cells from r times the field count.
            page.cells.resize((r + 1) * def_.fields.size());
            if (int rc = read(id, page.cells.data() + r * def_.fields.size())) return rc;
            page.rows.push_back({id, 0});
        }
        return 0;
    }
    int insert(const Record& rec, StoredRow& row) override {
        // The number of whole records gives both the place to write and the new id: after 3
        // records, the next goes to byte 3 * recSize() and is number 4.
        std::int64_t n = size() / recSize();
        std::vector<unsigned char> buf(std::size_t(recSize()), 0);
        encodeRecord(def_, rec, buf.data());
        if (int rc = writeAt(n * recSize(), buf.data(), buf.size())) return rc;
        row = {n + 1, 0};
        return 0;
    }
    int update(std::int64_t id, std::int64_t, const Record& rec, StoredRow& row) override {
        // A write beyond the end would succeed and stretch the file, so ids with no record are
        // turned away first.
        if (id < 1 || id > size() / recSize()) return ERR_NOT_FOUND;
        std::vector<unsigned char> buf(std::size_t(recSize()), 0);
        encodeRecord(def_, rec, buf.data());
        if (int rc = writeAt((id - 1) * recSize(), buf.data(), buf.size())) return rc;
        row = {id, 0};
        return 0;
    }
};

class AsciiTable final : public FlatTable {
public:
    using FlatTable::FlatTable;
    // The line starting at byte `off`, and where the next one starts.
    bool lineAt(std::int64_t off, std::string& line, std::int64_t& nextOff) {
        line.clear();
        char buf[4096];
        std::int64_t pos = off;
        for (;;) {
            ssize_t r = ::pread(fd_, buf, sizeof buf, off_t(pos));
            // End of file and a read error both end the line here.
            if (r <= 0) break;
            const char* nl = static_cast<const char*>(std::memchr(buf, '\n', std::size_t(r)));
            if (nl) {
                line.append(buf, std::size_t(nl - buf));
                pos += (nl - buf) + 1;
                nextOff = pos;
                // Removed after the pieces are joined, so it also works when the CR and LF fall in
                // different buffers. Files with plain LF endings read the same.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            line.append(buf, std::size_t(r));
            pos += r;
        }
        nextOff = pos;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A last line without a newline still counts. For "ab\r\ncd", offset 0 gives "ab" and next
        // 4, offset 4 gives "cd" and next 6, and offset 6 gives false.
        return pos > off;
    }
    // Lines have no fixed length, so counting reads the whole file.
    int count(std::int64_t& n) override {
        n = 0;
        std::string line;
        std::int64_t off = 0, next = 0;
        while (lineAt(off, line, next)) {
            ++n;
            off = next;
        }
        return 0;
    }
    int fetchById(std::int64_t id, Record& into, StoredRow& row) override {
        std::string line;
        std::int64_t next = 0;
        // The id must be one handed out for the start of a line; an offset inside a line would
        // yield just the rest of it.
        if (id < 1 || !lineAt(id - 1, line, next)) return ERR_NOT_FOUND;
        decodeLine(into, line);
        row = {id, 0};
        return 0;
    }
    int scan(const ScanRequest& req, Page& page) override {
        page.clear();
        page.fields = int(def_.fields.size());
        if (req.key >= 0 || req.backward) return ERR_UNSUPPORTED;
        std::int64_t off = 0;
        std::string line;
        std::int64_t next = 0;
        if (req.from) {
            off = req.from->id - 1;
            // The next line's offset is known only by reading the one to be skipped. If there is
            // none, the page stays empty and the code is 0.
            if (!req.from->inclusive) {
                if (!lineAt(off, line, next)) return 0;
                off = next;
            }
        }
        // One record serves all lines, since decodeLine clears it each time.
        Record tmp(def_);
        for (int k = 0; k < req.limit && lineAt(off, line, next); ++k) {
            decodeLine(tmp, line);
            std::size_t r = page.rows.size();
            page.cells.resize((r + 1) * def_.fields.size());
            for (int no = 1; no <= tmp.fieldCount(); ++no)
                page.cells[r * def_.fields.size() + std::size_t(no - 1)] = tmp.slot(no);
            // Must come before `off` moves on, since the id belongs to the line just read.
            page.rows.push_back({off + 1, 0});
            off = next;
        }
        return 0;
    }
    int insert(const Record& rec, StoredRow& row) override {
        std::string line = encodeLine(rec) + "\r\n";
        std::int64_t off = size();
        if (int rc = writeAt(off, line.data(), line.size())) return rc;
        // Taken from the size before the write: in a 6-byte file the new line's id is 7.
        row = {off + 1, 0};
        return 0;
    }
    // A line of another length would shift every later line and with it their ids.
    int update(std::int64_t, std::int64_t, const Record&, StoredRow&) override { return ERR_UNSUPPORTED; }
};

int FlatDatabase::open(const FileDef& def, const std::string& file, std::unique_ptr<Table>& out) {
    if (int rc = probe(def, file)) return rc;
    int fd = ::open(path(file).c_str(), O_RDWR | O_CLOEXEC);
    // A file that may only be read is still opened; later writes then fail in the system call and
    // are reported through note().
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path(file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return note(errno);
    if (text_)
        out = std::make_unique<AsciiTable>(*this, def, fd);
    else
        out = std::make_unique<RawTable>(*this, def, fd);
    return 0;
}

class FlatDriver final : public Driver {
public:
    explicit FlatDriver(bool text) : text_(text) {}
    const char* name() const override { return text_ ? "ASCII" : "DOS"; }
    int connect(const std::string& folder, std::shared_ptr<Database>& out) override {
        std::error_code ec;
        // A folder that cannot be examined is treated like one that does not exist, without an
        // exception.
        if (!std::filesystem::is_directory(folder, ec)) return ERR_NO_PATH;
        out = std::make_shared<FlatDatabase>(folder, text_);
        return 0;
    }
    std::string lastMessage() const override { return {}; }

private:
    bool text_;
};

}  // namespace

Driver& rawDriver() {
    // Made on first use and kept until the program ends, so callers may hold on to the reference.
    static FlatDriver d(false);
    return d;
}

Driver& asciiDriver() {
    static FlatDriver d(true);
    return d;
}

}  // namespace clinora::data
