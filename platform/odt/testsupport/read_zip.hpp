/*
 * Copies an archive's entries into plain structs through the libzip calls loaded at run time, then
 * lets tests look them up by name.
 */
#pragma once
// Reads a zip archive back for the tests: the entries in order, with their
// data and whether each was stored uncompressed.
#include "platform/odt/zip_library.hpp"

#include <string>
#include <vector>

namespace clinora::odt::testing {

struct Entry {
    std::string name, data;
    bool stored = false;
};

inline std::vector<Entry> readZip(const std::string& path) {
    std::vector<Entry> out;
    const ZipCalls& z = zipCalls();
    // A library that cannot be loaded gives the same empty list as an archive that does not open.
    if (!z.failed.empty()) return out;
    int code = 0;
    // ZIP_CHECKCONS makes libzip refuse an archive whose headers disagree.
    zip_t* za = z.zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) return out;
    const zip_int64_t n = z.zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (z.zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) continue;
        Entry e;
        e.name = st.name;
        e.stored = st.comp_method == ZIP_CM_STORE;
        e.data.resize(st.size);
        if (zip_file_t* f = z.zip_fopen_index(za, zip_uint64_t(i), 0)) {
            z.zip_fread(f, e.data.data(), st.size);
            z.zip_fclose(f);
        }
        out.push_back(std::move(e));
    }
    z.zip_close(za);
    return out;
}

// The pointer refers into the given list and is valid only while that list lives unchanged.
inline const Entry* entry(const std::vector<Entry>& entries, const std::string& name) {
    for (const Entry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace clinora::odt::testing
